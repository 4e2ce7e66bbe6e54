#include "import/securities.h"

#include <initializer_list>
#include <unordered_set>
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

bool oneof(std::string_view w, std::initializer_list<std::string_view> words) {
  for (std::string_view x : words)
    if (w == x) return true;
  return false;
}

// The name's words for reading its kind: upper case, split at blanks and
// at the marks that join words without being part of one (a slash, a
// comma, brackets), a trailing full stop left out (Warrant., Cap. Secs.).
struct namewords {
  std::string ascii, upper;
  std::vector<std::string_view> words, given;  // into upper, and into ascii
};

void wordsforkind(std::string_view name, namewords& w) {
  w.ascii = toascii(name);
  w.upper = w.ascii;
  for (char& c : w.upper)
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  std::string_view u = w.upper;
  size_t start = 0;
  auto end = [&](size_t i) {
    size_t n = i - start;
    if (n > 0 && u[start + n - 1] == '.') n--;
    std::string_view word = u.substr(start, n);
    if (!word.empty() && word.find_first_not_of("-&.'") != std::string_view::npos) {
      w.words.push_back(word);
      w.given.push_back(std::string_view(w.ascii).substr(start, n));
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
// others) says nothing of the kind, unless it is a coupon.
bool matters(std::string_view w) {
  static const std::unordered_set<std::string_view> words = {
      "CORTS", "PPLUS", "STRATS", "SATURNS", "ELEMENTS", "LINKED", "ETN", "ETNS", "WARRANT",
      "WARRANTS", "WT", "WTS", "RIGHT", "RIGHTS", "ADS", "ADSS", "ADR", "ADRS", "GDS", "GDR",
      "GDRS", "AMERICAN", "GLOBAL", "UNIT", "UNITS", "DEPOSITARY", "DEPOSITORY", "PREFERRED",
      "PREFERENCE", "PFD", "PREF", "NOTES", "DEBENTURE", "DEBENTURES", "DEBENTURE-BACKED",
      "BONDS", "PERP", "PERPETUAL", "CERTIFICATES", "CTF", "CTFS", "CAP", "CAPITAL", "DEBT",
      "CONVERTIBLE", "NON-CUMULATIVE", "NONCUMULATIVE", "CUMULATIVE", "NON",
      "FIXED-TO-FLOATING", "FIXED", "DUE"};
  return words.count(w) || w.find('%') != std::string_view::npos;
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

}  // namespace

namekind kindofname(std::string_view name) {
  namekind r;
  namewords nw;
  wordsforkind(name, nw);
  const std::vector<std::string_view>& w = nw.words;
  if (w.empty()) return r;
  for (size_t i = 0; i + 1 < w.size(); i++)
    if (at(w, i, {"WHEN", "ISSUED"}) || at(w, i, {"WHEN", "DISTRIBUTED"})) r.whenissued = true;
  for (std::string_view x : w)
    if (oneof(x, {"WHEN-ISSUED", "WHEN-DISTRIBUTED"})) r.whenissued = true;
  // The words of a fund's own name say nothing of the security: iShares
  // Preferred and Income Securities ETF is a fund's share.
  size_t lastfund = 0;
  for (size_t i = 0; i < w.size(); i++)
    if (oneof(w[i], {"ETF", "ETFS", "FUND", "FUNDS"})) lastfund = i;
  size_t tail = w.size();
  for (size_t i = 1; i < w.size() && tail == w.size(); i++)
    if (istailword(w[i])) tail = i;
  // The first place each sign is seen, and how many words it spans.
  struct seen {
    size_t at = std::string::npos, n = 1;
    kind what = kind::share;
    explicit operator bool() const { return at != std::string::npos; }
  };
  seen warrantright, adr, unit, shareunit, depositary, preferred, labelledstock, notes,
      perpetual, vehicle, weak, debt;
  auto mark = [](seen& s, size_t i, size_t n, kind k = kind::share) {
    if (!s) s.at = i, s.n = n, s.what = k;
  };
  for (size_t i = 0; i < tail; i++) {
    std::string_view s = w[i];
    if (!matters(s)) continue;
    // Words that never begin a company's name count wherever they stand:
    // PPlus Tr GSC-2 Tr Ctf, ELEMENTS Linked to an index.
    if (oneof(s, {"CORTS", "PPLUS", "STRATS", "SATURNS"})) mark(vehicle, i, 1);
    if (s == "ELEMENTS" || at(w, i, {"LINKED", "TO"})) mark(notes, i, s == "ELEMENTS" ? 1 : 2);
    if (oneof(s, {"ETN", "ETNS"})) mark(notes, i, 1);
    // The first word is the company's (Unit Corporation, Preferred Bank),
    // and a fund's own name is the fund's.
    if (i == 0 || i <= lastfund) continue;
    if (oneof(s, {"WARRANT", "WARRANTS", "WT", "WTS"})) mark(warrantright, i, 1, kind::warrant);
    if (oneof(s, {"RIGHT", "RIGHTS"})) mark(warrantright, i, 1, kind::right);
    if (oneof(s, {"ADS", "ADSS", "ADR", "ADRS", "GDS", "GDR", "GDRS"})) mark(adr, i, 1);
    if ((s == "AMERICAN" || s == "GLOBAL") && i + 1 < w.size() &&
        oneof(w[i + 1], {"DEPOSITARY", "DEPOSITORY"}))
      mark(adr, i, i + 2 < w.size() ? 3 : 2);
    if (oneof(s, {"UNIT", "UNITS"})) {
      int by = shareunitword(w, i);
      if (by) mark(shareunit, by == 1 ? i - 1 : i, 2);
      else mark(unit, i, 1);
    }
    if (oneof(s, {"DEPOSITARY", "DEPOSITORY"}) && i + 1 < w.size() &&
        oneof(w[i + 1], {"SHARE", "SHARES", "RECEIPT", "RECEIPTS"}) &&
        !oneof(w[i - 1], {"AMERICAN", "GLOBAL"}))
      mark(depositary, i, 2);
    if (oneof(s, {"PREFERRED", "PREFERENCE", "PFD", "PREF"})) {
      mark(preferred, i, 1);
      // The share words win over the label of a listed series: Bank Nova
      // Scotia Halifax Pfd 3 Ordinary Shares is the bank's ordinary shares.
      for (size_t j = i + 1; j < tail && j <= i + 2 && islabel(w[j]); j++)
        if (size_t n = stockphrase(w, j + 1)) mark(labelledstock, j + 1, n);
    }
    if (oneof(s, {"NOTES", "DEBENTURE", "DEBENTURES", "DEBENTURE-BACKED", "BONDS"}))
      mark(notes, i, 1);
    if (oneof(s, {"PERP", "PERPETUAL"})) mark(perpetual, i, 1);
    // Trust certificates, capital securities, a capital trust, mandatory
    // convertible securities: notes of their kind.
    if (oneof(s, {"CERTIFICATES", "CTF", "CTFS"}) && !(i > 0 && w[i - 1] == "UNIT"))
      mark(vehicle, i, 1);
    if (oneof(s, {"CAP", "CAPITAL", "DEBT", "CONVERTIBLE"}) && i + 1 < w.size() &&
        oneof(w[i + 1], {"SECS", "SECURITIES", "SECURITY"}))
      mark(vehicle, i, 2);
    if (s == "CAPITAL" && i + 1 < w.size() &&
        (isroman(w[i + 1]) || (w[i + 1] == "TRUST" && i + 2 < w.size() &&
                               (isroman(w[i + 2]) || oneof(w[i + 2], {"SECURITIES", "SECS"})))))
      mark(vehicle, i, 2);
    if (oneof(s, {"NON-CUMULATIVE", "NONCUMULATIVE", "CUMULATIVE"}) || at(w, i, {"NON", "CUMULATIVE"}))
      mark(weak, i, s == "NON" ? 2 : 1, kind::preferred);
    if (s == "FIXED-TO-FLOATING" || at(w, i, {"FIXED", "TO", "FLOATING"}))
      mark(weak, i, s == "FIXED" ? 3 : 1, kind::note);
    if (isdebt(w, i)) mark(debt, i, 1);
  }
  // What depositary shares or receipts stand for: the company's stock
  // (MX's depositary shares each for one share of common stock, NEN's
  // receipts evidencing units of a partnership), else a preferred issue.
  bool tailstock = false, tailpreferred = false;
  for (size_t i = tail; i < w.size(); i++) {
    tailstock = tailstock || oneof(w[i], {"COMMON", "ORDINARY"}) ||
                (oneof(w[i], {"UNITS", "UNIT"}) && i + 2 < w.size() && w[i + 1] == "OF" &&
                 oneof(w[i + 2], {"LIMITED", "PARTNERSHIP"}));
    tailpreferred = tailpreferred || oneof(w[i], {"PREFERRED", "PREFERENCE", "PFD", "PREF"});
  }
  // A trust that holds another company's securities issues them: CorTS,
  // PPlus, trust certificates, a capital trust's preferred.
  r.vehicle = bool(vehicle);
  for (size_t i = 1; i + 1 < w.size(); i++)
    r.vehicle = r.vehicle || ((w[i] == "CAP" || w[i] == "CAPITAL") && oneof(w[i + 1], {"TR", "TRUST"})) ||
                (oneof(w[i], {"TR", "TRUST"}) && oneof(w[i + 1], {"PFD", "PREFERRED"}));
  // The signs, the surest first.
  auto say = [&](const seen& s, kind k) {
    r.what = k;
    r.said = true;
    for (size_t i = s.at; i < s.at + s.n && i < w.size(); i++)
      r.words += (r.words.empty() ? "" : " ") + std::string(nw.given[i]);
  };
  // Of warrants, rights and units the first named is the security: Units,
  // each of one share and one warrant; Warrants to buy units.
  if (warrantright && (!unit || warrantright.at < unit.at)) say(warrantright, warrantright.what);
  else if (unit && (!shareunit || unit.at < shareunit.at) && (!adr || unit.at < adr.at))
    say(unit, kind::unit);
  else if (adr) say(adr, kind::share);
  else if (shareunit) say(shareunit, kind::share);
  else if (depositary)
    say(depositary, tailstock && !tailpreferred ? kind::share : kind::preferred);
  else if (labelledstock) say(labelledstock, kind::share);
  else if (preferred) say(preferred, kind::preferred);
  else if (notes) say(notes, kind::note);
  else if (perpetual) say(perpetual, kind::preferred);
  else if (vehicle) say(vehicle, kind::note);
  else if (weak) say(weak, weak.what);
  else if (debt) say(debt, kind::note);
  return r;
}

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
  namekind said = kindofname(ascii);
  security s;
  s.blankname = n.blank;
  s.byticker = t.marked;
  s.whenissued = t.whenissued || said.whenissued;
  s.whenbyname = !t.whenissued && said.whenissued;
  s.nameletter = n.letter;
  s.series = n.series;
  s.nonvoting = n.nonvoting;
  s.detail = n.detail;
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
  if (letters) s.company = n.company;
  return s;
}

security securityof(std::string_view given, std::string_view name, bool filingtags) {
  security s = readsecurity(given, name, filingtags);
  fit(s);
  return s;
}

}  // namespace import
