#include "import/companies.h"

#include <algorithm>
#include <unordered_map>

#include "listings/record.h"

namespace import {

namespace {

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

}  // namespace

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
  d.rule = "the security's name in --securities: " + named->second;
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
    d.s = securityof(r.ticker, r.name, !r.company.empty());  // the regulator's key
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

}  // namespace import
