// The saved progress of a page: the preferences file lives under /prefs, which is IndexedDB
// (IDBFS). It is read back before main() runs, and every change to a file there is copied to
// IndexedDB at once, one copy at a time; Module.commandoPrefs tells how far that has got (a change
// is kept across a reload once `saved` has reached the `changes` count that followed it).
if (typeof window === 'object') {
  Module['commandoPrefs'] = {changes: 0, saved: 0, syncing: false, error: ''};
  Module['preRun'] = (Module['preRun'] || []).concat(function() {
    const state = Module['commandoPrefs'];
    FS.mkdir('/prefs');
    FS.mount(IDBFS, {}, '/prefs');
    addRunDependency('commando-prefs');
    FS.syncfs(true, function(err) {
      if (err) state.error = String(err);
      removeRunDependency('commando-prefs');
    });
    const persist = function() {
      if (state.syncing) return;
      const upTo = state.changes;
      state.syncing = true;
      FS.syncfs(false, function(err) {
        state.syncing = false;
        if (err) {
          state.error = String(err);
        } else {
          state.saved = upTo;
        }
        if (state.changes > upTo) persist();
      });
    };
    const changed = function(path) {
      if (typeof path !== 'string' || path.indexOf('/prefs/') !== 0) return;
      state.changes++;
      persist();
    };
    // Every change to a file reaches the file system through these: watch them for /prefs.
    const watch = function(name, pathOf) {
      const inner = FS[name];
      FS[name] = function() {
        const result = inner.apply(this, arguments);
        changed(pathOf(arguments));
        return result;
      };
    };
    watch('write', (a) => a[0] && a[0].path);
    watch('unlink', (a) => a[0]);
    watch('rename', (a) => a[1]);
    watch('truncate', (a) => typeof a[0] === 'string' ? a[0] : '');
    watch('ftruncate', (a) => { const s = FS.getStream(a[0]); return s && s.path; });
    Module['commandoPersist'] = persist;
  });
}
