#include "import/edition.h"

#include <openssl/evp.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>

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

reason kindreason(kind k) {
  switch (k) {
    case kind::share: break;
    case kind::preferred: return reason::preferred;
    case kind::warrant: return reason::warrant;
    case kind::unit: return reason::unit;
    case kind::right: return reason::right;
    case kind::note: return reason::note;
  }
  return reason::symbol;
}

std::string kindtext(kind k) {
  for (const reasontext& t : reasons)
    if (t.why == kindreason(k)) return t.one;
  return "";
}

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

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  return s;
}

std::string trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool allletters(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), record::isletter);
}

// The security made another kind, with that kind's note and ticker mark.
void makekind(security& s, kind k, char letter) {
  s.what = k;
  s.letter = letter;
  s.note = kindnote(k, letter);
  s.name = s.company.empty() ? "" : fitname(s.company, s.note);
}

// The kind an exchange's fifth letter marks, by the convention of the
// symbol directories: W warrant, U unit, R right, P O N M preferred, G H I
// bond, V when issued, A B a class.  The others (C, D, E, F, Q, T, Y, Z,
// and class letters the name does not confirm) say nothing here.
enum class fifth { nothing, share, kindof, whenissued };
fifth fifthletter(char c, char nameclass, kind* k) {
  switch (c) {
    case 'W': *k = kind::warrant; return fifth::kindof;
    case 'U': *k = kind::unit; return fifth::kindof;
    case 'R': *k = kind::right; return fifth::kindof;
    case 'P': case 'O': case 'N': case 'M': *k = kind::preferred; return fifth::kindof;
    case 'G': case 'H': case 'I': *k = kind::note; return fifth::kindof;
    case 'V': return fifth::whenissued;
    case 'A': case 'B': return fifth::share;
    default: return c == nameclass ? fifth::share : fifth::nothing;
  }
}

// The rows of one company, by the regulator's key where the file has one,
// else by the issuer's part of the name; the companies in the file's order.
struct companyrows {
  bool bykey;
  std::vector<size_t> rows;
};

std::vector<companyrows> companiesof(const std::vector<row>& rows,
                                     const std::vector<verdict>& v) {
  std::vector<companyrows> groups;
  std::unordered_map<std::string, size_t> at;
  for (size_t i = 0; i < rows.size(); i++) {
    if (!v[i].made) continue;
    bool bykey = !rows[i].company.empty();
    std::string key = bykey ? "key " + rows[i].company : "name ";
    if (!bykey)
      for (const std::string& w : v[i].s.company) key += w + " ";
    auto [found, added] = at.emplace(key, groups.size());
    if (added) groups.push_back({bykey, {}});
    groups[found->second].rows.push_back(i);
  }
  return groups;
}

// A five-letter ticker whose first four letters are another ticker of the
// same company: CLSKW beside CLSK, its fifth letter the exchange's mark,
// where the name names no kind (it is the surer: FITBI's Perp Pfd).  In the
// regulator's file, where every ticker has the company's name, it is all
// there is.
void readfifthletters(const std::vector<row>& rows, const std::vector<size_t>& company,
                      std::vector<verdict>& v) {
  std::map<std::string, size_t> tickers;
  for (size_t i : company) tickers.emplace(upper(trimmed(rows[i].ticker)), i);
  for (size_t i : company) {
    std::string t = trimmed(rows[i].ticker);
    if (t.size() != 5 || !allletters(t) || !tickers.count(t.substr(0, 4))) continue;
    verdict& r = v[i];
    if (r.s.what != kind::share) continue;  // the name's words have told it
    kind k = kind::share;
    std::string rule = std::string("the fifth letter ") + t[4] + " with the company's ticker " +
                       t.substr(0, 4);
    switch (fifthletter(t[4], r.s.series ? 0 : r.s.nameletter, &k)) {
      case fifth::nothing: continue;
      case fifth::share:
        makekind(r.s, kind::share, t[4]);
        break;
      case fifth::kindof:
        makekind(r.s, k, 0);
        break;
      case fifth::whenissued:
        r.s.whenissued = true;
        break;
    }
    r.s.byticker = true;
    r.rule = rule;
  }
}

// A class letter of the regulator's tickers: GOOGL of GOOG, LBTYK of LBTY.
bool isclassletter(char c) { return c == 'A' || c == 'B' || c == 'C' || c == 'K' || c == 'L'; }

// What of a ticker names its stock: BF of BF-B, GOOG of GOOG.
std::string stockbase(const std::string& given) {
  symbol t = readticker(given);
  return t.rest.empty() && !t.marked ? t.root : upper(trimmed(given));
}

// In the regulator's file every ticker of a company stands under its name.
// Its stock is its shortest ticker and those that are it and a class
// letter (GOOG and GOOGL, BF-A and BF-B); its other tickers are other
// securities of it.  Where shortest tickers tie, one that others extend
// by letters no class has (MGR of MGRD, MGRE) is the root of its notes;
// those left tie, and are all listed.
void readregulatorstickers(const std::vector<row>& rows, const std::vector<size_t>& company,
                           std::vector<verdict>& v, std::vector<std::string>& ties) {
  std::vector<size_t> shares;
  for (size_t i : company)
    if (!v[i].why && v[i].s.what == kind::share && !v[i].s.byticker && !v[i].s.whenissued &&
        v[i].s.fault == tickerfault::none && !v[i].told)
      shares.push_back(i);
  if (shares.size() < 2) return;
  std::map<size_t, std::string> base;
  for (size_t i : shares) base[i] = stockbase(rows[i].ticker);
  size_t shortest = std::string::npos;
  for (size_t i : shares) shortest = std::min(shortest, base[i].size());
  std::vector<std::string> roots;
  for (size_t i : shares)
    if (base[i].size() == shortest &&
        std::find(roots.begin(), roots.end(), base[i]) == roots.end())
      roots.push_back(base[i]);
  auto extends = [](const std::string& t, const std::string& root, bool classonly) {
    return t.size() == root.size() + 1 && t.compare(0, root.size(), root) == 0 &&
           (!classonly || isclassletter(t.back()));
  };
  if (roots.size() > 1) {
    std::vector<std::string> kept;
    for (const std::string& r : roots) {
      bool notes = false;
      for (size_t i : shares) notes = notes || (extends(base[i], r, false) &&
                                                !isclassletter(base[i].back()));
      if (!notes) kept.push_back(r);
    }
    if (!kept.empty()) roots = kept;
  }
  std::string tied;
  for (size_t i : shares) {
    const std::string& b = base[i];
    bool stock = false;
    for (const std::string& r : roots) stock = stock || b == r || extends(b, r, true);
    if (stock && roots.size() > 1) tied += (tied.empty() ? "" : ", ") + trimmed(rows[i].ticker);
    if (stock) {
      v[i].rule = roots.size() > 1 ? "tickers of the company that tie as its stock"
                                   : "the company's shortest ticker " + roots[0];
      continue;
    }
    v[i].why = reason::othersecurity;
    v[i].rule = "another ticker of the company than its stock " + roots[0];
  }
  if (!tied.empty()) {
    std::string name;
    for (const std::string& w : v[shares[0]].s.company) name += (name.empty() ? "" : " ") + w;
    ties.push_back(name + " (" + tied + ")");
  }
}

// A unit or preferred issue that is its company's only row is the
// company's listing (GRP.U's stapled units).  The files spell a company's
// name differently from row to row (Deutsche Bk, Deutsche Bank AG), so a
// row whose first word another row begins with is not taken for alone.
void onlyrow(verdict& d, const std::unordered_map<std::string, size_t>& firstwords) {
  if ((d.s.what != kind::unit && d.s.what != kind::preferred) || d.why ||
      d.s.fault != tickerfault::none || d.s.name.empty() || firstwords.at(d.s.company[0]) > 1)
    return;
  d.onlyrow = true;
  d.rule = "the company's only row";
}

// The kind of each row: by the ticker's mark and the name's words, then by
// what the file says beside them and by the company's other rows.
// The kind and class of a regulator's row, from a symbol directory's name
// of the security: GOOG's Class C Capital Stock, BULZ's ETN.
void tellbyname(verdict& d, const row& r,
                const std::map<std::string, std::string>& securitynames) {
  if (r.company.empty() || securitynames.empty()) return;
  auto named = securitynames.find(securityof(r.ticker, "").ticker);
  if (named == securitynames.end()) return;
  security given = securityof(r.ticker, named->second);
  if (given.what == kind::share && (!given.letter || given.series)) return;
  makekind(d.s, given.what, given.letter);
  d.told = true;
  d.rule = "the security's name in --securities: " + oneline(named->second);
}

std::vector<verdict> verdicts(const std::vector<row>& rows, std::vector<std::string>& ties,
                              const std::map<std::string, std::string>& securitynames) {
  std::vector<verdict> v(rows.size());
  for (size_t i = 0; i < rows.size(); i++) {
    const row& r = rows[i];
    verdict& d = v[i];
    if (r.otherexchange) {
      d.why = reason::exchange;
      d.rule = "the file's exchange of the row";
      continue;
    }
    if (r.testissue) {
      d.why = reason::testissue;
      d.rule = "the file's Test Issue mark";
      continue;
    }
    if (r.isrecord) continue;
    d.s = securityof(r.ticker, r.name);
    d.made = true;
    d.rule = d.s.whenissued ? "the ticker's when-issued mark"
             : d.s.byticker ? "the ticker's mark"
             : d.s.what != kind::share ? "the name's words" : "";
    tellbyname(d, r, securitynames);
    std::string t = trimmed(r.ticker);
    if (r.noexchange && t.size() == 5 && allletters(t) && t[4] == 'X') {
      d.why = reason::mutualfund;
      d.detail = "five letters ending in X, with no exchange";
      d.rule = "the ticker's X and the file's empty exchange";
      continue;
    }
    // The files mark exchange-traded notes funds too: a note stays a note.
    if (r.fund && !d.s.byticker && d.s.what != kind::note && d.s.what != kind::share) {
      makekind(d.s, kind::share, d.s.series ? 0 : d.s.nameletter);
      d.rule = "the file's ETF mark";
    }
  }
  std::unordered_map<std::string, size_t> firstwords;
  for (const verdict& d : v)
    if (d.made && !d.s.company.empty()) firstwords[d.s.company[0]]++;
  for (const companyrows& company : companiesof(rows, v)) {
    if (company.rows.size() == 1) {
      onlyrow(v[company.rows[0]], firstwords);
      continue;
    }
    readfifthletters(rows, company.rows, v);
    if (company.bykey) readregulatorstickers(rows, company.rows, v, ties);
  }
  return v;
}

// A row's record fields, or why it makes none.
struct fields {
  std::string ticker, name;
  std::optional<reason> why;
  std::string detail;
};

fields fieldsof(const row& r, const verdict& d, bool allsecurities) {
  if (r.isrecord) return {r.ticker, r.name.substr(0, record::namewidth), {}, ""};
  if (d.why && !(*d.why == reason::othersecurity && allsecurities))
    return {"", "", d.why, d.detail};
  const security& s = d.s;
  if (s.whenissued) return {"", "", reason::whenissued, ""};
  if (s.what != kind::share && !allsecurities && !d.onlyrow)
    return {"", "", kindreason(s.what), s.byticker ? "told by the ticker" : "told by the name"};
  switch (s.fault) {
    case tickerfault::none: break;
    case tickerfault::empty: return {"", "", reason::noticker, ""};
    case tickerfault::badcharacter: return {"", "", reason::symbol, tickerfaulttext(s.fault)};
    case tickerfault::toolong:
      // Said with the ticker the record would have had, where it differs.
      if (s.what == kind::share)
        return {"", "", s.isclass ? reason::longclass : reason::longticker,
                s.isclass ? s.ticker : ""};
      return {"", "", reason::longticker, kindtext(s.what) + (" " + s.ticker)};
  }
  if (s.name.empty()) return {"", "", s.blankname ? reason::noname : reason::nolatin, ""};
  return {s.ticker, s.name, {}, ""};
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
      e.review[m.review].outcome = r;
      e.review[m.review].rule += "; its own words first, another record read " +
                                 name.substr(0, name.find_last_not_of(' ') + 1);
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
  std::vector<verdict> v = verdicts(rows, e.ties, securitynames);
  std::map<std::string, std::string> firstwhere;  // ticker -> its row
  std::vector<madefrom> made;
  made.reserve(rows.size());
  e.records.reserve(rows.size());
  e.review.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); i++) {
    const row& r = rows[i];
    reviewrow review{r.where, oneline(r.ticker), oneline(r.name), "", v[i].rule};
    auto skip = [&](reason why, std::string detail) {
      e.skipped.push_back({r.where, why, detail, oneline(r.ticker), oneline(r.name)});
      review.outcome = std::string(textof(why).one) + (detail.empty() ? "" : " (" + detail + ")");
      e.review.push_back(review);
    };
    fields f = fieldsof(r, v[i], allsecurities);
    if (f.why) {
      if (review.rule.empty()) review.rule = "the ticker's characters";
      if (*f.why == reason::noname || *f.why == reason::nolatin) review.rule = "the name's letters";
      skip(*f.why, f.detail);
      continue;
    }
    const std::string& ticker = f.ticker;
    const std::string& name = f.name;
    auto [first, added] = firstwhere.emplace(ticker, r.where);
    if (!added) {
      review.rule = "the ticker of an earlier row";
      skip(reason::repeated, "the first is on " + first->second);
      continue;
    }
    e.records.push_back(recordof(name, ticker));
    if (!r.isrecord) made.push_back({e.records.size() - 1, e.review.size(), i});
    if (review.rule.empty())
      review.rule = r.isrecord ? "a record line" : "a share: no mark or word of another kind";
    review.outcome = e.records.back();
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
      names.emplace(securityof(r.ticker, "").ticker, r.name);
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
  std::string s = "where\tticker\tname\toutcome\trule\n";
  for (const reviewrow& r : e.review)
    s += r.where + "\t" + r.ticker + "\t" + r.name + "\t" + r.outcome + "\t" + r.rule + "\n";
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
