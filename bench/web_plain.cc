// A host tool of the benchmark: writes what the plain JavaScript page
// (plainpage.js) runs on, from the same edition and texts as the program:
// the records as a JavaScript array of 30-character strings, and the
// program's texts, code page 437 turned into the Unicode characters the
// program's own page shows.
//
//   web_plain OUT.js
//
// Built once per edition, linked with that edition's listing (EDITION).

#include <cstdio>
#include <fstream>
#include <string>

#include "console/cp437.h"
#include "console/texts.h"
#include "listings/listing.h"

extern const listing EDITION;

namespace {

// A JavaScript string literal of code page 437 text.
std::string literal(const char* text) {
  std::string out = "'";
  for (const char* p = text; *p != '\0'; p++) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\'' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", cp437unicode[c - 0x80]);
      out += escape;
    }
  }
  return out + "'";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web_plain OUT.js\n");
    return 2;
  }
  const listing& l = EDITION;
  std::ofstream out(argv[1], std::ios::binary);
  out << "// The " << l.exchange << " records and the program's texts, written by web_plain.\n"
      << "'use strict';\n"
      << "const exchange = '" << l.exchange << "';\n"
      << "const records = [\n";
  for (int i = 0; i < l.count; i++) out << literal(l.namentick[i]) << ",\n";
  out << "];\n"
      << "const texts = {\n"
      << "  bannerhead: " << literal(bannerhead) << ",\n"
      << "  bannertail: " << literal(bannertail) << ",\n"
      << "  prompt: " << literal(prompttext) << ",\n"
      << "  farewell: " << literal(farewell) << ",\n"
      << "  tablehead: " << literal(tablehead) << ",\n"
      << "  rowleft: " << literal(rowleft) << ",\n"
      << "  rowseparator: " << literal(rowseparator) << ",\n"
      << "  rowright: " << literal(rowright) << ",\n"
      << "  tablefoot: " << literal(tablefoot) << ",\n"
      << "};\n";
  out.close();
  return out ? 0 : 1;
}
