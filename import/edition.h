// From a listing file's rows to an edition: the records in ticker order, the
// rows not listed and why, and the edition source the build compiles.

#ifndef IMPORT_EDITION_H_
#define IMPORT_EDITION_H_

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/rows.h"

namespace import {

// Why a row is not listed.  The order is the summary's: first the kinds of
// security that are not listed unless asked for, then the rows that cannot
// make a record.
enum class reason {
  preferred, warrant, unit, right, note, othersecurity,
  whenissued, mutualfund,
  longclass, longticker, symbol, noticker,
  testissue, repeated, exchange, noname, nolatin,
};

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

// "2,412 records; 243 rows not listed: 198 preferred issues, 41 warrants, ..."
std::string summary(const edition& e);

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

// The exchange word in upper case when it is four letters or digits, the
// room banner line 4 has for it; otherwise nothing.
std::optional<std::string> editionword(std::string_view given);

// Where an edition came from, for its source's opening comment, so that the
// listing can be traced to its file and made again.
struct provenance {
  std::string file;     // as given on the command line; "-" for standard input
  size_t size = 0;      // of the file as read, in bytes
  std::string sha256;   // of the file as read, in hexadecimal
  long long modified = -1;  // the file's time, in seconds since 1970 UTC; -1: none
  std::string url, date;  // where and of when it was downloaded, if it was
  std::string options;  // the import options, as on a command line
};

// The one line "imported from symbols.txt; 888 bytes; SHA-256 ...; modified
// 2025-12-25T22:00:00Z; options --exchange N", in printable ASCII, that the
// source's comment line "// Source: " holds and the packages list: the
// file's name without its folder, its size, digest, where and of when it was
// downloaded if it was ("downloaded from URL; dated DATE"), its time (UTC),
// and the options ("none").
std::string sourceline(const provenance& p);

// The SHA-256 of the bytes, in lower-case hexadecimal.
std::string sha256hex(std::string_view bytes);

// The word as a shell takes it: as it is, or in single quotes where it has
// more than letters, digits and ._-/ (a blank, a quote).
std::string shellword(const std::string& word);

// The edition source listings/WORD.cc: the records as quoted 30-character
// literals, checked by the compiler, and the listing edition_WORD, after a
// comment that says where they came from: a line "// Downloaded from URL,
// dated DATE." for a downloaded file, and the Source line.
std::string editionsource(const std::string& word, const provenance& from,
                          const std::vector<std::string>& records);

}  // namespace import

#endif  // IMPORT_EDITION_H_
