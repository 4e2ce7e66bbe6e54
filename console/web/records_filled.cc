// The records of a page made without a compiler (import/webpage.h): the
// program is built once with none, and the page's script carries them as
// the string tickerlookupedition, the edition's word and then its records
// one against the next, which a tool writes into the built script.  They
// are copied into the program's memory as it starts, laid out as the
// compiled page has them in its data (web_listing.cc), so the scan and
// every screen are the compiled page's.

#include <emscripten.h>
#include <stdlib.h>

#include "listings/listing.h"
#include "listings/record.h"

EM_JS(int, editionlength, (), { return tickerlookupedition.length; });
// The word to `word` with its NUL, the records to `records`.
EM_JS(void, editioncopy, (char* word, char* records), {
  var s = tickerlookupedition;
  for (var i = 0; i < 4; i++) HEAPU8[word + i] = s.charCodeAt(i);
  HEAPU8[word + 4] = 0;
  for (var i = 4; i < s.length; i++) HEAPU8[records + i - 4] = s.charCodeAt(i);
});

namespace {

struct filled {
  char* word;
  char* records;
  int count;
};

filled read() {
  int n = editionlength() - 4;
  filled f;
  f.word = static_cast<char*>(malloc(5));
  f.records = static_cast<char*>(malloc(n + 1));
  editioncopy(f.word, f.records);
  f.records[n] = '\0';
  f.count = n / record::width;
  return f;
}

const filled edition = read();

}  // namespace

// The block the record store (console/records_packed.cc) searches.
extern const char* const packedrecords = edition.records;
extern const listing edition_filled = {edition.word, nullptr, edition.count};
