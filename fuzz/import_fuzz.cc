// libFuzzer target: any bytes as a listing file, read as the format they
// look like, and once more keeping the rows of one exchange and listing
// every kind of security.  An import either fails with an importerror or
// makes an edition whose records keep every rule; anything else (a crash,
// a sanitizer's report, another exception such as the check of the sorted
// records) is a finding.

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "import/edition.h"
#include "import/editionsource.h"
#include "import/report.h"
#include "import/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool narrowed : {false, true}) {
    import::readoptions o;
    o.file = "fuzz";
    if (narrowed) o.exchange = "N";
    o.allsecurities = narrowed;
    try {
      import::edition e = import::importlisting(text, o);
      import::summary(e);
      import::skippedlist(e);
      import::reviewlist(e);
      import::provenance from{"fuzz", size, import::sha256hex(text), 0, "", "", "--exchange N"};
      import::editionsource("FUZZ", from, e.records);
    } catch (const import::importerror&) {
    }
  }
  return 0;
}
