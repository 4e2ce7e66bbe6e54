// The query loop: the banner once, then prompt, read a fragment, list every
// record that contains it with a pause after each row, until an empty line.
//
// The edition is chosen at build time: EDITION names the listing that this
// program carries (edition_KOLT, edition_BRUV or another of listings/).

#include "console/query.h"
#include "console/records.h"
#include "console/table.h"
#include "console/terminal.h"
#include "console/texts.h"
#include "listings/listing.h"

extern const listing EDITION;

namespace {

void write(const char* text) { termwrite(text, textlength(text)); }

}  // namespace

int main() {
  const listing& edition = EDITION;
  termopen();
  write(bannerhead);
  write(edition.exchange);
  write(bannertail);

  char prompt[querycapacity];
  for (;;) {
    write(prompttext);
    int n = termreadline(prompt, querycapacity);
    // End of input at the prompt ends the run as an empty line does.
    if (n == 0 || n == endofinput) break;
    upcase(prompt, n);

    write(tablehead);
    for (int i = nextmatch(edition, 0, prompt, n); i < edition.count;
         i = nextmatch(edition, i + 1, prompt, n)) {
      writerow(recordat(edition, i));
      int c = termreadkey();
      if (c == esckey || c == endofinput) break;
    }
    write(tablefoot);
  }
  write(farewell);
  termclose();
  return 0;
}
