// From a listing file's rows to an edition: the records in ticker order, the
// rows not listed and why, and the edition source the build compiles.

#ifndef IMPORT_EDITION_H_
#define IMPORT_EDITION_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/rows.h"

namespace import {

// Why a row is not listed.  The order is the summary's.
enum class reason { symbol, testissue, repeated, exchange, noname };

struct skippedrow {
  std::string where;   // as the row has it: "line 12"
  reason why;
  std::string detail;  // more of why: "ticker longer than 5 characters"
  std::string ticker;  // as the file gives them
  std::string name;
};

struct edition {
  std::vector<std::string> records;  // 30 characters each, in ticker order
  std::vector<skippedrow> skipped;   // in the file's order
};

// The records of the rows: each row's ticker and name made a record's, the
// rows that cannot be one skipped (and the later of two with one ticker),
// and the rest sorted.  Throws importerror, naming `file`, if none is left.
edition makeedition(const std::vector<row>& rows, const std::string& file);

// Reads a listing file's text and makes its edition.
edition importlisting(std::string_view text, const readoptions& o);

// "2,412 records; 243 rows not listed: 198 preferred or other symbols, ..."
std::string summary(const edition& e);

// One line per row not listed: where, reason, ticker and name, between tabs.
std::string skippedlist(const edition& e);

// The exchange word in upper case when it is four letters or digits, the
// room banner line 4 has for it; otherwise nothing.
std::optional<std::string> editionword(std::string_view given);

// The edition source listings/WORD.cc: the records as quoted 30-character
// literals, checked by the compiler, and the listing edition_WORD.  `from`
// is the name of the file they came from, for its opening comment, and
// `url` and `date` where and of when the file was downloaded, if it was.
std::string editionsource(const std::string& word, const std::string& from,
                          const std::vector<std::string>& records,
                          const std::string& url = "", const std::string& date = "");

}  // namespace import

#endif  // IMPORT_EDITION_H_
