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
      for (const std::string& w : v[i].s.company) {
        key += w;
        key += ' ';
      }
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
    // The name's words, or a directory's name of the security, have told it.
    if (r.s.what != kind::share || r.told || r.why) continue;
    kind k = kind::share;
    std::string says;
    switch (fifthletter(t[4], r.s.series ? 0 : r.s.nameletter, &k)) {
      case fifth::nothing: continue;
      case fifth::share:
        setkind(r.s, kind::share, t[4]);
        says = kindphrase(kind::share, t[4]);
        break;
      case fifth::kindof:
        setkind(r.s, k, 0);
        says = kindphrase(k, 0);
        break;
      case fifth::whenissued:
        r.s.whenissued = true;
        says = "a security when issued";
        break;
    }
    r.s.byticker = true;
    r.rule = std::string("Its fifth letter ") + t[4] + " beside the company's ticker " +
             t.substr(0, 4) + " says " + says + ".";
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
    if (!stock) v[i].why = reason::othersecurity;
  }
  for (size_t i : shares)
    v[i].rule = roots.size() > 1 ? "The company's stock is its tickers that tie as the shortest: " +
                                       tied + "."
                                 : "The company's stock is its shortest ticker " + roots[0] + ".";
  if (!tied.empty()) {
    std::string name;
    for (const std::string& w : v[shares[0]].s.company) name += (name.empty() ? "" : " ") + w;
    ties.push_back(name + " (" + tied + ")");
  }
}

// The words by which rows are told one company's, though the files spell
// it differently from row to row (Deutsche Bk, Deutsche Bank AG): the
// company's words without its joining words.
std::vector<std::string> issuerwords(const security& s) {
  std::vector<std::string> w;
  for (const std::string& x : s.company)
    if (!isjoiningword(x)) w.push_back(x);
  return w;
}

// Whether two rows are of one company by their names: the first words the
// same or one a short form of the other (DEUTSCH, DEUTSCHE; not GRANITE,
// GRANITESHARES), and the second words beginning alike (BK, BANK; not
// NOVA, MONTREAL).
bool sameissuer(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.empty() || b.empty()) return false;
  const std::string& x = a[0].size() <= b[0].size() ? a[0] : b[0];
  const std::string& y = a[0].size() <= b[0].size() ? b[0] : a[0];
  if (x != y && !(x.size() >= 4 && y.size() - x.size() <= 2 && y.compare(0, x.size(), x) == 0))
    return false;
  return a.size() < 2 || b.size() < 2 || a[1][0] == b[1][0];
}

// The rows by the first four letters of their issuer's first word: those
// that sameissuer may find alike.
using alikerows = std::unordered_map<std::string, std::vector<size_t>>;

std::string prefixof(const security& s) { return s.company.empty() ? "" : s.company[0].substr(0, 4); }

alikerows byprefix(const std::vector<verdict>& v) {
  alikerows rows;
  for (size_t i = 0; i < v.size(); i++)
    if (v[i].made && !v[i].s.company.empty()) rows[prefixof(v[i].s)].push_back(i);
  return rows;
}

// A row of another kind than stock that is its company's only row is the
// company's listing, with its note: GRP.U's stapled units, ETI-P.  In the
// regulator's file the company's key tells its rows, and its only row is
// kept whatever its kind; in a symbol directory, a unit or preferred issue
// is, when no other row of the file is the same company's by its name and
// it is no trust's of another company's securities.
void onlyrow(std::vector<verdict>& v, size_t self, bool bykey, const alikerows& alike) {
  verdict& d = v[self];
  if (d.why || d.s.what == kind::share || d.s.whenissued || d.s.company.empty() ||
      d.s.fault != tickerfault::none)
    return;
  if (!bykey) {
    // A trust's securities of another company are that company's (KTP's
    // CorTS of Kraft Foods, DKT of Deutsche Bank): no listing of the trust.
    if ((d.s.what != kind::unit && d.s.what != kind::preferred) || d.s.vehicle) return;
    std::vector<std::string> mine = issuerwords(d.s);
    for (size_t other : alike.at(prefixof(d.s)))
      if (other != self && sameissuer(mine, issuerwords(v[other].s))) return;
  }
  d.onlyrow = true;
  d.rule = "Its company's only row is listed, whatever its kind.";
}

const char* kindtext(kind k) {
  switch (k) {
    case kind::share: break;
    case kind::preferred: return "preferred issue";
    case kind::warrant: return "warrant";
    case kind::unit: return "unit";
    case kind::right: return "right";
    case kind::note: return "note or bond";
  }
  return "";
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

// Whether the row is listed, and its record's fields: the name fitted once,
// for the kind decided.
void settle(verdict& d, bool allsecurities) {
  if (d.why && !(*d.why == reason::othersecurity && allsecurities)) return;
  d.why.reset();
  security& s = d.s;
  if (s.whenissued) {
    d.why = reason::whenissued;
    return;
  }
  if (s.what != kind::share && !allsecurities && !d.onlyrow) {
    d.why = kindreason(s.what);
    d.detail = s.byticker ? "told by the ticker" : "told by the name";
    return;
  }
  const char* cannot = "A record cannot be made of its ticker.";
  switch (s.fault) {
    case tickerfault::none: break;
    case tickerfault::empty:
      d.why = reason::noticker;
      d.rule = cannot;
      return;
    case tickerfault::badcharacter:
      d.why = reason::symbol;
      d.detail = tickerfaulttext(s.fault);
      d.rule = cannot;
      return;
    case tickerfault::toolong:
      // Said with the ticker the record would have had, where it differs.
      d.rule = cannot;
      if (s.what == kind::share) {
        d.why = s.isclass ? reason::longclass : reason::longticker;
        d.detail = s.isclass ? s.ticker : "";
        return;
      }
      d.why = reason::longticker;
      d.detail = kindtext(s.what) + (" " + s.ticker);
      return;
  }
  fit(s);
  if (s.name.empty()) {
    d.why = s.blankname ? reason::noname : reason::nolatin;
    d.rule = "A record cannot be made of its name.";
    return;
  }
  d.ticker = s.ticker;
  d.name = s.name;
  if (d.rule.empty()) d.rule = "Nothing in its ticker or name says another kind than the company's stock.";
}

}  // namespace

// The kind and class of a regulator's row, from a symbol directory's name
// of the security: GOOG's Class C Capital Stock, BULZ's ETN.
static void tellbyname(verdict& d, const row& r,
                       const std::map<std::string, std::string>& securitynames) {
  if (r.company.empty() || securitynames.empty()) return;
  auto named = securitynames.find(readsecurity(r.ticker, "").ticker);
  if (named == securitynames.end()) return;
  security given = readsecurity(r.ticker, named->second);
  if (given.what == kind::share && (!given.letter || given.series)) return;
  setkind(d.s, given.what, given.letter);
  d.told = true;
  d.rule = "Its security's name in --securities says " + kindphrase(given.what, given.letter) +
           ": " + named->second + ".";
}

// A ticker the symbol directories write with .V for a security when issued
// (LDOS.V) is a class V where the name says no such thing and the CQS
// column writes it as a class: MKC.V, MKC/V, McCormick's voting stock.
bool isclassv(const row& r, const security& s) {
  std::string t = upper(trimmed(r.ticker)), cqs = trimmed(r.cqs);
  if (t.size() < 3 || t.compare(t.size() - 2, 2, ".V") != 0 || s.byname) return false;
  return cqs == t.substr(0, t.size() - 2) + "/V";
}

std::vector<verdict> verdicts(const std::vector<row>& rows, std::vector<std::string>& ties,
                              const std::map<std::string, std::string>& securitynames,
                              bool allsecurities) {
  std::vector<verdict> v(rows.size());
  for (size_t i = 0; i < rows.size(); i++) {
    const row& r = rows[i];
    verdict& d = v[i];
    if (r.otherexchange) {
      d.why = reason::exchange;
      d.rule = "The file's Exchange column says another exchange.";
      continue;
    }
    if (r.testissue) {
      d.why = reason::testissue;
      d.rule = "The file's Test Issue column says a test issue.";
      continue;
    }
    if (r.isrecord) continue;
    d.s = readsecurity(r.ticker, r.name, !r.company.empty());  // the regulator's key
    d.made = true;
    security& s = d.s;
    bool namesaidwhen = s.whenissued && s.whenbyname;
    if (s.whenissued && isclassv(r, s)) {
      s.whenissued = false;
      setkind(s, kind::share, 'V');
      s.ticker = readticker(r.ticker).root + ".V";
      s.isclass = true;
      d.rule = "Its ticker's mark /V in the CQS column, " + trimmed(r.cqs) + ", says class V.";
    } else if (namesaidwhen) {
      d.rule = "Its name says a security when issued.";
    } else if (s.whenissued) {
      d.rule = "Its ticker's mark " + s.mark + " says a security when issued.";
    } else if (s.byticker) {
      d.rule = "Its ticker's mark " + s.mark + " says " + kindphrase(s.what, s.letter) + ".";
    } else if (s.byname) {
      d.rule = "Its name says " + kindphrase(s.what, s.what == kind::share ? 0 : s.letter) +
               ": " + s.kindwords + ".";
    }
    tellbyname(d, r, securitynames);
    std::string t = trimmed(r.ticker);
    if (r.noexchange && t.size() == 5 && allletters(t) && t[4] == 'X') {
      d.why = reason::mutualfund;
      d.detail = "five letters ending in X, with no exchange";
      d.rule = "Five letters ending in X and no exchange are a mutual or interval fund's.";
      continue;
    }
    // The files mark exchange-traded notes funds too: a note stays a note.
    if (r.fund && !s.byticker && s.what != kind::note && s.what != kind::share) {
      setkind(s, kind::share, s.series ? 0 : s.nameletter);
      d.rule = "The file's ETF column says a fund's share.";
    }
  }
  alikerows alike = byprefix(v);
  for (const companyrows& company : companiesof(rows, v)) {
    if (company.rows.size() == 1) {
      onlyrow(v, company.rows[0], company.bykey, alike);
      continue;
    }
    readfifthletters(rows, company.rows, v);
    if (company.bykey) readregulatorstickers(rows, company.rows, v, ties);
  }
  for (size_t i = 0; i < rows.size(); i++)
    if (v[i].made) settle(v[i], allsecurities);
  return v;
}

}  // namespace import
