// The program's WebAssembly, from the string wasm_inline.mjs put it in: one
// byte a character.
Module['wasmBinary'] = (function (text) {
  var bytes = new Uint8Array(text.length);
  for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
})(tickerlookupwasm);
