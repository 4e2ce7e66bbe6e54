// The records packed, 30 bytes each with nothing between them and no
// pointer to each, in one block: the web page's, in the program's data as
// web/web_listing.cc writes them, or, in a page made without a compiler,
// filled in as the program starts (web/records_filled.cc).  The listing
// gives their count; the scan searches them where they lie.

#include "console/records.h"
#include "console/scan.h"
#include "listings/record.h"

extern const char* const packedrecords;

// Copied out with its NUL: the records lie one against the next.
const char* recordat(const listing&, int i) {
  static char record[record::width + 1];
  __builtin_memcpy(record, packedrecords + i * record::width, record::width);
  return record;
}

int nextmatch(const listing& l, int from, const char* query, int n) {
  return nextpacked(packedrecords, l.count, from, query, n);
}
