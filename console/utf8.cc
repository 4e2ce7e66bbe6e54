/*
 * Translates code page 437 text to UTF-8 and passes it byte by byte to the output stream.
 */
#include "console/utf8.h"

#include "console/cp437.h"
#include "console/stream.h"

namespace {

// Every code page 437 character lies below U+10000: two or three bytes.
void pututf8(unsigned code) {
  if (code < 0x800) {
    streamput(static_cast<char>(0xC0 | code >> 6));
  } else {
    // U+2551 goes out as E2 95 91.
    streamput(static_cast<char>(0xE0 | code >> 12));
    streamput(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
  }
  streamput(static_cast<char>(0x80 | (code & 0x3F)));
}

}  // namespace

void streamwriteutf8(const char* text, int n) {
  for (int i = 0; i < n; i++) {
    // Without the cast, a signed char would give a negative table index.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80)
      pututf8(cp437unicode[c - 0x80]);
    else
      streamput(static_cast<char>(c));
  }
}
