#include "console/table.h"

#include "console/terminal.h"
#include "console/texts.h"
#include "listings/record.h"

// Every record is record::width long (the build checks each), so every row
// has the same length and nothing in it needs counting.
void writerow(const char* record) {
  termwrite(rowleft, rowleftlength);
  termwrite(inschar(rowseparator, record, rowseparatorpos),
            record::width + rowseparatorlength);
  termwrite(rowright, rowrightlength);
}
