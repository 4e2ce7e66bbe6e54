// Reading a listing file: the rows of a symbol directory table, of the
// regulator's company-ticker JSON, or of 30-character record lines, each as
// the ticker and name the file gives, before they are made records.

#ifndef IMPORT_ROWS_H_
#define IMPORT_ROWS_H_

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace import {

// What is wrong with the file, and where: the message reads
// "FILE:LINE:COLUMN: what", without the line or column where they do not help.
class importerror : public std::runtime_error {
 public:
  importerror(const std::string& file, int line, int column,
              const std::string& what);
};

enum class format { detect, csv, pipe, tab, json, records };

// The format of a name --format takes.
std::optional<format> formatnamed(std::string_view name);

struct readoptions {
  std::string file = "-";            // the name errors give
  format fmt = format::detect;
  std::string symbolcolumn;          // header of the ticker column, or ""
  std::string namecolumn;            // header of the name column, or ""
  std::optional<std::string> exchange;  // keep the rows of this exchange
  bool allsecurities = false;  // list preferred issues, warrants, ... too
  // The security names of symbol directories by ticker (as a record writes
  // it, BRK.B), to tell the kind and class of the regulator's rows.
  std::map<std::string, std::string> securitynames;
};

struct row {
  std::string where;    // "line 12", or the JSON entry: "entry \"17\""
  std::string ticker;   // as the file gives it
  std::string name;     // as the file gives it, UTF-8
  std::string exchange;  // the row's exchange code as the file gives it, if any
  bool testissue = false;
  bool otherexchange = false;  // not of the exchange --exchange asked for
  bool isrecord = false;       // a record line: `name` is the whole record
  std::string company;  // the regulator's key of the company (CIK), if the file has one
  bool fund = false;    // the file marks the row an exchange-traded fund's (ETF Y)
  bool noexchange = false;  // the file has exchanges, but none for this row
  std::string cqs;      // the other-listed directory's CQS Symbol, if the file has one
};

// The rows of a listing file, in the file's order.  Throws importerror.
std::vector<row> readrows(std::string_view text, const readoptions& o);

// The readers of each format, for text that is valid UTF-8 without its
// byte-order mark.
std::vector<row> readtable(std::string_view text, char delimiter,
                           const readoptions& o);
std::vector<row> readjson(std::string_view text, const readoptions& o);
std::vector<row> readrecords(std::string_view text, const readoptions& o);

// The line and column (from 1, counting characters) of a byte of the text.
struct position {
  int line;
  int column;
};
position positionof(std::string_view text, size_t offset);

// Compares ASCII letters without regard to case; blanks around `a` are not
// counted.
bool sameword(std::string_view a, std::string_view b);

}  // namespace import

#endif  // IMPORT_ROWS_H_
