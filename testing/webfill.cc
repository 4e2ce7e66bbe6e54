// A test tool: an edition's web page made as listing-edition makes it, from
// a listing file and the web page stub, for the page tests to set beside
// the page the build compiles from the same file.
//
//   webfill STUB LISTING WORD DIR [SINGLE.html] [ORIGIN]
//
// DIR gets the page's folder; SINGLE.html, if given, the page as one file.
// ORIGIN is the line under the terminal (default: the listing's, as the
// build shows an edition's imported from it).

#include <filesystem>
#include <fstream>
#include <iostream>

#include "import/edition.h"
#include "import/editionsource.h"
#include "import/outfile.h"
#include "import/text.h"
#include "import/webpage.h"

int main(int argc, char** argv) {
  if (argc < 5 || argc > 7) {
    std::cerr << "usage: webfill STUB LISTING WORD DIR [SINGLE.html] [ORIGIN]\n";
    return 2;
  }
  try {
    std::string stub = import::readall(argv[1]), text = import::readall(argv[2]);
    import::readoptions o;
    o.file = argv[2];
    import::edition e = import::importlisting(text, o);
    import::provenance from;
    from.file = argv[2];
    from.size = text.size();
    from.sha256 = import::sha256hex(text);
    webpage::edition page{argv[3], e.records,
                          argc > 6 ? argv[6] : webpage::origin(import::sourceline(from))};
    std::filesystem::create_directories(argv[4]);
    for (const webpage::file& f : webpage::folder(stub, page))
      import::outfile(std::string(argv[4]) + "/" + f.name, f.bytes).commit();
    if (argc > 5 && *argv[5]) import::outfile(argv[5], webpage::single(stub, page)).commit();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "webfill: " << e.what() << "\n";
    return 1;
  }
}
