// A host tool of the DOS build: writes an edition's listing as the DOS
// programs carry it, a source for the DOS compiler with
//   - the records packed, 30 bytes each and nothing between them, as
//     dosrecords: for an .EXE in a section of their own, .farrecords, which
//     dos_exe.ld puts at the start of the image, beyond the program's 64 KB
//     segment; for a .COM (the word "com" after MAXRECORDS) in its data;
//     records_dos.cc scans them where they lie;
//   - the edition itself, in the near data: its exchange word and count.
//
//   dos_listing OUT.cc MAXRECORDS [com]
//
// Built once per edition, linked with that edition's listing (EDITION).  A
// listing of more than MAXRECORDS records, the most that fits in the
// conventional memory an .EXE may take, is refused with a message.

#include <fstream>
#include <iostream>
#include <string>

#include "listings/listing.h"
#include "listings/record.h"

extern const listing EDITION;

#define NAMEOF(x) #x
#define NAME(x) NAMEOF(x)

namespace {

// 12345678 as "12,345,678".
std::string figure(long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); i++) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool com = argc == 4 && std::string(argv[3]) == "com";
  if (argc != 3 && !com) {
    std::cerr << "usage: dos_listing OUT.cc MAXRECORDS [com]\n";
    return 2;
  }
  const listing& l = EDITION;
  const long most = std::stol(argv[2]);
  if (l.count > most) {
    std::cerr << l.exchange << ": " << figure(l.count) << " records ("
              << figure(long{l.count} * record::width)
              << " bytes) are too many for a DOS program: an .EXE has room for "
              << figure(most) << " records (" << figure(most * record::width)
              << " bytes) in the conventional memory it may take.\n";
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// The " << l.exchange << " listing as " << l.exchange << (com ? ".COM" : ".EXE")
      << " carries it, written by dos_listing.\n\n"
         "#include \"listings/listing.h\"\n\n"
      << (com ? "" : "[[gnu::section(\".farrecords\")]] ")
      << "[[gnu::used]] extern const char dosrecords[] =\n";
  for (int i = 0; i < l.count; i++) out << "    \"" << l.namentick[i] << "\"\n";
  out << "    ;\n\n"
         "// The records are dosrecords; records_dos.cc finds them there.\n"
         "extern const listing "
      << NAME(EDITION) << " = {\"" << l.exchange << "\", nullptr, " << l.count << "};\n";
  out.close();
  return out ? 0 : 1;
}
