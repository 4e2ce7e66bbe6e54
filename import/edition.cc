#include "import/edition.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "import/names.h"
#include "listings/record.h"

namespace import {

namespace {

struct reasontext {
  reason why;
  const char* one;
  const char* many;
};

const reasontext reasons[] = {
    {reason::symbol, "preferred or other symbol", "preferred or other symbols"},
    {reason::testissue, "test issue", "test issues"},
    {reason::repeated, "repeated ticker", "repeated tickers"},
    {reason::exchange, "of another exchange", "of other exchanges"},
    {reason::noname, "without a name", "without a name"},
};

// 12345 as "12,345".
std::string grouped(size_t n) {
  std::string digits = std::to_string(n);
  std::string s;
  for (size_t i = 0; i < digits.size(); i++) {
    if (i > 0 && (digits.size() - i) % 3 == 0) s += ',';
    s += digits[i];
  }
  return s;
}

std::string counted(size_t n, const char* one, const char* many) {
  return grouped(n) + " " + (n == 1 ? one : many);
}

// A field of the skipped list on one line, whatever the file had in it.
std::string oneline(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

std::string recordof(const std::string& name, const std::string& ticker) {
  std::string r = name;
  r.resize(record::namewidth, ' ');
  r += ticker;
  r.resize(record::width, ' ');
  return r;
}

// The sorted records must keep every rule the compiler will check; one that
// does not is a fault of this program, not of the file.
void requirerules(const std::vector<std::string>& records) {
  std::vector<const char*> table;
  for (const std::string& r : records) table.push_back(r.c_str());
  for (size_t i = 0; i < table.size(); i++)
    if (record::rule r = record::faultat(table.data(), static_cast<int>(i)))
      throw std::logic_error("record \"" + records[i] + "\" " + record::ruletext(r));
}

// The text made fit for a // comment line: a control character or a
// backslash, which could end the line or join the next to it, becomes '_'.
std::string commenttext(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < ' ' || c == '\\' || c == 0x7f) c = '_';
  return s;
}

}  // namespace

edition makeedition(const std::vector<row>& rows, const std::string& file) {
  edition e;
  std::map<std::string, std::string> firstwhere;  // ticker -> its row
  for (const row& r : rows) {
    auto skip = [&](reason why, std::string detail) {
      e.skipped.push_back({r.where, why, std::move(detail), oneline(r.ticker), oneline(r.name)});
    };
    if (r.otherexchange) {
      skip(reason::exchange, "");
      continue;
    }
    if (r.testissue) {
      skip(reason::testissue, "");
      continue;
    }
    tickerfault fault = tickerfault::none;
    std::string ticker = r.isrecord ? r.ticker : recordticker(r.ticker, &fault);
    if (fault != tickerfault::none) {
      skip(reason::symbol, tickerfaulttext(fault));
      continue;
    }
    std::string name = r.isrecord ? r.name.substr(0, record::namewidth)
                                  : recordname(r.name, tickerclass(ticker));
    if (name.empty()) {
      skip(reason::noname, "no letter or digit in the name");
      continue;
    }
    auto [first, added] = firstwhere.emplace(ticker, r.where);
    if (!added) {
      skip(reason::repeated, "the first is on " + first->second);
      continue;
    }
    e.records.push_back(recordof(name, ticker));
  }
  if (e.records.empty())
    throw importerror(file, 0, 0,
                      "no records to make an edition of: " +
                          (e.skipped.empty() ? std::string("the file has no rows")
                                             : summary(e)));
  std::sort(e.records.begin(), e.records.end(), [](const std::string& a, const std::string& b) {
    return record::tickerorder(a.c_str(), b.c_str()) < 0;
  });
  requirerules(e.records);
  return e;
}

edition importlisting(std::string_view text, const readoptions& o) {
  return makeedition(readrows(text, o), o.file);
}

std::string summary(const edition& e) {
  std::string s = counted(e.records.size(), "record", "records");
  if (e.skipped.empty()) return s + "; every row listed";
  s += "; " + counted(e.skipped.size(), "row", "rows") + " not listed: ";
  bool firstreason = true;
  for (const reasontext& t : reasons) {
    size_t n = std::count_if(e.skipped.begin(), e.skipped.end(),
                             [&](const skippedrow& r) { return r.why == t.why; });
    if (n == 0) continue;
    s += (firstreason ? "" : ", ") + counted(n, t.one, t.many);
    firstreason = false;
  }
  return s;
}

std::string skippedlist(const edition& e) {
  std::string s;
  for (const skippedrow& r : e.skipped) {
    const char* why = "";
    for (const reasontext& t : reasons)
      if (t.why == r.why) why = t.one;
    s += r.where + "\t" + why + (r.detail.empty() ? "" : " (" + r.detail + ")") + "\t" +
         r.ticker + "\t" + r.name + "\n";
  }
  return s;
}

std::optional<std::string> editionword(std::string_view given) {
  if (given.size() != 4) return std::nullopt;
  std::string word(given);
  for (char& c : word) {
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (!record::isletter(c) && !record::isdigit(c)) return std::nullopt;
  }
  return word;
}

std::string editionsource(const std::string& word, const std::string& from,
                          const std::vector<std::string>& records, const std::string& url,
                          const std::string& date) {
  // The file's own name, in characters that cannot end the comment.
  std::string name = from == "-" ? "standard input" : from.substr(from.rfind('/') + 1);
  for (char& c : name)
    if (!(record::isletter(c) || record::isdigit(c) || (c >= 'a' && c <= 'z') ||
          (c != 0 && strchr(" ._-", c))))
      c = '_';
  std::string s =
      "// The " + word + " edition's listing, imported from " + name + " by\n"
      "// listing-import: one 30-character record per company (name field, then\n"
      "// ticker field), in ticker order.  Import the file again to change it;\n"
      "// the build checks every record against the rules in record.h.\n";
  if (!url.empty())
    s += "// Downloaded from " + commenttext(url) +
         (date.empty() ? "" : ", dated " + commenttext(date)) + ".\n";
  s += "\n"
       "#include \"listings/listing.h\"\n"
       "#include \"listings/record.h\"\n"
       "\n"
       "namespace {\n"
       "\n"
       "constexpr const char* const namentick[] = {\n";
  for (const std::string& r : records) s += "    \"" + r + "\",\n";
  s += "};\n"
       "\n"
       "static_assert(record::tableok(namentick), \"a " + word + " record breaks a rule\");\n"
       "\n"
       "}  // namespace\n"
       "\n"
       "// extern: a const object at namespace scope is otherwise private to this file.\n"
       "extern const listing edition_" + word + " = {\"" + word + "\", namentick,\n"
       "                                     sizeof namentick / sizeof namentick[0]};\n";
  return s;
}

}  // namespace import
