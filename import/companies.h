// What each row of a listing file is, told with the file's other rows: a
// company's other tickers and its only row, what the file says beside the
// name (a fund's mark, no exchange) and the names of a symbol directory.

#ifndef IMPORT_COMPANIES_H_
#define IMPORT_COMPANIES_H_

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/reason.h"
#include "import/rows.h"
#include "import/securities.h"

namespace import {

// A row on its way to a record: what it is, and what decided that.
struct verdict {
  security s;
  bool made = false;     // securityof has read the row
  std::optional<reason> why;  // set: the row is not listed
  std::string detail;
  std::string rule;
  bool onlyrow = false;  // listed as its company's only row, whatever its kind
  bool told = false;     // a symbol directory's name of the security told its kind
};

// The kind of each row: by the ticker's mark and the name's words, then by
// what the file says beside them and by the company's other rows.  The
// companies of the regulator's file whose stock is told by no ticker are
// added to `ties`.  `securitynames` as readoptions has them.
std::vector<verdict> verdicts(const std::vector<row>& rows, std::vector<std::string>& ties,
                              const std::map<std::string, std::string>& securitynames);

}  // namespace import

#endif  // IMPORT_COMPANIES_H_
