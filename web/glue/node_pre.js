// The headless game under Node: the command line's options, the process's environment (the
// content folder defaults to the data/ copied beside this script) and the wasm read from disk
// (Node's own fetch cannot load a file path).
Module['arguments'] = process.argv.slice(2);
Module['preRun'] = (Module['preRun'] || []).concat(function() {
  Object.assign(ENV, process.env);
  if (!ENV['COMMANDO_DATA_DIR']) ENV['COMMANDO_DATA_DIR'] = require('path').join(__dirname, 'data');
});
Module['instantiateWasm'] = function(imports, ready) {
  const bytes = require('fs').readFileSync(require('path').join(__dirname, 'commando-node.wasm'));
  WebAssembly.instantiate(bytes, imports).then(function(r) { ready(r.instance, r.module); });
  return {};
};
