// Delimited tables with a header row: comma-separated as RFC 4180 has them
// (quoted fields, doubled quotes, delimiters and line breaks inside quotes),
// or pipe- or tab-separated as the exchanges' symbol directories are, where
// a quote is a character like any other; LF or CR LF line ends.  A row is
// read as the file has it or not at all: a stray quote, or more fields than
// the header names, is an error, never a row shifted or joined to the next.

#include <initializer_list>
#include <string>
#include <vector>

#include "import/rows.h"

namespace import {

namespace {

struct tablerow {
  int line;  // where the row begins
  std::vector<std::string> fields;
  std::vector<size_t> starts;  // the offset in the text of each field

  bool blank() const {
    for (const std::string& f : fields)
      if (f.find_first_not_of(' ') != std::string::npos) return false;
    return true;
  }
};

// Splits the text into rows of fields, one row at a time.  Only in CSV is a
// quote special: the symbol directories never quote, and a name there may
// hold one (Gamma "G" Corp).
class tablereader {
 public:
  tablereader(std::string_view text, char delimiter, const readoptions& o)
      : text_(text), delimiter_(delimiter), quotes_(delimiter == ','), o_(o) {}

  bool next(tablerow& r) {
    if (pos_ >= text_.size()) return false;
    r.line = line_;
    r.fields.assign(1, "");
    r.starts.assign(1, pos_);
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (!special(c)) {
        // The characters up to the next that may end the field or the row go
        // in at once: most of a field is such characters.
        size_t end = pos_ + 1;
        while (end < text_.size() && !special(text_[end])) end++;
        r.fields.back().append(text_.substr(pos_, end - pos_));
        pos_ = end;
        continue;
      }
      if (c == '"' && quotes_ && r.fields.back().find_first_not_of(' ') == std::string::npos) {
        if (!r.fields.back().empty())
          fail(r.starts.back(),
               "a blank before the quote that opens the field; a quoted field begins "
               "with its quote");
        quoted(r.fields.back());
        afterquote(r.starts.back());
        continue;
      }
      pos_++;
      if (c == delimiter_) {
        r.fields.emplace_back();
        r.starts.push_back(pos_);
      } else if (c == '\n') {
        line_++;
        break;
      } else if (!(c == '\r' && (pos_ == text_.size() || text_[pos_] == '\n'))) {
        r.fields.back() += c;
      }
    }
    return true;
  }

 private:
  bool special(char c) const {
    return c == delimiter_ || c == '\n' || c == '\r' || (c == '"' && quotes_);
  }

  [[noreturn]] void fail(size_t offset, const std::string& what) {
    position p = positionof(text_, offset);
    throw importerror(o_.file, p.line, p.column, what);
  }

  // A quoted field: up to the closing quote, a doubled quote standing for
  // one.
  void quoted(std::string& field) {
    size_t start = pos_++;
    for (;;) {
      if (pos_ >= text_.size())
        fail(start, "unterminated quote: the quoted field that begins here has no closing quote");
      char c = text_[pos_++];
      if (c == '"') {
        if (pos_ < text_.size() && text_[pos_] == '"') {
          field += '"';
          pos_++;
        } else {
          return;
        }
      } else {
        if (c == '\n') line_++;
        field += c;
      }
    }
  }

  // After a closing quote the field ends: text there would be a quote meant
  // as part of the field, or one missing.
  void afterquote(size_t fieldstart) {
    std::string_view rest = text_.substr(pos_);
    if (rest.empty() || rest[0] == delimiter_ || rest[0] == '\n' || rest.substr(0, 2) == "\r\n")
      return;
    fail(pos_, "text after the closing quote of the field that begins at column " +
                   std::to_string(positionof(text_, fieldstart).column) +
                   "; a quote inside a quoted field is written twice (\"\")");
  }

  std::string_view text_;
  char delimiter_;
  bool quotes_;
  const readoptions& o_;
  size_t pos_ = 0;
  int line_ = 1;
};

std::string headerlist(const tablerow& header) {
  std::string s;
  for (const std::string& f : header.fields) {
    if (!s.empty()) s += ", ";
    s += "\"" + f + "\"";
  }
  return s;
}

// The column whose header is the first of the names that any column has,
// or -1.
int findcolumn(const tablerow& header, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    for (size_t i = 0; i < header.fields.size(); i++)
      if (sameword(header.fields[i], name)) return static_cast<int>(i);
  return -1;
}

// The column of a ticker or name: the one named on the command line, or the
// first of the usual headers.
int requirecolumn(const tablerow& header, const std::string& named,
                  std::initializer_list<std::string_view> usual,
                  const char* what, const char* option, const readoptions& o) {
  if (!named.empty()) {
    int c = findcolumn(header, {named});
    if (c < 0)
      throw importerror(o.file, header.line, 0,
                        std::string("no column \"") + named + "\" (" + option +
                            "); the headers are " + headerlist(header));
    return c;
  }
  int c = findcolumn(header, usual);
  if (c < 0) {
    std::string names;
    for (std::string_view n : usual)
      names += std::string(names.empty() ? "" : ", ") + std::string(n);
    throw importerror(o.file, header.line, 0,
                      std::string("no ") + what + " column: no header is one of " +
                          names + "; the headers are " + headerlist(header) +
                          "; name the column with " + option);
  }
  return c;
}

std::string fieldof(const tablerow& r, int column) {
  return column >= 0 && column < static_cast<int>(r.fields.size()) ? r.fields[column] : "";
}

// The symbol directories end in a line that says when the file was made.
bool isfooter(const tablerow& r) {
  std::string_view first = r.fields[0];
  std::string_view footer = "File Creation Time";
  return sameword(first.substr(0, footer.size()), footer);
}

}  // namespace

std::vector<row> readtable(std::string_view text, char delimiter, const readoptions& o) {
  tablereader reader(text, delimiter, o);
  tablerow header;
  do {
    if (!reader.next(header))
      throw importerror(o.file, 0, 0, "no header row: the file has no line that is not blank");
  } while (header.blank());

  int ticker = requirecolumn(header, o.symbolcolumn, {"Symbol", "ACT Symbol", "Ticker"},
                             "ticker", "--symbol-column", o);
  int name = requirecolumn(header, o.namecolumn,
                           {"Company Name", "Security Name", "Name", "Title", "Company"},
                           "name", "--name-column", o);
  int test = findcolumn(header, {"Test Issue"});
  int exchange = findcolumn(header, {"Exchange", "Listing Exchange"});
  int etf = findcolumn(header, {"ETF"});
  int cqs = findcolumn(header, {"CQS Symbol"});
  if (o.exchange && exchange < 0)
    throw importerror(o.file, header.line, 0,
                      "--exchange " + *o.exchange +
                          ": the table has no column Exchange or Listing Exchange; "
                          "the headers are " + headerlist(header));
  const int needed = std::max(ticker, name) + 1;

  std::vector<row> rows;
  tablerow r;
  while (reader.next(r)) {
    if (r.blank() || isfooter(r)) continue;
    if (static_cast<int>(r.fields.size()) < needed)
      throw importerror(o.file, r.line, 0,
                        "the row has " + std::to_string(r.fields.size()) +
                            (r.fields.size() == 1 ? " field" : " fields") +
                            ", too few for its ticker and name; the header on line " +
                            std::to_string(header.line) + " has " +
                            std::to_string(header.fields.size()));
    if (r.fields.size() > header.fields.size()) {
      position p = positionof(text, r.starts[header.fields.size()] - 1);
      throw importerror(o.file, p.line, p.column,
                        "the row has " + std::to_string(r.fields.size()) +
                            " fields, more than the " + std::to_string(header.fields.size()) +
                            " of the header on line " + std::to_string(header.line) +
                            (delimiter == ',' ? "; a field that holds a comma is quoted" : ""));
    }
    row out;
    out.where = "line " + std::to_string(r.line);
    out.ticker = r.fields[ticker];
    out.name = r.fields[name];
    out.testissue = sameword(fieldof(r, test), "Y");
    out.exchange = fieldof(r, exchange);
    out.fund = sameword(fieldof(r, etf), "Y");
    out.cqs = fieldof(r, cqs);
    out.otherexchange = o.exchange && !sameword(out.exchange, *o.exchange);
    rows.push_back(std::move(out));
  }
  return rows;
}

}  // namespace import
