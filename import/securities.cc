#include "import/securities.h"

#include <initializer_list>
#include <unordered_set>
#include <utility>
#include <string>
#include <vector>

#include "listings/record.h"

namespace import {

namespace {

bool isseparator(char c) { return c == '-' || c == '.' || c == '/' || c == ' '; }

// The letters after the separator: BRK.B, T-PA, BAC.PR.K, GIG.WS.A.
void readsuffix(const std::string& suffix, symbol& s) {
  std::vector<std::string> parts;
  for (char c : suffix) {
    if (isseparator(c)) parts.emplace_back();
    else if (record::isletter(c)) parts.back() += c;
    else s.bad = true;
  }
  for (const std::string& p : parts)
    if (p.empty()) s.bad = true;  // BRK..B, AB.
  if (s.bad) return;
  const std::string& p = parts[0];
  const size_t n = parts.size();
  const char next = n == 2 && parts[1].size() == 1 ? parts[1][0] : 0;
  auto is = [&](kind k, char letter) {
    s.what = k;
    s.marked = true;
    s.letter = letter;
  };
  if (n == 1 && p.size() == 1) {
    switch (p[0]) {
      case 'P': is(kind::preferred, 0); break;
      case 'W': is(kind::warrant, 0); break;
      case 'U': is(kind::unit, 0); break;
      case 'R': is(kind::right, 0); break;
      case 'V': s.whenissued = true; break;  // LDOS.V
      default: s.letter = p[0];  // a class
    }
  } else if (n == 1 && p.size() == 2 && p[0] == 'P') {
    is(kind::preferred, p[1]);
  } else if (next && (p == "P" || p == "PR")) {
    is(kind::preferred, next);
  } else if (n == 1 && (p == "WS" || p == "WT")) {
    is(kind::warrant, 0);
  } else if (next && (p == "W" || p == "WS" || p == "WT")) {
    is(kind::warrant, next);
  } else if (n == 1 && p == "UN") {
    is(kind::unit, 0);
  } else if (n == 1 && p.size() == 3 && (p.compare(0, 2, "WS") == 0 ||
                                          p.compare(0, 2, "WT") == 0)) {
    is(kind::warrant, p[2]);  // NE-WTA
  } else if (n == 1 && (p == "RT" || p == "RI")) {
    is(kind::right, 0);  // CELG-RI, a right when issued, is a right
  } else if (n == 1 && (p == "WI" || p == "WD")) {
    s.whenissued = true;  // when issued or distributed: FTV-WI
  } else if (n == 1 && (p == "CL" || p == "CV")) {
    s.bad = true;  // called, convertible
  } else {
    for (const std::string& x : parts) s.rest += "." + x;
  }
}

std::string letterafter(const char* mark, char letter) {
  return std::string(mark) + (letter ? std::string(1, letter) : "");
}

}  // namespace

const char* tickerfaulttext(tickerfault f) {
  switch (f) {
    case tickerfault::none: break;
    case tickerfault::empty: return "no ticker";
    case tickerfault::toolong: return "ticker longer than 5 characters";
    case tickerfault::badcharacter: return "ticker with a character other than letters and a class separator";
  }
  return "";
}

symbol readticker(std::string_view given) {
  symbol s;
  size_t first = given.find_first_not_of(' ');
  if (first == std::string_view::npos) return s;
  std::string t(given.substr(first, given.find_last_not_of(' ') - first + 1));
  // A ticker all in small letters is written small (sap); in one with
  // capitals, a small letter is a mark of the CQS convention (BACpK).
  bool capitals = false;
  for (char c : t) capitals = capitals || record::isletter(c);
  for (char& c : t)
    if (!capitals && c >= 'a' && c <= 'z') c -= 'a' - 'A';
  size_t i = 0;
  while (i < t.size() && record::isletter(t[i])) i++;
  s.root = t.substr(0, i);
  if (s.root.empty()) {
    s.bad = true;  // ^GSPC, .A, 1AB
    return s;
  }
  if (i == t.size()) return s;
  std::string rest = t.substr(i);
  for (char& c : rest)
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  std::string tail = rest.substr(1);
  auto marked = [&](kind k) {
    s.what = k;
    s.marked = true;
    if (tail.size() == 1 && record::isletter(tail[0])) s.letter = tail[0];
    else if (!tail.empty()) s.bad = true;
  };
  switch (t[i]) {
    case '$': case 'p': marked(kind::preferred); break;
    case '+': marked(kind::warrant); break;
    case '=': marked(kind::unit); break;
    case '^': case 'r': marked(kind::right); break;
    default:
      if (isseparator(t[i])) readsuffix(rest, s);
      else if (t[i] == 'w' && i + 1 == t.size()) s.whenissued = true;  // XYZw (CQS)
      else s.bad = true;  // DB1, XYZ#
  }
  return s;
}

std::string kindnote(kind what, char letter) {
  switch (what) {
    case kind::share: return letter ? letterafter("  -CL ", letter) : "";
    case kind::preferred: return letter ? letterafter("  PFD ", letter) : "  PFD";
    case kind::warrant: return "  WT";
    case kind::unit: return "  UN";
    case kind::right: return "  RT";
    case kind::note: return "  NT";
  }
  return "";
}

namespace {

// Length and first letter first, as names.cc's isoneof.
bool oneof(std::string_view w, std::initializer_list<std::string_view> words) {
  for (std::string_view x : words)
    if (w.size() == x.size() && (w.empty() || w[0] == x[0]) && w == x) return true;
  return false;
}

// The name's words for reading its kind: upper case, split at blanks and
// at the marks that join words without being part of one (a slash, a
// comma, brackets), a trailing full stop left out (Warrant., Cap. Secs.).
// `given` are the same words as the file spells them, for the review.
struct namewords {
  std::string upper;
  std::vector<std::string_view> words, given;  // into upper, and into the name
};

// Of a name already in ASCII: readsecurity has transliterated it once for
// both its readings, and the words as given point into it.
void wordsforkind(std::string_view ascii, namewords& w) {
  w.upper = ascii;
  for (char& c : w.upper)
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  std::string_view u = w.upper;
  w.words.reserve(16);  // most names have fewer words: no vector grows
  w.given.reserve(16);
  size_t start = 0;
  auto end = [&](size_t i) {
    size_t n = i - start;
    if (n > 0 && u[start + n - 1] == '.') n--;
    std::string_view word = u.substr(start, n);
    if (!word.empty() && word.find_first_not_of("-&.'") != std::string_view::npos) {
      w.words.push_back(word);
      w.given.push_back(ascii.substr(start, n));
    }
  };
  for (size_t i = 0; i < u.size(); i++) {
    char c = u[i];
    bool part = record::isletter(c) || record::isdigit(c) || c == '%' || c == '.' || c == '-' ||
                c == '&' || c == '\'';
    if (!part) {
      end(i);
      start = i + 1;
    }
  }
  end(u.size());
}

// The words the reading below looks at: any other word (and most are
// others) says nothing of the kind, unless it is a coupon.  A word whose
// first letter none of them has is passed over without a look into the set.
bool matters(std::string_view w) {
  static const std::unordered_set<std::string_view> words = {
      "CORTS", "PPLUS", "STRATS", "SATURNS", "ELEMENTS", "LINKED", "ETN", "ETNS", "WARRANT",
      "WARRANTS", "WT", "WTS", "RIGHT", "RIGHTS", "ADS", "ADSS", "ADR", "ADRS", "GDS", "GDR",
      "GDRS", "AMERICAN", "GLOBAL", "UNIT", "UNITS", "DEPOSITARY", "DEPOSITORY", "PREFERRED",
      "PREFERENCE", "PFD", "PREF", "NOTES", "DEBENTURE", "DEBENTURES", "DEBENTURE-BACKED",
      "BONDS", "PERP", "PERPETUAL", "CERTIFICATES", "CTF", "CTFS", "CAP", "CAPITAL", "DEBT",
      "CONVERTIBLE", "NON-CUMULATIVE", "NONCUMULATIVE", "CUMULATIVE", "NON",
      "FIXED-TO-FLOATING", "FIXED", "DUE"};
  static const std::vector<bool> initial = [] {
    std::vector<bool> first(256, false);
    for (std::string_view x : words) first[static_cast<unsigned char>(x[0])] = true;
    return first;
  }();
  if (w.find('%') != std::string_view::npos) return true;
  return initial[static_cast<unsigned char>(w[0])] && words.count(w);
}

bool at(const std::vector<std::string_view>& w, size_t i,
        std::initializer_list<std::string_view> phrase) {
  if (i + phrase.size() > w.size()) return false;
  for (std::string_view p : phrase)
    if (w[i++] != p) return false;
  return true;
}

bool isroman(std::string_view w) {
  return !w.empty() && w.size() <= 5 && w.find_first_not_of("IVX") == std::string_view::npos;
}

// A label of a listed series: 3, A, IV, 2006-2.
bool islabel(std::string_view w) {
  if (w.size() == 1 && record::isletter(w[0])) return true;
  if (isroman(w)) return true;
  return !w.empty() && record::isdigit(w[0]) && w.find('%') == std::string_view::npos;
}

// The words of the company's stock: Common Stock, Ordinary Shares.
size_t stockphrase(const std::vector<std::string_view>& w, size_t i) {
  for (auto p : {std::initializer_list<std::string_view>{"COMMON", "STOCK"},
                 {"COMMON", "SHARES"}, {"COMMON", "SHARE"}, {"ORDINARY", "SHARES"},
                 {"ORDINARY", "SHARE"}, {"CAPITAL", "STOCK"}})
    if (at(w, i, p)) return p.size();
  return 0;
}

// Units of a partnership or a trust are its shares: Common Units,
// Depositary Units, Limited Partnership Units, Royalty Trust Units, Units
// of Beneficial Interest, Units representing limited partner interests,
// Beneficial Unit Certificates.
// The word that makes them so is before them (1), after them (2), or none (0).
int shareunitword(const std::vector<std::string_view>& w, size_t i) {
  if (i > 0 && oneof(w[i - 1], {"COMMON", "DEPOSITARY", "PARTNERSHIP", "PARTNER", "TRUST", "LP",
                                "L.P", "LLC", "BENEFICIAL"}))
    return 1;
  return i + 1 < w.size() && oneof(w[i + 1], {"OF", "REPRESENTING"}) ? 2 : 0;
}

// A coupon (6.00%, 5 1/4%) or a maturity (due 2031, due June 1, 2059).
bool isdebt(const std::vector<std::string_view>& w, size_t i) {
  std::string_view s = w[i];
  if (s.size() >= 2 && s.back() == '%' && record::isdigit(s[s.size() - 2])) return true;
  if (s != "DUE") return false;
  for (size_t j = i + 1; j < w.size() && j <= i + 4; j++) {
    std::string_view y = w[j];
    if (y.size() == 4 && (y.compare(0, 2, "19") == 0 || y.compare(0, 2, "20") == 0) &&
        record::isdigit(y[2]) && record::isdigit(y[3]))
      return true;
  }
  return false;
}

// Where the words about what the security is made of begin: Depositary
// Shares | each representing ..., Units, | each consisting of ...
bool istailword(std::string_view w) {
  return oneof(w, {"EACH", "REPRESENTING", "REPSTG", "REPRESENTS", "CONSISTING", "EVIDENCING"});
}

size_t tailstart(const std::vector<std::string_view>& w) {
  for (size_t i = 1; i < w.size(); i++)
    if (istailword(w[i])) return i;
  return w.size();
}

// The words of a fund's own name say nothing of the security: iShares
// Preferred and Income Securities ETF is a fund's share.  The last word of
// the fund's name, or 0.
size_t lastfundword(const std::vector<std::string_view>& w) {
  size_t last = 0;
  for (size_t i = 0; i < w.size(); i++)
    if (oneof(w[i], {"ETF", "ETFS", "FUND", "FUNDS"})) last = i;
  return last;
}

// Common Stock When Issued, When-Distributed.
bool sayswhenissued(const std::vector<std::string_view>& w) {
  for (size_t i = 0; i < w.size(); i++)
    if (at(w, i, {"WHEN", "ISSUED"}) || at(w, i, {"WHEN", "DISTRIBUTED"}) ||
        oneof(w[i], {"WHEN-ISSUED", "WHEN-DISTRIBUTED"}))
      return true;
  return false;
}

// Where a sign of a kind is first seen, and how many words it spans.
struct seen {
  size_t at = std::string::npos, n = 1;
  kind what = kind::share;
  explicit operator bool() const { return at != std::string::npos; }
};

// The signs a name holds.  Only the first of each counts, so that a later
// word (the Notes a unit consists of) does not move it.
struct signs {
  seen warrantright, adr, unit, shareunit, depositary, preferred, labelledstock, notes,
      perpetual, vehicle, weak, debt;
};

void mark(seen& s, size_t i, size_t n, kind k = kind::share) {
  if (!s) s.at = i, s.n = n, s.what = k;
}

// Words that never begin a company's name count wherever they stand, the
// first word too: PPlus Tr GSC-2 Tr Ctf, ELEMENTS Linked to an index.
void markanywhere(const std::vector<std::string_view>& w, size_t i, signs& g) {
  std::string_view s = w[i];
  if (oneof(s, {"CORTS", "PPLUS", "STRATS", "SATURNS"})) mark(g.vehicle, i, 1);
  if (s == "ELEMENTS" || at(w, i, {"LINKED", "TO"})) mark(g.notes, i, s == "ELEMENTS" ? 1 : 2);
  if (oneof(s, {"ETN", "ETNS"})) mark(g.notes, i, 1);
}

// Warrants, rights, depositary shares and receipts, units, and the units
// that are a partnership's or a trust's shares.
void markstock(const std::vector<std::string_view>& w, size_t i, signs& g) {
  std::string_view s = w[i];
  if (oneof(s, {"WARRANT", "WARRANTS", "WT", "WTS"})) mark(g.warrantright, i, 1, kind::warrant);
  if (oneof(s, {"RIGHT", "RIGHTS"})) mark(g.warrantright, i, 1, kind::right);
  if (oneof(s, {"ADS", "ADSS", "ADR", "ADRS", "GDS", "GDR", "GDRS"})) mark(g.adr, i, 1);
  if ((s == "AMERICAN" || s == "GLOBAL") && i + 1 < w.size() &&
      oneof(w[i + 1], {"DEPOSITARY", "DEPOSITORY"}))
    mark(g.adr, i, i + 2 < w.size() ? 3 : 2);
  if (oneof(s, {"UNIT", "UNITS"})) {
    int by = shareunitword(w, i);
    if (by) mark(g.shareunit, by == 1 ? i - 1 : i, 2);
    else mark(g.unit, i, 1);
  }
  if (oneof(s, {"DEPOSITARY", "DEPOSITORY"}) && i + 1 < w.size() &&
      oneof(w[i + 1], {"SHARE", "SHARES", "RECEIPT", "RECEIPTS"}) &&
      !oneof(w[i - 1], {"AMERICAN", "GLOBAL"}))
    mark(g.depositary, i, 2);
}

// Preferred issues, by name or by what they are: perpetual, cumulative.
void markpreferred(const std::vector<std::string_view>& w, size_t i, size_t tail, signs& g) {
  std::string_view s = w[i];
  if (oneof(s, {"PREFERRED", "PREFERENCE", "PFD", "PREF"})) {
    mark(g.preferred, i, 1);
    // The share words win over the label of a listed series: Bank Nova
    // Scotia Halifax Pfd 3 Ordinary Shares is the bank's ordinary shares.
    for (size_t j = i + 1; j < tail && j <= i + 2 && islabel(w[j]); j++)
      if (size_t n = stockphrase(w, j + 1)) mark(g.labelledstock, j + 1, n);
  }
  if (oneof(s, {"PERP", "PERPETUAL"})) mark(g.perpetual, i, 1);
  if (oneof(s, {"NON-CUMULATIVE", "NONCUMULATIVE", "CUMULATIVE"}) || at(w, i, {"NON", "CUMULATIVE"}))
    mark(g.weak, i, s == "NON" ? 2 : 1, kind::preferred);
}

// Notes and bonds, and the securities of their kind: trust certificates,
// capital securities, a capital trust, mandatory convertible securities; a
// coupon or a maturity.
void marknotes(const std::vector<std::string_view>& w, size_t i, signs& g) {
  std::string_view s = w[i];
  if (oneof(s, {"NOTES", "DEBENTURE", "DEBENTURES", "DEBENTURE-BACKED", "BONDS"}))
    mark(g.notes, i, 1);
  if (oneof(s, {"CERTIFICATES", "CTF", "CTFS"}) && !(i > 0 && w[i - 1] == "UNIT"))
    mark(g.vehicle, i, 1);
  if (oneof(s, {"CAP", "CAPITAL", "DEBT", "CONVERTIBLE"}) && i + 1 < w.size() &&
      oneof(w[i + 1], {"SECS", "SECURITIES", "SECURITY"}))
    mark(g.vehicle, i, 2);
  if (s == "CAPITAL" && i + 1 < w.size() &&
      (isroman(w[i + 1]) || (w[i + 1] == "TRUST" && i + 2 < w.size() &&
                             (isroman(w[i + 2]) || oneof(w[i + 2], {"SECURITIES", "SECS"})))))
    mark(g.vehicle, i, 2);
  if (s == "FIXED-TO-FLOATING" || at(w, i, {"FIXED", "TO", "FLOATING"}))
    mark(g.weak, i, s == "FIXED" ? 3 : 1, kind::note);
  if (isdebt(w, i)) mark(g.debt, i, 1);
}

// The signs before the words about what the security is made of.
signs readsigns(const std::vector<std::string_view>& w, size_t tail) {
  size_t lastfund = lastfundword(w);
  signs g;
  for (size_t i = 0; i < tail; i++) {
    if (!matters(w[i])) continue;
    markanywhere(w, i, g);
    // The first word is the company's (Unit Corporation, Preferred Bank),
    // and a fund's own name is the fund's.
    if (i == 0 || i <= lastfund) continue;
    markstock(w, i, g);
    markpreferred(w, i, tail, g);
    marknotes(w, i, g);
  }
  return g;
}

// What depositary shares or receipts stand for: the company's stock
// (MX's depositary shares each for one share of common stock, NEN's
// receipts evidencing units of a partnership), else a preferred issue.
kind depositarykind(const std::vector<std::string_view>& w, size_t tail) {
  bool stock = false, preferred = false;
  for (size_t i = tail; i < w.size(); i++) {
    stock = stock || oneof(w[i], {"COMMON", "ORDINARY"}) ||
            (oneof(w[i], {"UNITS", "UNIT"}) && i + 2 < w.size() && w[i + 1] == "OF" &&
             oneof(w[i + 2], {"LIMITED", "PARTNERSHIP"}));
    preferred = preferred || oneof(w[i], {"PREFERRED", "PREFERENCE", "PFD", "PREF"});
  }
  return stock && !preferred ? kind::share : kind::preferred;
}

// A trust that holds another company's securities issues them: CorTS,
// PPlus, trust certificates, a capital trust's preferred.
bool isvehicle(const std::vector<std::string_view>& w, const signs& g) {
  bool vehicle = bool(g.vehicle);
  for (size_t i = 1; i + 1 < w.size(); i++)
    vehicle = vehicle || ((w[i] == "CAP" || w[i] == "CAPITAL") && oneof(w[i + 1], {"TR", "TRUST"})) ||
              (oneof(w[i], {"TR", "TRUST"}) && oneof(w[i + 1], {"PFD", "PREFERRED"}));
  return vehicle;
}

// The sign that says the kind, the surest first, and the kind it says; null
// where none does.
const seen* surest(const signs& g, const std::vector<std::string_view>& w, size_t tail, kind* k) {
  // Of warrants, rights and units the first named is the security: Units,
  // each of one share and one warrant; Warrants to buy units.
  if (g.warrantright && (!g.unit || g.warrantright.at < g.unit.at)) {
    *k = g.warrantright.what;
    return &g.warrantright;
  }
  if (g.unit && (!g.shareunit || g.unit.at < g.shareunit.at) && (!g.adr || g.unit.at < g.adr.at)) {
    *k = kind::unit;
    return &g.unit;
  }
  const struct {
    const seen& sign;
    kind what;
  } rest[] = {{g.adr, kind::share},           {g.shareunit, kind::share},
              {g.depositary, kind::preferred}, {g.labelledstock, kind::share},
              {g.preferred, kind::preferred}, {g.notes, kind::note},
              {g.perpetual, kind::preferred}, {g.vehicle, kind::note},
              {g.weak, g.weak.what},          {g.debt, kind::note}};
  for (const auto& r : rest)
    if (r.sign) {
      *k = &r.sign == &g.depositary ? depositarykind(w, tail) : r.what;
      return &r.sign;
    }
  return nullptr;
}

// The name's kind from its words in ASCII (kindofname).
namekind kindofascii(std::string_view ascii) {
  namekind r;
  namewords nw;
  wordsforkind(ascii, nw);
  const std::vector<std::string_view>& w = nw.words;
  if (w.empty()) return r;
  r.whenissued = sayswhenissued(w);
  size_t tail = tailstart(w);
  signs g = readsigns(w, tail);
  r.vehicle = isvehicle(w, g);
  if (const seen* s = surest(g, w, tail, &r.what)) {
    r.said = true;
    for (size_t i = s->at; i < s->at + s->n && i < w.size(); i++)
      r.words += (r.words.empty() ? "" : " ") + std::string(nw.given[i]);
  }
  return r;
}

}  // namespace

namekind kindofname(std::string_view name) { return kindofascii(toascii(name)); }

std::string kindphrase(kind what, char letter) {
  switch (what) {
    case kind::share:
      return letter ? std::string("class ") + letter : "the company's stock";
    case kind::preferred: return "a preferred issue";
    case kind::warrant: return "a warrant";
    case kind::unit: return "a unit";
    case kind::right: return "a right";
    case kind::note: return "a note or bond";
  }
  return "";
}

void setkind(security& s, kind what, char letter) {
  s.what = what;
  s.letter = letter;
}

void fit(security& s) {
  s.note = s.what == kind::share && !s.letter && s.nonvoting ? "  -NV" : kindnote(s.what, s.letter);
  s.name = s.company.empty() ? "" : fitname(s.company, s.note);
}

security readsecurity(std::string_view given, std::string_view name, bool filingtags) {
  symbol t = readticker(given);
  // Transliterated once: the two readings of it would do it again.
  std::string ascii = toascii(name);
  nameparts n = parsename(ascii, filingtags);
  namekind said = kindofascii(ascii);
  security s;
  s.blankname = n.blank;
  s.byticker = t.marked;
  s.whenissued = t.whenissued || said.whenissued;
  s.whenbyname = !t.whenissued && said.whenissued;
  s.nameletter = n.letter;
  s.series = n.series;
  s.nonvoting = n.nonvoting;
  s.detail = std::move(n.detail);
  s.what = t.marked ? t.what : said.what;
  s.byname = !t.marked && said.said;
  s.kindwords = said.words;
  s.vehicle = said.vehicle;
  size_t first = given.find_first_not_of(' ');
  if (first != std::string_view::npos && t.root.size() < given.size() - first) {
    std::string_view trimmed = given.substr(first, given.find_last_not_of(' ') - first + 1);
    s.mark = std::string(trimmed.substr(std::min(t.root.size(), trimmed.size())));
  }
  // The ticker's own letters, as a share would have them.
  std::string plain = t.root + (t.letter ? "." + std::string(1, t.letter) : "") + t.rest;
  switch (s.what) {
    case kind::share:
      s.letter = n.letter && !n.series ? n.letter : t.letter;
      s.isclass = t.letter != 0;
      s.ticker = plain;
      break;
    case kind::preferred:
      // A class letter of a preferred issue is its series (BAC-K in the
      // directories' own column).
      s.letter = t.letter ? t.letter : n.letter;
      s.ticker = t.marked || t.letter ? t.root + letterafter(".P", t.letter) : plain;
      break;
    case kind::warrant:
    case kind::unit:
    case kind::right: {
      const char* mark = s.what == kind::warrant ? ".W" : s.what == kind::unit ? ".U" : ".R";
      s.ticker = t.marked ? t.root + letterafter(mark, t.letter) : plain;
      break;
    }
    case kind::note:
      s.ticker = plain;
      break;
  }
  if (first == std::string_view::npos) s.fault = tickerfault::empty;
  else if (t.bad) s.fault = tickerfault::badcharacter;
  else if (s.ticker.size() > record::tickerwidth) s.fault = tickerfault::toolong;
  if (t.bad) s.ticker = std::string(given);
  // A name without a letter is none: digits and marks say nothing of it.
  bool letters = false;
  for (const std::string& w : n.company)
    for (char c : w) letters = letters || record::isletter(c);
  if (letters) s.company = std::move(n.company);
  return s;
}

security securityof(std::string_view given, std::string_view name, bool filingtags) {
  security s = readsecurity(given, name, filingtags);
  fit(s);
  return s;
}

}  // namespace import
