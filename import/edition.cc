#include "import/edition.h"

#include <openssl/evp.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "import/companies.h"
#include "import/securities.h"
#include "listings/record.h"

namespace import {

namespace {

struct reasontext {
  reason why;
  const char* one;
  const char* many;
};

const reasontext reasons[] = {
    {reason::preferred, "preferred issue", "preferred issues"},
    {reason::warrant, "warrant", "warrants"},
    {reason::unit, "unit", "units"},
    {reason::right, "right", "rights"},
    {reason::note, "note or bond", "notes and bonds"},
    {reason::othersecurity, "another security of the company; the file does not say which",
     "other securities of their companies; the file does not say which"},
    {reason::whenissued, "when issued", "when issued"},
    {reason::mutualfund, "mutual or interval fund", "mutual and interval funds"},
    {reason::longclass, "class ticker longer than 5", "class tickers longer than 5"},
    {reason::longticker, "ticker longer than 5", "tickers longer than 5"},
    {reason::symbol, "other symbol", "other symbols"},
    {reason::noticker, "without a ticker", "without a ticker"},
    {reason::testissue, "test issue", "test issues"},
    {reason::repeated, "repeated ticker", "repeated tickers"},
    {reason::exchange, "of another exchange", "of other exchanges"},
    {reason::noname, "without a name", "without a name"},
    {reason::nolatin, "no name in Latin letters", "no name in Latin letters"},
};

const reasontext& textof(reason why) {
  for (const reasontext& t : reasons)
    if (t.why == why) return t;
  throw std::logic_error("a reason without its text");
}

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

std::string trimmedright(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// A record made of a row: where it and the row's review are.
struct madefrom {
  size_t record, review, row;
};

// Records whose names read the same in 25 characters though the file names
// their securities apart (SPDR Select Sector Fund - Energy, - Financial;
// Liberty Media's tracking stocks) are written again with the words that
// tell them apart after the first, and the family's words they share after
// those, to be shortened or cut first.  Where the file gives the same name
// the tickers tell them apart.
void tellapart(const std::vector<verdict>& v, const std::vector<madefrom>& made, edition& e) {
  std::unordered_map<std::string, std::vector<const madefrom*>> byname;
  for (const madefrom& m : made) byname[e.records[m.record].substr(0, record::namewidth)]
                                     .push_back(&m);
  for (const auto& [name, group] : byname) {
    if (group.size() < 2) continue;
    std::vector<std::vector<std::string>> words;
    for (const madefrom* m : group) {
      const security& s = v[m->row].s;
      std::vector<std::string> w = s.company;
      for (const std::string& d : ownwords(s.detail))
        if (std::find(w.begin(), w.end(), d) == w.end()) w.push_back(d);
      words.push_back(w);
    }
    auto shared = [&](const std::string& x) {
      for (const auto& w : words)
        if (std::find(w.begin(), w.end(), x) == w.end()) return false;
      return true;
    };
    for (size_t k = 0; k < group.size(); k++) {
      const std::vector<std::string>& w = words[k];
      if (w.size() < 2) continue;
      std::vector<std::string> apart = {w[0]}, family;
      for (size_t i = 1; i < w.size(); i++) (shared(w[i]) ? family : apart).push_back(w[i]);
      if (apart.size() == 1) continue;  // nothing of its own to tell it by
      apart.insert(apart.end(), family.begin(), family.end());
      const madefrom& m = *group[k];
      const security& s = v[m.row].s;
      std::string fitted = fitname(apart, s.note);
      if (fitted.empty()) continue;
      std::string r = recordof(fitted, e.records[m.record].substr(record::namewidth));
      e.records[m.record] = r;
      e.review[m.review].recordname = trimmedright(fitted);
      e.review[m.review].namerule = "Its own words first, another record read " +
                                    trimmedright(name) + ".";
    }
  }
}

// The text in printable ASCII, for a comment line and the packages' texts
// (DOS shows code page 437): anything else, a line end above all, is '?',
// and so is a backslash, which would join a comment to the next line.
std::string printable(std::string s) {
  for (char& c : s)
    if (c < ' ' || c > '~' || c == '\\') c = '?';
  size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// "N (1,234 rows), Q (12 rows)": the exchange codes of the rows, most rows
// first, codes that differ only in case or blanks counted as one.
std::string exchangecounts(const std::vector<row>& rows) {
  std::map<std::string, std::pair<std::string, size_t>> codes;  // key -> as given, rows
  for (const row& r : rows) {
    std::string key;
    for (char c : r.exchange)
      if (c != ' ') key += c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    auto& [given, n] = codes[key];
    if (n++ == 0) given = key.empty() ? "no exchange" : printable(r.exchange);
  }
  std::vector<std::pair<std::string, size_t>> sorted;
  for (const auto& [key, code] : codes) sorted.push_back(code);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string s;
  for (const auto& [code, n] : sorted)
    s += (s.empty() ? "" : ", ") + code + " (" + counted(n, "row", "rows") + ")";
  return s;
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

edition makeedition(const std::vector<row>& rows, const std::string& file,
                    bool allsecurities,
                    const std::map<std::string, std::string>& securitynames) {
  edition e;
  e.rowsread = rows.size();
  std::vector<verdict> v = verdicts(rows, e.ties, securitynames, allsecurities);
  std::map<std::string, std::string> firstwhere;  // ticker -> its row
  std::vector<madefrom> made;
  made.reserve(rows.size());
  e.records.reserve(rows.size());
  e.review.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); i++) {
    const row& r = rows[i];
    const verdict& d = v[i];
    reviewrow review;
    review.where = r.where;
    review.ticker = oneline(r.ticker);
    review.name = oneline(r.name);
    review.rule = d.rule;
    auto skip = [&](reason why, std::string detail) {
      e.skipped.push_back({r.where, why, detail, oneline(r.ticker), oneline(r.name)});
      review.outcome = std::string(textof(why).one) + (detail.empty() ? "" : " (" + detail + ")");
      e.review.push_back(review);
    };
    if (d.why) {
      skip(*d.why, d.detail);
      continue;
    }
    std::string ticker = r.isrecord ? r.ticker : d.ticker;
    std::string name = r.isrecord ? r.name.substr(0, record::namewidth) : d.name;
    auto [first, added] = firstwhere.emplace(ticker, r.where);
    if (!added) {
      review.rule = "Its ticker is an earlier row's.";
      skip(reason::repeated, "the first is on " + first->second);
      continue;
    }
    e.records.push_back(recordof(name, ticker));
    if (!r.isrecord) made.push_back({e.records.size() - 1, e.review.size(), i});
    if (r.isrecord) review.rule = "A record line is listed as it is.";
    review.recordname = trimmedright(e.records.back().substr(0, record::namewidth));
    review.recordticker = trimmedright(e.records.back().substr(record::namewidth));
    e.review.push_back(review);
  }
  tellapart(v, made, e);
  if (e.records.empty())
    throw importerror(file, 0, 0,
                      "no records to make an edition of: " +
                          (e.skipped.empty() ? std::string("the file has no rows")
                                             : summary(e)));
  std::sort(e.records.begin(), e.records.end(), [](const std::string& a, const std::string& b) {
    return record::tickerorder(a.c_str(), b.c_str()) < 0;
  });
  requirerules(e.records);
  // The summary accounts for every row: a row neither listed nor skipped
  // under a reason would be a fault of this program.
  size_t accounted = e.records.size();
  for (const auto& [why, n] : reasoncounts(e)) accounted += n;
  if (accounted != e.rowsread)
    throw std::logic_error("the summary counts " + std::to_string(accounted) + " of " +
                           std::to_string(e.rowsread) + " rows");
  return e;
}

edition importlisting(std::string_view text, const readoptions& o) {
  std::vector<row> rows = readrows(text, o);
  if (o.exchange && !rows.empty() &&
      std::all_of(rows.begin(), rows.end(), [](const row& r) { return r.otherexchange; }))
    throw importerror(o.file, 0, 0,
                      "--exchange " + *o.exchange + " matches no row; the rows' exchanges are " +
                          exchangecounts(rows));
  return makeedition(rows, o.file, o.allsecurities, o.securitynames);
}

void readsecuritynames(std::string_view text, const std::string& file,
                       std::map<std::string, std::string>& names) {
  readoptions o;
  o.file = file;
  for (const row& r : readrows(text, o))
    if (!r.testissue && !r.isrecord && r.name.find_first_not_of(' ') != std::string::npos)
      names.emplace(readsecurity(r.ticker, "").ticker, r.name);
}

std::vector<std::pair<reason, size_t>> reasoncounts(const edition& e) {
  std::vector<std::pair<reason, size_t>> counts;
  for (const reasontext& t : reasons) {
    size_t n = std::count_if(e.skipped.begin(), e.skipped.end(),
                             [&](const skippedrow& r) { return r.why == t.why; });
    if (n > 0) counts.emplace_back(t.why, n);
  }
  return counts;
}

// "; the stock of 2 companies is not told from their other tickers, all
// listed: UBS AG (...)".
std::string tiesaid(const edition& e) {
  if (e.ties.empty()) return "";
  std::string s = "; " + counted(e.ties.size(), "company's tickers tie", "companies' tickers tie") +
                  " as its stock, all listed: ";
  for (size_t i = 0; i < e.ties.size(); i++) s += (i ? "; " : "") + e.ties[i];
  return s;
}

std::string summary(const edition& e) {
  std::string s = counted(e.records.size(), "record", "records");
  if (e.skipped.empty()) return s + "; every row listed" + tiesaid(e);
  s += "; " + counted(e.skipped.size(), "row", "rows") + " not listed: ";
  bool firstreason = true;
  for (const auto& [why, n] : reasoncounts(e)) {
    const reasontext& t = textof(why);
    s += (firstreason ? "" : ", ") + counted(n, t.one, t.many);
    firstreason = false;
  }
  return s + tiesaid(e);
}

void requirelimits(const edition& e, const limits& l, const std::string& file) {
  if (e.records.size() > l.records)
    throw importerror(file, 0, 0,
                      grouped(e.records.size()) + " records, more than the " +
                          grouped(l.records) +
                          " the compiler's check of an edition takes; keep fewer rows, "
                          "e.g. one exchange's with --exchange");
}

std::string limitnotes(const edition& e, const limits& l) {
  std::string s;
  if (l.dosrecords > 0 && e.records.size() > l.dosrecords)
    s += "The DOS program will not be built: " + grouped(e.records.size()) +
         " records, more than the " + grouped(l.dosrecords) + " a DOS .EXE holds.\n";
  return s;
}

std::string skippedlist(const edition& e) {
  std::string s;
  for (const skippedrow& r : e.skipped) {
    s += r.where + "\t" + textof(r.why).one +
         (r.detail.empty() ? "" : " (" + r.detail + ")") + "\t" + r.ticker + "\t" + r.name + "\n";
  }
  return s;
}

std::string reviewlist(const edition& e) {
  std::string s = "where\tticker\tname\trecord name\trecord ticker\tnot listed\trule\tname rule\n";
  for (const reviewrow& r : e.review)
    s += r.where + "\t" + r.ticker + "\t" + r.name + "\t" + r.recordname + "\t" +
         r.recordticker + "\t" + r.outcome + "\t" + oneline(r.rule) + "\t" + oneline(r.namerule) +
         "\n";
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

std::string sha256hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr))
    throw std::runtime_error("the SHA-256 of the file cannot be computed");
  std::string hex;
  for (unsigned int i = 0; i < length; i++) {
    hex += "0123456789abcdef"[digest[i] >> 4];
    hex += "0123456789abcdef"[digest[i] & 15];
  }
  return hex;
}

std::string shellword(const std::string& word) {
  if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                              "0123456789._-/") == std::string::npos)
    return word;
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string sourceline(const provenance& p) {
  // The file's own name: where it was kept is the importer's business.
  std::string s = "imported from ";
  s += p.file == "-" ? "standard input" : p.file.substr(p.file.rfind('/') + 1);
  s += "; " + grouped(p.size) + (p.size == 1 ? " byte" : " bytes") + "; SHA-256 " + p.sha256;
  if (!p.url.empty()) s += "; downloaded from " + p.url;
  if (!p.date.empty()) s += "; dated " + p.date;
  if (p.modified >= 0) {
    time_t t = static_cast<time_t>(p.modified);
    struct tm utc;
    char when[32];
    if (gmtime_r(&t, &utc) && strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc))
      s += std::string("; modified ") + when;
  }
  s += "; options " + (p.options.empty() ? std::string("none") : p.options);
  return printable(s);
}

std::string editionsource(const std::string& word, const provenance& from,
                          const std::vector<std::string>& records) {
  // The file's own name, in characters that cannot end the comment.
  std::string name =
      from.file == "-" ? "standard input" : from.file.substr(from.file.rfind('/') + 1);
  for (char& c : name)
    if (!(record::isletter(c) || record::isdigit(c) || (c >= 'a' && c <= 'z') ||
          (c != 0 && strchr(" ._-", c))))
      c = '_';
  std::string s =
      "// The " + word + " edition's listing, imported from " + name + " by\n"
      "// listing-import: one 30-character record per company (name field, then\n"
      "// ticker field), in ticker order.  Import the file again to change it;\n"
      "// the build checks every record against the rules in record.h.\n";
  if (!from.url.empty())
    s += "// Downloaded from " + commenttext(from.url) +
         (from.date.empty() ? "" : ", dated " + commenttext(from.date)) + ".\n";
  s += "// The file, its size, SHA-256 and time, and the import's options:\n"
       "// Source: " + sourceline(from) + "\n"
       "\n"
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
