// What an import tells of its edition: the summary, the rows not listed,
// the review of every row, and the build's limits.

#ifndef IMPORT_REPORT_H_
#define IMPORT_REPORT_H_

#include <string>
#include <utility>
#include <vector>

#include "import/edition.h"
#include "import/reason.h"

namespace import {

// The summary's lines are at most this wide, so that ./dev edition's
// "WORD: " before the first leaves it within 100 columns.
constexpr size_t summarywidth = 94;

// "2,412 records; 243 rows not listed: 198 preferred issues, 41 warrants, ..."
// in lines of at most summarywidth columns, with no line end after the
// last; then, where the stock of some companies is not told from their
// tickers, how many, and where the review (written to `review`, or ""
// for none) says which.
std::string summary(const edition& e, const std::string& review = "");

// How many rows the summary counts under each reason, in its order, for
// the reasons that have any.
std::vector<std::pair<reason, size_t>> reasoncounts(const edition& e);

// What the build can make of an edition: the most records the compiler's
// check of a listing takes, and the most a DOS .EXE holds (0 when no DOS
// program is built).
struct limits {
  size_t records;
  size_t dosrecords;
};

// Throws importerror, naming `file`, when the edition has more records than
// the compiler takes: such a source would only stop the build.
void requirelimits(const edition& e, const limits& l, const std::string& file);

// The lines, each ending in a line end, that say which of the edition's
// programs the build will leave out, and why; "" when it makes all of them.
std::string limitnotes(const edition& e, const limits& l);

// One line per row not listed: where, reason, ticker and name, between tabs.
std::string skippedlist(const edition& e);

// A header line, then one line per row of the file in its order: where it
// is, its ticker and name as given, the record's name and ticker or why
// there is none, the sentence of the rule that decided, and of the rule
// that made the name where it is not the plain one; between tabs.
std::string reviewlist(const edition& e);

}  // namespace import

#endif  // IMPORT_REPORT_H_
