// A host tool of the web build: writes an edition's listing as the web page
// carries it, a source with the records packed one after another, 30 bytes
// each with nothing between them, and no table of pointers to them: the
// scan (nextpacked) searches them as they lie, and the record store
// (console/records_packed.cc) finds record i at 30 * i.  Left as text in the
// program's data, the records compress as well as the listing's text when
// the page is sent gzipped; a pointer each would not.
//
//   web_listing OUT.cc
//
// Built once per edition, linked with that edition's listing (EDITION).

#include <fstream>
#include <iostream>

#include "listings/listing.h"

extern const listing EDITION;

#define NAMEOF(x) #x
#define NAME(x) NAMEOF(x)

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: web_listing OUT.cc\n";
    return 2;
  }
  const listing& l = EDITION;
  std::ofstream out(argv[1], std::ios::binary);
  out << "// The " << l.exchange << " listing as its web page carries it, "
      << "written by web_listing.\n\n"
         "#include \"listings/listing.h\"\n\n"
         "namespace {\n\n"
         "const char records[] =\n";
  for (int i = 0; i < l.count; i++) out << "    \"" << l.namentick[i] << "\"\n";
  out << "    ;\n\n"
         "}  // namespace\n\n"
         "extern const char* const packedrecords = records;\n"
         "extern const listing "
      << NAME(EDITION) << " = {\"" << l.exchange << "\", nullptr, " << l.count << "};\n";
  out.close();
  return out ? 0 : 1;
}
