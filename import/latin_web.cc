// toascii without ICU, for the import compiled to WebAssembly: each
// character spelled as ICU spells it alone, from the table latin_table
// makes with ICU at build time (import/latin.h says where that may differ).

#include <stdint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "import/latin.h"
#include "import/names.h"
#include "import/text.h"

extern const char latintable[];
extern const size_t latintablesize;

namespace import {

namespace {

struct spelling {
  uint32_t code;
  uint32_t at;      // in latintable
  uint8_t length;
  bool same;        // spelled as itself
  bool context;     // ICU may spell it otherwise beside others
};

const std::vector<spelling>& table() {
  static const std::vector<spelling> t = [] {
    std::vector<spelling> t;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(latintable);
    size_t i = 0;
    uint32_t code = 0x7F;
    while (i < latintablesize) {
      uint32_t d = 0;
      for (int shift = 0;; shift += 7) {
        d |= static_cast<uint32_t>(p[i] & 127) << shift;
        if (!(p[i++] & 128)) break;
      }
      code += d;
      unsigned flags = p[i++];
      spelling s{code, static_cast<uint32_t>(i), static_cast<uint8_t>(flags & 63),
                 (flags & 64) != 0, (flags & 128) != 0};
      if (!s.same) i += s.length;
      t.push_back(s);
    }
    return t;
  }();
  return t;
}

const spelling* find(uint32_t c) {
  const std::vector<spelling>& t = table();
  auto it = std::lower_bound(t.begin(), t.end(), c,
                             [](const spelling& s, uint32_t code) { return s.code < code; });
  return it != t.end() && it->code == c ? &*it : nullptr;
}

// The code points of UTF-8 as ICU reads them: each ill-formed piece, as
// long as it is a well-formed sequence's beginning, one U+FFFD.
std::vector<uint32_t> codepoints(std::string_view s) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = s[i];
    if (b < 0x80) {
      out.push_back(b);
      i++;
      continue;
    }
    int trail = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
    if (trail < 0) {
      out.push_back(0xFFFD);
      i++;
      continue;
    }
    uint32_t c = b & (0x3F >> trail);
    size_t j = i + 1;
    bool whole = true;
    for (int k = 0; k < trail; k++, j++) {
      unsigned char t = j < s.size() ? s[j] : 0;
      unsigned char low = 0x80, high = 0xBF;
      if (k == 0) {
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
      }
      if (j >= s.size() || t < low || t > high) {
        whole = false;
        break;
      }
      c = c << 6 | (t & 0x3F);
    }
    out.push_back(whole ? c : 0xFFFD);
    i = j;
  }
  return out;
}

bool allascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The marks of trade marks are no part of a company's name.
bool trademark(uint32_t c) { return c == 0xAE || c == 0xA9 || c == 0x2122; }

}  // namespace

std::string toascii(std::string_view utf8) {
  if (allascii(utf8)) return std::string(utf8);
  std::string out;
  for (uint32_t c : codepoints(utf8)) {
    if (trademark(c)) continue;
    const spelling* s = c < 0x80 ? nullptr : find(c);
    if (s && !s->same)
      out.append(latintable + s->at, s->length);
    else
      appendutf8(out, c);
  }
  return out;
}

bool spelledincontext(std::string_view utf8) {
  if (allascii(utf8)) return false;
  for (uint32_t c : codepoints(utf8)) {
    if (trademark(c)) continue;
    const spelling* s = c < 0x80 ? nullptr : find(c);
    if (s && s->context) return true;
  }
  return false;
}

}  // namespace import
