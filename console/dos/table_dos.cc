// The rows of the result table on DOS (console/table.h): each composed
// whole, its line end already CR LF, and written with one DOS call together
// with whatever was gathered before it (the table's head), so that the row
// is on the screen or in the file before its key is read.  The shared
// writerow's three texts, each searched for line ends, cost a 16-bit
// machine more than the scan of a whole listing.

#include "console/stream.h"
#include "console/table.h"
#include "console/texts.h"
#include "listings/record.h"

namespace {

constexpr int rowlength = rowleftlength + record::width + rowseparatorlength + rowrightlength + 1;

// The row's texts at their places, made at the first row.
char row[rowlength];
bool made = false;

void make() {
  char* at = row;
  __builtin_memcpy(at, rowleft, rowleftlength);
  at += rowleftlength + rowseparatorpos;
  __builtin_memcpy(at, rowseparator, rowseparatorlength);
  at += rowseparatorlength + record::width - rowseparatorpos;
  // rowright ends in the line end, which DOS writes as CR LF.
  __builtin_memcpy(at, rowright, rowrightlength - 1);
  __builtin_memcpy(at + rowrightlength - 1, "\r\n", 2);
  made = true;
}

}  // namespace

void writerow(const char* record) {
  if (!made) make();
  char* at = row + rowleftlength;
  __builtin_memcpy(at, record, rowseparatorpos);
  __builtin_memcpy(at + rowseparatorpos + rowseparatorlength, record + rowseparatorpos,
                   record::width - rowseparatorpos);
  streamwrite(row, rowlength);
  streamflush();
}
