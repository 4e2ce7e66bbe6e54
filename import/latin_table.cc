// A host tool of the web build: the browser's transliteration table
// (import/latin.h), made with ICU from the import's own toascii, so that
// the browser spells each character as the native import does.
//
//   latin_table OUT.cc
//
// For each character (every assigned code point past ASCII) its spelling
// alone, where it is not the character itself, and whether ICU may spell it
// otherwise beside others: it is tried beside A, a blank, itself and its
// script's next and previous characters, compared in capitals (the import
// reads names in capitals); a script with one such character is marked
// whole, as its rules read neighbours.  The table is a string: for each
// marked or respelled character, its code point's distance from the last
// one's (LEB128), a byte of the spelling's length (0 to 63) with 64 for
// "as itself" and 128 for "read in context", and the spelling.

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "import/names.h"
#include "import/text.h"

namespace {

struct character {
  UChar32 code;
  std::string text, alone;
  UScriptCode script;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: latin_table OUT.cc\n";
    return 2;
  }
  std::vector<character> all;
  for (UChar32 c = 0x80; c <= 0x10FFFF; c++) {
    if ((c >= 0xD800 && c < 0xE000) || u_charType(c) == U_UNASSIGNED) continue;
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(c, &status);
    std::string text;
    import::appendutf8(text, static_cast<uint32_t>(c));
    all.push_back({c, text, import::toascii(text), script});
  }
  // The same script's next and previous character, as neighbours.
  std::set<UScriptCode> contextual;
  std::vector<bool> marked(all.size());
  for (size_t i = 0; i < all.size(); i++) {
    const character& x = all[i];
    std::vector<const character*> beside{&x};
    if (i + 1 < all.size() && all[i + 1].script == x.script) beside.push_back(&all[i + 1]);
    if (i > 0 && all[i - 1].script == x.script) beside.push_back(&all[i - 1]);
    auto differs = [](const std::string& a, const std::string& as, const std::string& b,
                      const std::string& bs) {
      return import::uppercased(import::toascii(a + b)) != import::uppercased(as + bs);
    };
    bool context = differs("A", "A", x.text, x.alone) || differs(x.text, x.alone, " ", " ") ||
                   differs(" ", " ", x.text, x.alone);
    for (const character* n : beside)
      context = context || differs(x.text, x.alone, n->text, n->alone);
    if (!context) continue;
    marked[i] = true;
    if (x.script != USCRIPT_LATIN && x.script != USCRIPT_COMMON && x.script != USCRIPT_INHERITED)
      contextual.insert(x.script);
  }
  std::string table;
  UChar32 last = 0x7F;
  size_t respelled = 0, read = 0;
  for (size_t i = 0; i < all.size(); i++) {
    const character& x = all[i];
    bool context = marked[i] || contextual.count(x.script);
    bool same = x.alone == x.text;
    if (same && !context) continue;
    if (x.alone.size() > 63) {
      std::cerr << "latin_table: U+" << std::hex << x.code << " is spelled in more than 63 bytes\n";
      return 1;
    }
    for (unsigned d = static_cast<unsigned>(x.code - last); ; d >>= 7) {
      table += static_cast<char>((d & 127) | (d > 127 ? 128 : 0));
      if (d <= 127) break;
    }
    last = x.code;
    table += static_cast<char>((same ? 64 : x.alone.size()) | (context ? 128 : 0));
    if (!same) table += x.alone;
    respelled += !same;
    read += context;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// The browser's transliteration table, written by latin_table with ICU "
      << U_ICU_VERSION << ": " << respelled << " characters respelled, " << read
      << " read in context, among them every character of the scripts";
  for (UScriptCode script : contextual) out << " " << uscript_getName(script);
  out << ".\n\n#include <stddef.h>\n\nextern const char latintable[] =\n\"";
  size_t column = 0;
  for (unsigned char c : table) {
    char escaped[8];
    snprintf(escaped, sizeof escaped, "\\%03o", c);
    bool plain = c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?';
    out << (plain ? std::string(1, static_cast<char>(c)) : std::string(escaped));
    if (++column % 100 == 0) out << "\"\n\"";
  }
  out << "\";\nextern const size_t latintablesize = " << table.size() << ";\n";
  out.close();
  return out ? 0 : 1;
}
