#include "import/securities.h"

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

security securityof(std::string_view given, std::string_view name, bool filingtags) {
  symbol t = readticker(given);
  nameparts n = parsename(name, filingtags);
  security s;
  s.blankname = n.blank;
  s.byticker = t.marked;
  s.whenissued = t.whenissued;
  s.nameletter = n.letter;
  s.series = n.series;
  s.detail = n.detail;
  s.what = t.marked ? t.what : n.what;
  // The ticker's own letters, as a share would have them.
  std::string plain = t.root + (t.letter ? "." + std::string(1, t.letter) : "") + t.rest;
  char letter = 0;
  std::string note;
  switch (s.what) {
    case kind::share:
      letter = n.letter && !n.series ? n.letter : t.letter;
      s.isclass = t.letter != 0;
      s.ticker = plain;
      note = letter ? kindnote(kind::share, letter) : n.nonvoting ? "  -NV" : "";
      break;
    case kind::preferred:
      // A class letter of a preferred issue is its series (BAC-K in the
      // directories' own column).
      letter = t.letter ? t.letter : n.letter;
      s.ticker = t.marked || t.letter ? t.root + letterafter(".P", t.letter) : plain;
      note = kindnote(s.what, letter);
      break;
    case kind::warrant:
    case kind::unit:
    case kind::right: {
      const char* mark = s.what == kind::warrant ? ".W" : s.what == kind::unit ? ".U" : ".R";
      s.ticker = t.marked ? t.root + letterafter(mark, t.letter) : plain;
      note = kindnote(s.what, 0);
      break;
    }
    case kind::note:
      s.ticker = plain;
      note = kindnote(s.what, 0);
      break;
  }
  if (given.find_first_not_of(' ') == std::string_view::npos) s.fault = tickerfault::empty;
  else if (t.bad) s.fault = tickerfault::badcharacter;
  else if (s.ticker.size() > record::tickerwidth) s.fault = tickerfault::toolong;
  if (t.bad) s.ticker = std::string(given);
  // A name without a letter is none: digits and marks say nothing of it.
  bool letters = false;
  for (const std::string& w : n.company)
    for (char c : w) letters = letters || record::isletter(c);
  if (letters) s.name = fitname(n.company, note);
  if (letters) s.company = n.company;
  s.note = note;
  s.letter = letter;
  return s;
}

}  // namespace import
