// The program's WebAssembly, compiled by then or soon (wasm_inline.mjs), for
// this session's instance of the program.
Module['instantiateWasm'] = function (imports, receive) {
  tickerlookupwasm.then(function (module) {
    return WebAssembly.instantiate(module, imports).then(function (instance) {
      receive(instance, module);
    });
  }).catch(abort);
  return {};
};
