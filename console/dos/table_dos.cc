// The rows of the result table on DOS (console/table.h): each composed
// whole, its line end already CR LF, in the output's own room.  When the
// program is to wait for the row's key (at the console, or on a serial
// line) the stream writes out what it gathered first: the row, with the
// table's head before the first, in one DOS call.  With input from a file
// nothing waits, and rows are gathered and written a buffer at a time.
// The shared writerow's three texts, each searched for line ends, cost a
// 16-bit machine more than the scan of a whole listing.

#include "console/stream.h"
#include "console/table.h"
#include "console/texts.h"
#include "listings/record.h"

namespace {

constexpr int rowlength = rowleftlength + record::width + rowseparatorlength + rowrightlength + 1;

// n bytes, one string step each.
inline void copy(char* to, const char* from, int n) {
  asm volatile("rep movsb (%%esi), %%es:(%%edi)" : "+D"(to), "+S"(from), "+c"(n) : : "memory");
}

// The row's texts at their places, made at the first row.
char row[rowlength];
bool made = false;

void make() {
  char* at = row;
  copy(at, rowleft, rowleftlength);
  at += rowleftlength + rowseparatorpos;
  copy(at, rowseparator, rowseparatorlength);
  at += rowseparatorlength + record::width - rowseparatorpos;
  // rowright ends in the line end, which DOS writes as CR LF.
  copy(at, rowright, rowrightlength - 1);
  copy(at + rowrightlength - 1, "\r\n", 2);
  made = true;
}

}  // namespace

void writerow(const char* record) {
  if (!made) make();
  char* at = streamroom(rowlength);
  copy(at, row, rowlength);
  copy(at + rowleftlength, record, rowseparatorpos);
  copy(at + rowleftlength + rowseparatorpos + rowseparatorlength, record + rowseparatorpos,
       record::width - rowseparatorpos);
}
