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

// A row on its way to a record: what it is, what decided that, and the
// record's fields or why there is none.
struct verdict {
  security s;
  bool made = false;     // readsecurity has read the row
  std::optional<reason> why;  // set: the row is not listed
  std::string detail;
  std::string rule;      // the sentence of the review that says what decided
  bool onlyrow = false;  // listed as its company's only row, whatever its kind
  bool told = false;     // a symbol directory's name of the security told its kind
  std::string ticker, name;  // the record's fields, where the row is listed
};

// The kind of each row, decided once from what its ticker, its name, the
// file's columns and the company's other rows say; then whether it is
// listed, and its record's fields.  The companies of the regulator's file
// whose stock is told by no ticker are added to `ties`.  `securitynames`
// and `allsecurities` as readoptions has them.  A record line's row is
// left as it is (made false).
std::vector<verdict> verdicts(const std::vector<row>& rows, std::vector<std::string>& ties,
                              const std::map<std::string, std::string>& securitynames,
                              bool allsecurities);

}  // namespace import

#endif  // IMPORT_COMPANIES_H_
