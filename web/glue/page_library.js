// What the game asks of its page (app/browser/browser_run.cpp): links in a new tab, and a word
// once the first scene is up (the page hides its loading bar then).
mergeInto(LibraryManager.library, {
  commando_page_open_tab__proxy: 'async',
  commando_page_open_tab: function(url) {
    const where = UTF8ToString(url);
    if (!/^https?:/i.test(where)) return;  // the game's own check holds here too
    window.open(where, '_blank', 'noopener,noreferrer');
  },
  commando_page_started__proxy: 'async',
  // Our own SDL2 (not emscripten's port) calls these from its JavaScript.
  commando_page_started__deps: ['$autoResumeAudioContext', '$dynCall'],
  commando_page_started: function(width, height) {
    if (Module['onGameStarted']) Module['onGameStarted'](width, height);
  },
});
