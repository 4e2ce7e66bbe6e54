// What the web build's steps that put files' bytes into a script share:
// bytes as a string literal, each byte the character of that code (U+0000
// to U+00FF), so that text stays text; the script takes each back with
// charCodeAt.  Quotes, backslashes and line ends are escaped, and so is
// each byte of `more` (a code and its escape).

const escapes = {0x22: '\\"', 0x5c: '\\\\', 0x0a: '\\n', 0x0d: '\\r'};

export function byteliteral(bytes, more = {}) {
  const escaped = {...escapes, ...more};
  const parts = [];
  for (let i = 0; i < bytes.length; i++) {
    const b = bytes[i];
    if (escaped[b]) {
      parts.push(escaped[b]);
    } else if (b === 0) {
      // NUL written as such would make the file look binary to some tools;
      // \0 before a digit would read as an octal escape.
      const next = bytes[i + 1];
      parts.push(next >= 0x30 && next <= 0x39 ? '\\x00' : '\\0');
    } else {
      parts.push(String.fromCharCode(b));
    }
  }
  return '"' + parts.join('') + '"';
}
