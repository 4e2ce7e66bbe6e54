// From a listing file's rows to an edition: the records in ticker order, the
// rows not listed and why, and what became of each row.

#ifndef IMPORT_EDITION_H_
#define IMPORT_EDITION_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "import/reason.h"
#include "import/rows.h"

namespace import {

struct skippedrow {
  std::string where;   // as the row has it: "line 12"
  reason why;
  std::string detail;  // more of why: "ticker longer than 5 characters"
  std::string ticker;  // as the file gives them
  std::string name;
};

// What became of one row, and the rule that decided it.
struct reviewrow {
  std::string where;    // as the row has it: "line 12", "element 3"
  std::string ticker;   // as the file gives them, on one line
  std::string name;
  std::string recordname, recordticker;  // the record's fields, without trailing blanks
  std::string outcome;  // "" where listed, or why the row is not listed
  std::string rule;     // one sentence: what decided whether and as what it is listed
  std::string namerule;  // one sentence where the name is not the plain rule's, or ""
};

struct edition {
  std::vector<std::string> records;  // 30 characters each, in ticker order
  std::vector<skippedrow> skipped;   // in the file's order
  std::vector<reviewrow> review;     // every row, in the file's order
  // Companies of the regulator's file whose tickers tie as its stock, none
  // extending another: each listed, as "UBS AG (MLPB, PFFL)".
  std::vector<std::string> ties;
  size_t rowsread = 0;               // every data row is a record or skipped
};

// The records of the rows: each row's ticker and name made a record's, the
// rows that cannot be one skipped (and the later of two with one ticker),
// and the rest sorted.  Common stock, share classes and funds' shares are
// listed; preferred issues, warrants, units, rights, notes and bonds only
// with `allsecurities`.  Throws importerror, naming `file`, if none is left.
edition makeedition(const std::vector<row>& rows, const std::string& file,
                    bool allsecurities = false,
                    const std::map<std::string, std::string>& securitynames = {});

// The security names of a symbol directory's text, by the ticker a record
// writes (BRK.B for BRK/B, BRK-B), for readoptions::securitynames.
// Throws importerror, naming `file`.
void readsecuritynames(std::string_view text, const std::string& file,
                       std::map<std::string, std::string>& names);

// Reads a listing file's text and makes its edition.  With --exchange, a
// code that no row has is an error naming the codes the rows do have.
edition importlisting(std::string_view text, const readoptions& o);

}  // namespace import

#endif  // IMPORT_EDITION_H_
