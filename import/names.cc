#include "import/names.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <cstring>

#include "listings/record.h"

namespace import {

namespace {

bool islegalform(const std::string& w);

bool isalnum(char c) { return record::isletter(c) || record::isdigit(c); }

// Compared as views, length and first letter first: most words are none of
// them, and a call to compare the rest costs more than the letter.
bool isoneof(std::string_view w, std::initializer_list<std::string_view> words) {
  for (std::string_view x : words)
    if (w.size() == x.size() && (w.empty() || w[0] == x[0]) && w == x) return true;
  return false;
}

// Marks that sit inside or after a word and are left out rather than made a
// blank: YAHOO! INC, E*TRADE, TOYS "R" US.
bool dropped(char c) {
  return c == '!' || c == '*' || c == '?' || c == '^' || c == '~' || c == '`' || c == '"';
}

std::vector<std::string> wordsof(const std::string& s) {
  std::vector<std::string> w;
  for (size_t i = 0; i < s.size();) {
    size_t end = s.find(' ', i);
    if (end == std::string::npos) end = s.size();
    if (end > i) w.push_back(s.substr(i, end - i));
    i = end + 1;
  }
  return w;
}

// The length of the words joined by blanks.
size_t length(const std::vector<std::string>& w) {
  size_t n = w.empty() ? 0 : w.size() - 1;
  for (const std::string& x : w) n += x.size();
  return n;
}

std::string joined(const std::vector<std::string>& w) {
  std::string s;
  for (const std::string& x : w) s += (s.empty() ? "" : " ") + x;
  return s;
}

bool isslash(char c) { return c == '/' || c == '\\'; }

// The first words of place names, which say nothing without the next
// word: NEW YORK, SOUTH AFRICA, SAN DIEGO, HONG KONG.
bool placefirst(std::string_view w) {
  return isoneof(w, {"NEW", "NORTH", "SOUTH", "EAST", "WEST", "SAN", "SANTA", "SAO", "LOS",
                     "LAS", "EL", "ST", "ST.", "SAINT", "HONG", "PUERTO", "RHODE", "SRI",
                     "COSTA", "SAUDI", "CAYMAN", "MARSHALL", "VIRGIN", "FORT", "MOUNT",
                     "GREAT"});
}

// The regulator's file adds to a company's name the state or country it is
// incorporated in, or that it is a new registrant, between or after
// slashes: BANK OF AMERICA CORP /DE/, QUALCOMM INC/DE, US BANCORP \DE\,
// VERTEX PHARMACEUTICALS INC / MA, TOYOTA MOTOR CORP/.  They are taken off
// the end of the upper-case name, one after another.  A slash after a
// single letter is part of the name: NOVO NORDISK A/S.  So is a slash
// between two words (LONG/SHORT, P/E, I/O) in every file but the
// regulator's (`glued`), where INC/DE is its habit; a tag set off by a
// blank or closed by a slash is a tag in any file.
void dropfilingtags(std::string& s, bool glued) {
  for (;;) {
    size_t end = s.find_last_not_of(' ');
    if (end == std::string::npos) return;
    s.resize(end + 1);
    // Back over a closing slash, blanks, the tag's letters and blanks.
    size_t i = s.size();
    bool closed = isslash(s[i - 1]);
    if (closed) i--;
    while (i > 0 && s[i - 1] == ' ') i--;
    size_t letters = i;
    while (i > 0 && record::isletter(s[i - 1])) i--;
    bool tag = letters > i && letters - i <= 10;
    // A domicile of two words: /CAYMAN ISLANDS, /NEW JERSEY.  Only a
    // place's: QUAD/GRAPHICS INC and DATA I/O CORP are names.
    size_t second = i;
    while (second > 0 && s[second - 1] == ' ') second--;
    size_t two = second;
    while (two > 0 && record::isletter(s[two - 1])) two--;
    if (tag && second < i && two < second && second - two <= 10 && two > 0 &&
        isslash(s[two - 1]) &&
        (placefirst(std::string_view(s).substr(two, second - two)) ||
         isoneof(std::string_view(s).substr(i, letters - i), {"ISLANDS", "ISLAND"})))
      i = two;
    size_t tagletters = letters - i;
    while (i > 0 && s[i - 1] == ' ') i--;
    size_t slash;
    if (tag && i > 0 && isslash(s[i - 1])) slash = i - 1;
    else if (closed) slash = s.size() - 1;  // a slash on its own at the end
    else return;
    if (slash == 0) return;
    size_t word = s.find_last_of(' ', slash - 1);
    word = word == std::string::npos ? 0 : word + 1;
    if (s[slash - 1] != ' ' && slash - word < 2 && tagletters <= 2) return;
    if (!glued && s[slash - 1] != ' ' && s[slash] == '/' && !closed && slash + 1 < s.size() &&
        s[slash + 1] != ' ')
      return;
    s.resize(slash);
  }
}

// The words that symbol files add to a company's name to say which of its
// securities a row is.
const std::initializer_list<std::initializer_list<std::string_view>> securitywords = {
    {"COMMON", "STOCK"},     {"COMMON", "SHARES"},      {"COMMON", "SHARE"},
    {"COMMON", "UNITS"},     {"ORDINARY", "SHARES"},    {"ORDINARY", "SHARE"},
    {"CAPITAL", "STOCK"},    {"AMERICAN", "DEPOSITARY"}, {"AMERICAN", "DEPOSITORY"},
    {"DEPOSITARY", "SHARES"}, {"DEPOSITARY", "SHARE"},  {"DEPOSITARY", "RECEIPTS"},
    {"DEPOSITARY", "UNITS"}, {"NEW", "YORK", "REGISTRY"}, {"REGISTERED", "SHARES"},
    {"VOTING", "SHARES"},    {"SHARES", "OF", "BENEFICIAL", "INTEREST"},
    {"UNITS", "OF", "BENEFICIAL", "INTEREST"}, {"LIMITED", "PARTNER", "INTERESTS"},
    {"LIMITED", "PARTNERSHIP", "INTERESTS"}, {"LIMITED", "PARTNERSHIP", "UNITS"},
    {"CONTINGENT", "VALUE"}, {"TRANCHE"},
    {"ADS"}, {"ADSS"}, {"ADR"}, {"ADRS"},
};

bool startsat(const std::vector<std::string>& w, size_t i,
              std::initializer_list<std::string_view> phrase) {
  if (i + phrase.size() > w.size()) return false;
  for (std::string_view p : phrase)
    if (w[i++] != p) return false;
  return true;
}

bool issecurityphrase(const std::vector<std::string>& w, size_t i) {
  // Most words begin none of them: those are told by a look at the first words.
  static const std::vector<std::string_view> firsts = [] {
    std::vector<std::string_view> f;
    for (auto phrase : securitywords)
      if (std::find(f.begin(), f.end(), *phrase.begin()) == f.end()) f.push_back(*phrase.begin());
    return f;
  }();
  if (i >= w.size() || std::find(firsts.begin(), firsts.end(), w[i]) == firsts.end()) return false;
  for (auto phrase : securitywords)
    if (startsat(w, i, phrase)) return true;
  return false;
}

// The letter of Class A, Cl. A, Cl A, Series B (or a record's -CL A) at
// word i, or 0.
char classat(const std::vector<std::string>& w, size_t i) {
  if (i + 1 >= w.size() || !isoneof(w[i], {"CLASS", "CL", "CL.", "-CL", "SERIES"})) return 0;
  const std::string& l = w[i + 1];
  return l.size() == 1 && record::isletter(l[0]) ? l[0] : 0;
}

bool isnonvoting(const std::string& w) { return isoneof(w, {"NON-VOTING", "NONVOTING"}); }

// Words of a fund's own name: iShares Preferred and Income Securities ETF
// and Nuveen Preferred & Income Fund are shares of funds, not preferred
// issues, so the words before them say nothing of the security.
bool isfundword(const std::string& w) {
  return isoneof(w, {"ETF", "ETFS", "FUND", "FUNDS"});
}

// I, II, IV, XV: the number of a trust or a series of them.
bool isroman(std::string_view w) {
  return !w.empty() && w.size() <= 5 && w.find_first_not_of("IVX") == std::string_view::npos;
}

// Units of a partnership or a trust are its shares: Common Units,
// Depositary Units, Limited Partnership Units, Royalty Trust Units, Units
// of Beneficial Interest, Units representing limited partner interests.
bool isshareunit(const std::vector<std::string>& w, size_t i) {
  bool before = i > 0 && isoneof(w[i - 1], {"COMMON", "DEPOSITARY", "PARTNERSHIP", "PARTNER",
                                            "TRUST", "LP", "L.P.", "LLC", "BENEFICIAL"});
  bool after = i + 1 < w.size() && isoneof(w[i + 1], {"OF", "REPRESENTING"});
  return before || after;
}

// The kind that word i names: Preferred Stock, Warrants, Units, Rights,
// Notes, Debentures; and Unit or Units of a share.  False for other words.
bool kindat(const std::vector<std::string>& w, size_t i, kind* k) {
  const std::string& s = w[i];
  auto next = [&](std::initializer_list<std::string_view> words) {
    return i + 1 < w.size() && isoneof(w[i + 1], words);
  };
  if (isoneof(s, {"PREFERRED", "PREFERENCE", "PFD", "PREF", "PERP", "PERP.", "PERPETUAL"}))
    *k = kind::preferred;
  else if (isoneof(s, {"DEPOSITARY", "DEPOSITORY"}) &&
           next({"SHARE", "SHARES", "RECEIPT", "RECEIPTS"}) && !(i > 0 && w[i - 1] == "AMERICAN"))
    *k = kind::preferred;
  else if (isoneof(s, {"WARRANT", "WARRANTS"})) *k = kind::warrant;
  else if (isoneof(s, {"UNIT", "UNITS"})) *k = isshareunit(w, i) ? kind::share : kind::unit;
  else if (isoneof(s, {"RIGHT", "RIGHTS"})) *k = kind::right;
  else if (isoneof(s, {"NOTES", "DEBENTURE", "DEBENTURES", "DEBENTURE-BACKED", "ETN", "ETNS",
                       "CORTS", "STRATS", "PPLUS", "CERTIFICATES"}))
    *k = kind::note;
  else if (isoneof(s, {"CAP", "CAP.", "CAPITAL", "DEBT"}) &&
           next({"SECS", "SECS.", "SECURITIES", "SECURITY"}))
    *k = kind::note;
  else if (s == "CAPITAL" && i > 0 && (isroman(i + 1 < w.size() ? w[i + 1] : "") ||
                                       (next({"TRUST"}) && i + 2 < w.size() &&
                                        isroman(w[i + 2]))))
    *k = kind::note;  // a capital trust: JPMORGAN CHASE CAPITAL XV
  else return false;
  return true;
}

// Words that say a preferred issue or a note without naming it: Non
// Cumulative, Fixed to Floating.  They count only where no word names a kind.
bool weakkindat(const std::vector<std::string>& w, size_t i, kind* k) {
  const std::string& s = w[i];
  if (isoneof(s, {"NON-CUMULATIVE", "NONCUMULATIVE", "CUMULATIVE"}) ||
      (s == "NON" && i + 1 < w.size() && w[i + 1] == "CUMULATIVE"))
    *k = kind::preferred;
  else if (s == "FIXED-TO-FLOATING" || startsat(w, i, {"FIXED", "TO", "FLOATING"}))
    *k = kind::note;
  else return false;
  return true;
}

// American Depositary Shares and Receipts are the company's stock, whatever
// each represents (preferred shares, a unit).
bool isadrat(const std::vector<std::string>& w, size_t i) {
  return isoneof(w[i], {"ADS", "ADSS", "ADR", "ADRS"}) ||
         startsat(w, i, {"AMERICAN", "DEPOSITARY"}) || startsat(w, i, {"AMERICAN", "DEPOSITORY"});
}

// A coupon (6.00%, 5 1/4%) or a maturity (due 2031, due June 1, 2059): the
// words of a note or bond, unless a word of another kind says otherwise
// (6.00% Preferred Stock).
bool isdebtat(const std::vector<std::string>& w, size_t i) {
  const std::string& s = w[i];
  if (s.size() >= 2 && s.back() == '%' && record::isdigit(s[s.size() - 2])) return true;
  if (s != "DUE") return false;
  for (size_t j = i + 1; j < w.size() && j <= i + 4; j++) {
    const std::string& y = w[j];
    if (y.size() == 4 && (y.compare(0, 2, "19") == 0 || y.compare(0, 2, "20") == 0) &&
        record::isdigit(y[2]) && record::isdigit(y[3]))
      return true;
  }
  return false;
}

// Where the words that say which security the row is begin: the first of
// them after the first word, which always stays (a company may be called
// ADS or Unit).  `lastfund` is the last word of a fund's name, or 0.
size_t securitystart(const std::vector<std::string>& w, size_t lastfund) {
  for (size_t i = 1; i < w.size(); i++) {
    kind k;
    if (issecurityphrase(w, i) || classat(w, i) || isnonvoting(w[i])) return i;
    if (i > lastfund && (kindat(w, i, &k) || weakkindat(w, i, &k) || isdebtat(w, i))) return i;
  }
  return w.size();
}

// Whether the word reads as one that says the security, spelled as the
// files misspell them: COMMMON, STCOK, STICK.  One letter more, less,
// changed or two swapped (the optimal string alignment distance of 1).
bool nearly(std::string_view a, std::string_view b) {
  if (a == b) return true;
  size_t m = a.size(), n = b.size();
  if (m + 1 < n || n + 1 < m) return false;
  size_t i = 0;
  while (i < m && i < n && a[i] == b[i]) i++;
  std::string_view x = a.substr(i), y = b.substr(i);
  if (x.size() == y.size() && x.size() >= 2 && x[0] == y[1] && x[1] == y[0])
    return x.substr(2) == y.substr(2);
  if (x.size() == y.size()) return x.substr(1) == y.substr(1);
  if (x.size() > y.size()) return x.substr(1) == y;
  return x == y.substr(1);
}

bool isstockword(std::string_view w) {
  if (w.size() < 4) return false;
  for (std::string_view s : {"COMMON", "STOCK", "SHARES", "ORDINARY"})
    if (nearly(w, s)) return true;
  return false;
}

// Where the description that a symbol directory puts after the issuer's
// name begins: after a dash between blanks (Ares Capital Corporation -
// Closed End Fund), or after a legal form where a word of stock follows,
// however spelled (ALON USA ENERGY INC COMMON STICK).  Its place and its
// words together tell it, not a list of its spellings.
size_t descriptionstart(const std::vector<std::string>& w) {
  for (size_t i = 1; i < w.size(); i++) {
    if (w[i] == "-" || w[i] == "--") return i;
    if (i + 1 < w.size() && isstockword(w[i + 1]) && islegalform(w[i])) return i + 1;
  }
  return w.size();
}

// A legal form run into the next word of stock, as in WGL Holdings
// IncCommon Stock: the two words apart.
void splitgluedforms(std::vector<std::string>& w) {
  for (size_t i = 1; i < w.size(); i++)
    for (std::string_view f : {"INC", "CORP", "LTD", "CO", "PLC", "LLC"})
      if (w[i].size() > f.size() + 3 && w[i].compare(0, f.size(), f) == 0 &&
          isstockword(std::string_view(w[i]).substr(f.size()))) {
        w.insert(w.begin() + i + 1, w[i].substr(f.size()));
        w[i].resize(f.size());
        break;
      }
}

// A word of the security after a slash, as in ASAHI INTECC CO LTD./ADR
// or Renminbi/USD ETN: a word of its own.
void splitslashedkinds(std::vector<std::string>& w) {
  for (size_t i = 1; i < w.size(); i++) {
    size_t slash = w[i].rfind('/');
    if (slash == std::string::npos || slash == 0) continue;
    std::string after = w[i].substr(slash + 1);
    if (isoneof(after, {"ADR", "ADRS", "ADS", "ADSS", "ETN", "ETNS"})) {
      w[i].resize(slash);
      w.insert(w.begin() + i + 1, after);
    }
  }
}

// The first class or series letter of the security words from `start`
// on, and whether they say Non-Voting.  The kind they say is read from the
// whole name, once, with the ticker (kindofname in securities.cc).
void readclass(const std::vector<std::string>& w, size_t start, nameparts& p) {
  for (size_t i = start; i < w.size(); i++) {
    if (!p.letter && (p.letter = classat(w, i))) {
      // Series A of a preferred issue or of a fund is no class of stock;
      // Series A Common Stock is.
      p.series = w[i] == "SERIES";
      for (size_t j = i + 2; j < w.size(); j++)
        if (isoneof(w[j], {"COMMON", "ORDINARY", "STOCK"})) p.series = false;
    }
    if (isnonvoting(w[i])) p.nonvoting = true;
  }
}

// Words that qualify the security, left at the end of the company's part
// once its words are cut off: NEW COMMON STOCK, SUBORDINATE VOTING SHARES,
// SPONSORED ADR, GigCapital7 Corp. - Warrant.
bool isqualifier(const std::string& w) {
  if (isoneof(w, {"NEW", "VOTING", "NON-VOTING", "SUBORDINATE", "SPONSORED", "UNSPONSORED"}))
    return true;
  for (char c : w)
    if (isalnum(c)) return false;
  return true;  // a dash, ampersand or full stop left over
}

// The legal forms, which the listings always write short, and which are
// not cut to a shorter word when a name is too long (a CORP is no CO).
const std::string_view legalforms[] = {
    "CORP", "INC",  "CO",  "LTD", "PLC", "LLC",  "LP",  "L.P.", "LLP",  "SA",   "S.A.",
    "AG",   "NV",   "N.V.", "SE", "AB",  "ASA",  "A/S", "SPA",  "S.P.A.", "BHD", "TBK",
    "GMBH", "KGAA", "OYJ", "SAB", "N.A.", "CORPORATION", "INCORPORATED", "COMPANY", "LIMITED",
    "AKTIENGESELLSCHAFT", "SAB DE CV", "SA DE CV", "AS", "OY", "NA", "PT", "SPA", "BV",
};

// The one spelling of each legal form an edition writes: the listings' own.
const struct {
  std::string_view given;
  const char* written;
} legalspellings[] = {
    {"CORPORATION", "CORP"}, {"INCORPORATED", "INC"}, {"COMPANY", "CO"},
    {"L.P.", "LP"},          {"S.A.", "SA"},          {"N.V.", "NV"},
    {"S.P.A.", "SPA"},       {"P.L.C.", "PLC"},       {"L.L.C.", "LLC"},
    {"L.L.P.", "LLP"},       {"A.G.", "AG"},          {"S.E.", "SE"},
    {"B.V.", "BV"},          {"S.A.B.", "SAB"},       {"C.V.", "CV"},
    {"AKTIENGESELLSCHAFT", "AG"},
};

bool islegalform(const std::string& w) {
  for (std::string_view f : legalforms)
    if (w == f) return true;
  return false;
}

// The written spelling of a legal form as given (CORPORATION, L.P., N.V.,
// INC.), or null for another word.
const char* formspelling(const std::string& s) {
  // Only these spellings have full stops or are that long.
  if (s.size() < 7 && s.find('.') == std::string::npos) return nullptr;
  for (const auto& f : legalspellings)
    if (s == f.given || (s.size() == f.given.size() + 1 && s.back() == '.' &&
                         s.compare(0, f.given.size(), f.given) == 0))
      return f.written;
  return nullptr;
}

bool isformword(const std::string& s) {
  return islegalform(s) || formspelling(s) || s == "LIMITED" || s == "PARTNERSHIP" ||
         (s.size() >= 3 && s.back() == '.' && islegalform(s.substr(0, s.size() - 1)));
}

// Where the legal form at the end of the name begins: its last words, and
// never its first (CORPORATION BANK).  LIMITED, COMPANY and PARTNERS in the
// middle of a name are words: Blackrock Limited Duration Income Trust.
size_t formzone(const std::vector<std::string>& w) {
  size_t i = w.size();
  while (i > 1 && (isformword(w[i - 1]) ||
                   // S A, N V: a form written in single letters
                   (w[i - 1].size() == 1 && record::isletter(w[i - 1][0]) && i > 2 &&
                    w[i - 2].size() == 1 && islegalform(w[i - 2] + w[i - 1])) ||
                   (w[i - 1] == "DE" && i < w.size() && i > 2 &&
                    (w[i] == "CV" || w[i] == "C.V.")) ||
                   (w[i - 1].size() == 1 && i < w.size() && w[i].size() == 1 &&
                    islegalform(w[i - 1] + w[i]))))
    i--;
  // PARTNERSHIP alone, without LIMITED before it, is a word.
  if (i < w.size() && w[i] == "PARTNERSHIP") i++;
  return i;
}

// The company's part as the listings write it: without THE, its legal
// form short and without full stops, once (INC, CORP, CO, LTD, LP, SA; a
// full stop after a single letter stays: U.S., N.V.).  The first word
// stays as it is: CORPORATION BANK, LIMITED BRANDS INC.
void listingstyle(std::vector<std::string>& w) {
  std::vector<std::string> kept;
  for (std::string& s : w) {
    s.erase(std::remove(s.begin(), s.end(), '%'), s.end());
    if (!s.empty() && s != "(THE)") kept.push_back(s);
  }
  if (kept.size() > 1 && kept.front() == "THE") kept.erase(kept.begin());
  if (kept.size() > 1 && kept.back() == "THE") kept.pop_back();
  size_t zone = formzone(kept);
  std::vector<std::string> name(kept.begin(), kept.begin() + zone), form;
  for (size_t i = 1; i < name.size(); i++) {
    std::string& s = name[i];
    // A form written with full stops is one wherever it stands: N.V. "Royal
    // Philips"; a word (LIMITED, COMPANY) only at the end, or before the
    // place it is of: PUBLIC SERVICE COMPANY OF NEW MEXICO.
    bool of = i + 1 < name.size() && name[i + 1] == "OF";
    if (s.find('.') != std::string::npos || of)
      if (const char* written = formspelling(s)) s = written;
    if (of && s == "LIMITED") s = "LTD";
    size_t n = s.size();
    if (n >= 3 && s[n - 1] == '.' && isalnum(s[n - 2]) && isalnum(s[n - 3])) s.pop_back();
  }
  for (size_t i = zone; i < kept.size(); i++) {
    std::string s = kept[i];
    if (const char* written = formspelling(s)) s = written;
    size_t n = s.size();
    if (n >= 3 && s[n - 1] == '.' && isalnum(s[n - 2]) && isalnum(s[n - 3])) s.pop_back();
    if (s == "LIMITED" && i + 1 < kept.size() && kept[i + 1] == "PARTNERSHIP") {
      s = "LP";
      i++;
    } else if (s == "LIMITED") {
      s = "LTD";
    } else if (s.size() == 1 && i + 1 < kept.size() && kept[i + 1].size() == 1 &&
               islegalform(s + kept[i + 1])) {
      s += kept[++i];  // S A: SA
    }
    // S.A.B. de C.V. is one legal form: it stays whole or goes whole.
    if ((s == "SAB" || s == "SA") && i + 2 < kept.size() && kept[i + 1] == "DE" &&
        (kept[i + 2] == "CV" || kept[i + 2] == "C.V.")) {
      s += " DE CV";
      i += 2;
    }
    // One form once: L.P. Limited Partnership is LP.
    if (form.empty() || form.back() != s) form.push_back(s);
  }
  name.insert(name.end(), form.begin(), form.end());
  w = name;
}

// Bracketed words that qualify the name, (REIT), (Holding Company),
// (Delaware), (Name to be changed from ...), are no part of it, nor is a
// bracket the file leaves open; a class in brackets, (Class A), is read.
std::string dropbrackets(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    if (s[i] != '(') {
      out += s[i++];
      continue;
    }
    size_t close = s.find(')', i);
    std::string inside = s.substr(i + 1, close == std::string::npos ? close : close - i - 1);
    std::vector<std::string> w = wordsof(inside);
    out += w.size() == 2 && classat(w, 0) ? " " + inside + " " : " ";
    i = close == std::string::npos ? s.size() : close + 1;
  }
  return out;
}

// A name the file writes twice, BUNGE LTD BUNGE LTD, once; its legal form
// may be spelled another way the second time (CELANESE CORPORATION
// CELANESE CORP.).
void droprepeat(std::vector<std::string>& w) {
  size_t n = w.size() / 2;
  auto same = [](const std::string& a, const std::string& b) {
    if (a == b) return true;
    const char* x = formspelling(a);
    const char* y = formspelling(b);
    std::string sa = x ? x : a, sb = y ? y : b;
    if (sa.size() > 1 && sa.back() == '.') sa.pop_back();
    if (sb.size() > 1 && sb.back() == '.') sb.pop_back();
    return sa == sb;
  };
  if (n > 0 && w.size() % 2 == 0 && std::equal(w.begin(), w.begin() + n, w.begin() + n, same))
    w.resize(n);
}

// The listings' abbreviations of common words, used only where a name
// would not fit (INTL BUSINESS MACHINES, ARMSTRONG WORLD INDS, MINNESOTA
// MINING & MFG CO, ACM GOVT OPPORTUNITY FUND): the words and their short
// forms as KOLT and BRUV write them, and AGRIC as the stock tables write
// it.  The legal forms among them are written short always.
const struct {
  std::string_view word;
  const char* shortform;
} abbreviations[] = {
    {"ACQUISITION", "ACQ"},       {"ACQUISITIONS", "ACQ"},       {"AGRICULTURAL", "AGRIC"},
    {"AMERICAN", "AMER"},
    {"ASSOCIATES", "ASSOC"},      {"ASSOCIATION", "ASSN"},       {"PARTNERSHIP", "PSHP"},
    {"BANCORPORATION", "BANCORP"}, {"BROTHERS", "BROS"},
    {"CENTERS", "CTRS"},          {"CHEMICAL", "CHEM"},          {"CHEMICALS", "CHEM"},
    {"COMMUNICATIONS", "COMM"},   {"COMPANIES", "COS"},          {"COMPANY", "CO"},
    {"CONVERTIBLE", "CONV"},      {"CORPORATION", "CORP"},       {"DEVELOPMENT", "DEV"},
    {"ELECTRIC", "ELEC"},         {"ENTERPRISES", "ENTPR"},      {"ENTERTAINMENT", "ENTMT"},
    {"FINANCIAL", "FINL"},        {"GOVERNMENT", "GOVT"},        {"GROUP", "GRP"},
    {"HOLDING", "HLDG"},
    {"HOLDINGS", "HLDGS"},        {"INCORPORATED", "INC"},       {"INDUSTRIAL", "INDL"},
    {"INDUSTRIES", "INDS"},       {"INSURANCE", "INS"},          {"INTERNATIONAL", "INTL"},
    {"INVESTMENT", "INVT"},       {"INVESTMENTS", "INVTS"},      {"INVESTORS", "INVS"},
    {"LABORATORIES", "LABS"},     {"LIMITED", "LTD"},            {"MANAGEMENT", "MGMT"},
    {"MANUFACTURING", "MFG"},     {"MORTGAGE", "MTG"},           {"NATIONAL", "NATL"},
    {"PARTNERS", "PTNRS"},        {"PHARMACEUTICAL", "PHARM"},   {"PHARMACEUTICALS", "PHARM"},
    {"PRODUCTS", "PRODS"},        {"PROPERTIES", "PPTYS"},       {"RESOURCES", "RES"},
    {"SECURITIES", "SECS"},       {"SERVICE", "SVC"},            {"SERVICES", "SVCS"},
    {"SYSTEMS", "SYS"},           {"TECHNOLOGIES", "TECH"},      {"TECHNOLOGY", "TECH"},
    {"TELECOMMUNICATIONS", "TELECOM"}, {"TRUST", "TR"},
};

const char* shortform(const std::string& w) {
  for (const auto& a : abbreviations)
    if (w == a.word) return a.shortform;
  return nullptr;
}

bool isshortform(std::string_view w) {
  for (const auto& a : abbreviations)
    if (w == a.shortform) return true;
  return false;
}

// Words that say what kind of company or fund it is rather than which:
// the first to go where a name does not fit.
bool generic(std::string_view w) {
  return isoneof(w, {"GROUP", "GRP", "HOLDINGS", "HLDGS", "HOLDING", "HLDG", "TRUST", "TR",
                     "FUND", "FUNDS", "ETF", "ETFS", "INDEX", "PORTFOLIO", "COMPANY",
                     "COMPANIES", "COS", "SHARES", "PARTNERS", "PTNRS", "COMPANIA",
                     "COMPANHIA", "COMPAGNIE"});
}

// Whether the word at the end of a cut name is left hanging: a mark, and
// where words were cut off, a joining word (BANK OF), the first word of a
// place (PUBLIC SVC CO OF NEW) or a legal form's word in the middle.
bool hanging(const std::string& x, bool cutoff) {
  return !std::any_of(x.begin(), x.end(), isalnum) ||
         (cutoff && (isjoiningword(x) || placefirst(x) ||
                     // a word of the name that would read as its legal form:
                     // BLACKROCK LIMITED of Blackrock Limited Duration
                     isoneof(x, {"LIMITED", "COMPANY", "CORPORATION", "INCORPORATED"})));
}

// The words that fit in n characters, whole: a word cut short would read
// as another (INCOME as INC, CORPORATE as CORP, COMMERCE as CO), so it goes,
// and with it what was left hanging before it.  Only a first word longer
// than the room is cut, there being nothing else.
std::string cut(const std::vector<std::string>& w, size_t n) {
  std::string c;
  size_t fits = 0;
  for (const std::string& x : w) {
    if ((c.empty() ? 0 : c.size() + 1) + x.size() > n) break;
    c += (c.empty() ? "" : " ") + x;
    fits++;
  }
  if (c.empty() && !w.empty()) return w[0].substr(0, n);
  std::vector<std::string> kept = wordsof(c);
  for (bool cutoff = fits < w.size(); kept.size() > 1 && hanging(kept.back(), cutoff);
       cutoff = true)
    kept.pop_back();
  return joined(kept);
}

// What is left of word x cut to `left` characters, where it reads as the
// word: cut between two letters, keeping at least leastcut letters of the
// part it cuts (TECHN of NASDAQ-100-TECHNOLOGY; not LONG/S, nor 203 of a
// year), words joined by a slash only at a slash (INDUSTRIALS of
// INDUSTRIALS/PRODUCER), and no word of its own (a legal form, a short form of the table, a
// generic or joining word, a place's first word).  A legal form, a generic
// word or a short form (BANCORP) is never cut: it goes.  "" where it cannot
// be cut so.
std::string cutword(const std::string& x, size_t left) {
  if (left >= x.size() || left < leastcut || islegalform(x) || generic(x) || isshortform(x))
    return "";
  // Words joined by a slash are cut at a slash, never inside one of them:
  // the start of one reads as another word (PRODUCE of PRODUCER).
  if (x.find('/') != std::string::npos) {
    size_t slash = x.rfind('/', left);
    if (slash == std::string::npos || slash < leastcut) return "";
    left = slash;
  } else if (!record::isletter(x[left]) || !record::isletter(x[left - 1])) {
    return "";
  }
  size_t letters = 0;
  while (letters < left && record::isletter(x[left - 1 - letters])) letters++;
  if (letters < leastcut) return "";
  std::string c = x.substr(0, left);
  if (islegalform(c) || isshortform(c) || shortform(c) || generic(c) || isjoiningword(c) ||
      placefirst(c))
    return "";
  return c;
}

// The words that fit whole, from the first, and the next cut to fill the
// room where it is a word of the company's own (before `end`, where its
// legal form starts) that reads when cut (cutword): INTERACTIVE BROKER of
// INTERACTIVE BROKERS GRP INC.  Where none can be cut, as cut() makes it.
// `own` is how many of the words, whole or cut, are the company's own.
std::string filled(const std::vector<std::string>& w, size_t end, size_t room, size_t* own) {
  auto isown = [](const std::string& x) {
    return !generic(x) && !islegalform(x) && !hanging(x, true);
  };
  size_t length = 0, i = 0;
  for (; i < w.size() && (i ? length + 1 : 0) + w[i].size() <= room; i++)
    length += (i ? 1 : 0) + w[i].size();
  std::string c;
  if (i > 0 && i < end && length + 1 < room && isown(w[i]))
    c = cutword(w[i], room - length - 1);
  std::vector<std::string> kept;
  if (!c.empty()) {
    kept.assign(w.begin(), w.begin() + i);
    kept.push_back(c);
  } else {
    kept = wordsof(cut(w, room));
  }
  *own = 0;
  for (size_t k = 0; k < kept.size(); k++) *own += isown(kept[k]) || (k == i && !c.empty());
  return joined(kept);
}

// The words shortened as the listings shorten them, from the last towards
// the first and only until they fit in n characters (or all are short).  A
// word is never made a legal form: LIMITED in the middle of a name is no LTD.
void shorten(std::vector<std::string>& w, size_t n) {
  for (size_t i = w.size(); i-- > 0 && length(w) > n;) {
    const char* s = shortform(w[i]);
    if (s && !islegalform(s)) w[i] = s;
  }
}

}  // namespace

bool isgenericword(std::string_view w) { return generic(w); }

bool isplacefirst(std::string_view w) { return placefirst(w); }

bool islegalformword(const std::string& w) { return islegalform(w); }

size_t legalformstart(const std::vector<std::string>& w) { return formzone(w); }

size_t shortestlength(const std::vector<std::string>& w) {
  size_t n = 0;
  for (const std::string& x : w) {
    const char* s = shortform(x);
    n += (n ? 1 : 0) + (s && !islegalform(s) ? strlen(s) : x.size());
  }
  return n;
}

nameparts parsename(std::string_view utf8, bool filingtags) {
  nameparts p;
  std::string upper = toascii(utf8);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  p.blank = upper.find_first_not_of(" \t\r\n") == std::string::npos;
  dropfilingtags(upper, filingtags);
  // A percent sign stays for the time being: it tells a coupon.
  std::string mapped;
  mapped.reserve(upper.size());
  for (char c : upper) {
    if (record::isallowed(c) || c == '%') mapped += c;
    else if (!dropped(c)) mapped += ' ';
  }
  std::vector<std::string> w = wordsof(dropbrackets(mapped));
  splitgluedforms(w);
  splitslashedkinds(w);
  size_t lastfund = 0;
  for (size_t i = 0; i < w.size(); i++)
    if (isfundword(w[i])) lastfund = i;
  size_t start = securitystart(w, lastfund);
  readclass(w, start, p);
  size_t end = std::min(start, descriptionstart(w));
  // What the description says, Liberty SiriusXM of a tracking stock, may
  // tell apart records that would read the same (ownwords).
  p.detail.assign(w.begin() + end, w.end());
  w.resize(end);
  while (w.size() > 1 && isqualifier(w.back())) w.pop_back();
  // Once more in the listings' style: a repeat may spell its legal form
  // another way (CELANESE CORP CELANESE CORPORATION).
  droprepeat(w);
  listingstyle(w);
  droprepeat(w);
  p.company = w;
  return p;
}

std::string fitname(std::vector<std::string> w, const std::string& note) {
  size_t room = record::namewidth - note.size();
  shorten(w, room);
  std::string name = cut(w, room);
  if (name.empty()) return "";
  if (name.size() + 1 >= length(w)) return name + note;  // nothing of its own cut
  // Where the cut took a word of the company's own, the legal form and the
  // generic words go first, from the last, if the rest then fits whole:
  // ALLIED WORLD ASSURANCE of ... Company Holdings, AG.
  // The company's words end at its legal form: ROCHE HLDG AG Genussscheine.
  size_t end = formzone(w);
  for (size_t i = 1; i < end; i++)
    if (islegalform(w[i]) && !isoneof(w[i], {"CORPORATION", "INCORPORATED", "COMPANY", "LIMITED",
                                             "AKTIENGESELLSCHAFT", "AS", "NA", "PT", "SE", "AB",
                                             "OY"}))
      end = i;
  std::vector<std::string> rest(w.begin(), w.begin() + std::max<size_t>(1, end));
  for (size_t i = rest.size(); i-- > 1 && length(rest) > room;) {
    bool joins = (i + 1 < rest.size() && (isjoiningword(rest[i + 1]) || rest[i + 1] == "&")) ||
                 isjoiningword(rest[i - 1]) || rest[i - 1] == "&";
    if (generic(rest[i]) && !joins) rest.erase(rest.begin() + i);
  }
  size_t kept = 0;
  for (std::string prefix; kept < w.size() && prefix != name; kept++)
    prefix += (prefix.empty() ? "" : " ") + w[kept];
  bool lost = false;
  for (size_t i = kept; i < end; i++)
    lost = lost || (!generic(w[i]) && !hanging(w[i], true));
  if (lost && length(rest) > room) {
    // The rest does not fit whole: as many of the company's words as fit,
    // the last cut to fill the room where it still reads (INTERACTIVE
    // BROKER of ... BROKERS GRP INC), from the name as it stands, keeping
    // the generic words its neighbours keep (FIRST TR NASDAQ-100-TECHN
    // beside FIRST TR MID CAP CORE); from the rest only where the name
    // would keep no word of the company's own but its first (FIRST
    // INDUSTRIALS/PRODUCE, not FIRST TR).
    size_t fromname, fromrest;
    std::string whole = filled(w, end, room, &fromname);
    std::string short_ = filled(rest, rest.size(), room, &fromrest);
    return (fromname <= 1 && fromrest > fromname ? short_ : whole) + note;
  }
  // What is left of the rest ends as a cut does: never on a word that
  // needs the next (... B FOR of ... B FOR CO).
  while (rest.size() > 1 && hanging(rest.back(), true)) rest.pop_back();
  if (lost && length(rest) <= room) name = joined(rest);
  return name + note;
}

std::vector<std::string> ownwords(const std::vector<std::string>& w) {
  // Its own words come before it says the security: Series A Liberty
  // SiriusXM Common Stock, - Energy.  What follows is all of the security
  // (Shares of Beneficial Interest, Common Stock, $.01 Par Value).
  std::vector<std::string> own;
  for (size_t i = 0; i < w.size(); i++) {
    if (classat(w, i)) {
      i++;
      continue;
    }
    if (isqualifier(w[i]) || isnonvoting(w[i])) continue;
    kind k;
    if (isstockword(w[i]) || issecurityphrase(w, i) || isadrat(w, i) || isdebtat(w, i) ||
        w[i].find('%') != std::string::npos || kindat(w, i, &k) || weakkindat(w, i, &k) ||
        isfundword(w[i]))
      break;
    own.push_back(w[i]);
  }
  // The year a note is due tells it from the company's others.
  for (size_t i = 0; i + 1 < w.size(); i++)
    if (w[i] == "DUE" && isdebtat(w, i)) {
      for (size_t j = i + 1; j < w.size() && j <= i + 4; j++)
        if (w[j].size() == 4 && record::isdigit(w[j][0]) && record::isdigit(w[j][3]) &&
            (w[j].compare(0, 2, "19") == 0 || w[j].compare(0, 2, "20") == 0)) {
          own.push_back(w[j]);
          break;
        }
      break;
    }
  return own;
}

bool isjoiningword(std::string_view w) {
  return isoneof(w, {"OF", "THE", "AND", "FOR", "DE", "DU", "LA", "LE", "DA", "DI", "DES",
                     "DEL", "LES", "ET", "UND", "Y", "E", "DO", "DOS", "DAS", "EN", "VON",
                     "VAN", "DER", "DEN", "ZU", "TO", "IN", "ON", "AT", "BY", "WITH"});
}

std::string shortword(const std::string& w) {
  const char* s = shortform(w);
  return s ? s : w;
}

std::string recordname(std::string_view utf8, char classfromticker, bool filingtags) {
  nameparts p = parsename(utf8, filingtags);
  char cls = p.letter && !p.series ? p.letter : classfromticker;
  std::string note = cls ? std::string("  -CL ") + cls : p.nonvoting ? "  -NV" : "";
  return fitname(p.company, note);
}

}  // namespace import
