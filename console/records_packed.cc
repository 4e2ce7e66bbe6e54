// The records packed, 30 bytes each with nothing between them and no
// pointer to each, in a block of the program's data: the web page's,
// written by web/web_listing.cc.  The listing gives their count; the scan
// searches them where they lie.

#include "console/records.h"
#include "console/scan.h"
#include "listings/record.h"

extern const char packedrecords[];

// Copied out with its NUL: the records lie one against the next.
const char* recordat(const listing&, int i) {
  static char record[record::width + 1];
  __builtin_memcpy(record, packedrecords + i * record::width, record::width);
  return record;
}

int nextmatch(const listing& l, int from, const char* query, int n) {
  return nextpacked(packedrecords, l.count, from, query, n);
}
