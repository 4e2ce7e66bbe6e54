#include "import/names.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>

#include "listings/record.h"

namespace import {

namespace {

bool isascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool isalnum(char c) { return record::isletter(c) || record::isdigit(c); }

// Compared as views, length first: most words are none of them.
bool isoneof(std::string_view w, std::initializer_list<std::string_view> words) {
  for (std::string_view x : words)
    if (w == x) return true;
  return false;
}

// One transliterator for the whole import: making one reads ICU's rule
// tables, which costs far more than transliterating a name.
icu::Transliterator& tolatin() {
  static std::unique_ptr<icu::Transliterator> t = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        "Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status))
      throw std::runtime_error(std::string("ICU has no Any-Latin; Latin-ASCII transliterator: ") +
                               u_errorName(status));
    return t;
  }();
  return *t;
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

std::string joined(const std::vector<std::string>& w) {
  std::string s;
  for (const std::string& x : w) s += (s.empty() ? "" : " ") + x;
  return s;
}

bool isslash(char c) { return c == '/' || c == '\\'; }

// The regulator's file adds to a company's name the state or country it is
// incorporated in, or that it is a new registrant, between or after
// slashes: BANK OF AMERICA CORP /DE/, QUALCOMM INC/DE, US BANCORP \DE\,
// VERTEX PHARMACEUTICALS INC / MA, TOYOTA MOTOR CORP/.  They are taken off
// the end of the upper-case name, one after another.  A slash after a
// single letter is part of the name: NOVO NORDISK A/S.
void dropfilingtags(std::string& s) {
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
    while (i > 0 && s[i - 1] == ' ') i--;
    size_t slash;
    if (tag && i > 0 && isslash(s[i - 1])) slash = i - 1;
    else if (closed) slash = s.size() - 1;  // a slash on its own at the end
    else return;
    if (slash == 0) return;
    size_t word = s.find_last_of(' ', slash - 1);
    word = word == std::string::npos ? 0 : word + 1;
    if (s[slash - 1] != ' ' && slash - word < 2) return;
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
  return isoneof(w, {"ETF", "ETFS", "FUND", "FUNDS", "ETN", "ETNS"});
}

// Units of a partnership or a trust are its shares: Common Units,
// Depositary Units, Limited Partnership Units, Royalty Trust Units, Units
// of Beneficial Interest, Units representing limited partner interests.
bool isshareunit(const std::vector<std::string>& w, size_t i) {
  bool before = i > 0 && isoneof(w[i - 1], {"COMMON", "DEPOSITARY", "PARTNERSHIP", "PARTNER",
                                            "TRUST", "LP", "L.P.", "LLC"});
  bool after = i + 1 < w.size() && isoneof(w[i + 1], {"OF", "REPRESENTING"});
  return before || after;
}

// The kind that word i names: Preferred Stock, Warrants, Units, Rights,
// Notes, Debentures; and Unit or Units of a share.  False for other words.
bool kindat(const std::vector<std::string>& w, size_t i, kind* k) {
  const std::string& s = w[i];
  if (isoneof(s, {"PREFERRED", "PREFERENCE"})) *k = kind::preferred;
  else if (isoneof(s, {"WARRANT", "WARRANTS"})) *k = kind::warrant;
  else if (isoneof(s, {"UNIT", "UNITS"})) *k = isshareunit(w, i) ? kind::share : kind::unit;
  else if (isoneof(s, {"RIGHT", "RIGHTS"})) *k = kind::right;
  else if (isoneof(s, {"NOTES", "DEBENTURE", "DEBENTURES"})) *k = kind::note;
  else return false;
  return true;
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
    if (i > lastfund && (kindat(w, i, &k) || isdebtat(w, i))) return i;
  }
  return w.size();
}

// What the security words from `start` on say: the kind that the first
// word of a kind names, else a note where there is a coupon or maturity;
// the first class or series letter.
void readsecurity(const std::vector<std::string>& w, size_t start, size_t lastfund,
                  nameparts& p) {
  bool named = false, debt = false;
  for (size_t i = start; i < w.size(); i++) {
    kind k;
    if (!p.letter) p.letter = classat(w, i);
    if (isnonvoting(w[i])) p.nonvoting = true;
    if (i <= lastfund) continue;
    if (!named && kindat(w, i, &k)) p.what = k, named = true;
    debt = debt || isdebtat(w, i);
  }
  if (!named && debt) p.what = kind::note;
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
};

bool islegalform(const std::string& w) {
  for (std::string_view f : legalforms)
    if (w == f) return true;
  return false;
}

// The company's part as the listings write it: without THE, its legal
// forms short and without full stops (INC, CORP, CO, LTD; a full stop after
// a single letter stays: U.S., N.V.).  The first word stays as it is:
// CORPORATION BANK, LIMITED BRANDS INC.
void listingstyle(std::vector<std::string>& w) {
  std::vector<std::string> kept;
  for (std::string& s : w) {
    s.erase(std::remove(s.begin(), s.end(), '%'), s.end());
    if (!s.empty() && s != "(THE)") kept.push_back(s);
  }
  if (kept.size() > 1 && kept.front() == "THE") kept.erase(kept.begin());
  if (kept.size() > 1 && kept.back() == "THE") kept.pop_back();
  for (size_t i = 0; i < kept.size(); i++) {
    std::string& s = kept[i];
    size_t n = s.size();
    if (n >= 3 && s[n - 1] == '.' && isalnum(s[n - 2]) && isalnum(s[n - 3])) s.pop_back();
    if (i == 0) continue;
    if (s == "CORPORATION") s = "CORP";
    else if (s == "INCORPORATED") s = "INC";
    else if (s == "COMPANY") s = "CO";
    else if (s == "LIMITED" && !(i + 1 < kept.size() && kept[i + 1] == "PARTNERSHIP")) s = "LTD";
  }
  w = kept;
}

// The listings' abbreviations of common words, used only where a name
// would not fit (INTL BUSINESS MACHINES, ARMSTRONG WORLD INDS, MINNESOTA
// MINING & MFG CO): the words and their short forms as KOLT and BRUV write
// them.  The legal forms among them are written short always.
const struct {
  std::string_view word;
  const char* shortform;
} abbreviations[] = {
    {"ACQUISITION", "ACQ"},       {"ACQUISITIONS", "ACQ"},       {"AMERICAN", "AMER"},
    {"ASSOCIATES", "ASSOC"},      {"BANCORPORATION", "BANCORP"}, {"BROTHERS", "BROS"},
    {"CENTERS", "CTRS"},          {"CHEMICAL", "CHEM"},          {"CHEMICALS", "CHEM"},
    {"COMMUNICATIONS", "COMM"},   {"COMPANIES", "COS"},          {"COMPANY", "CO"},
    {"CONVERTIBLE", "CONV"},      {"CORPORATION", "CORP"},       {"DEVELOPMENT", "DEV"},
    {"ELECTRIC", "ELEC"},         {"ENTERPRISES", "ENTPR"},      {"ENTERTAINMENT", "ENTMT"},
    {"FINANCIAL", "FINL"},        {"GROUP", "GRP"},              {"HOLDING", "HLDG"},
    {"HOLDINGS", "HLDGS"},        {"INCORPORATED", "INC"},       {"INDUSTRIAL", "INDL"},
    {"INDUSTRIES", "INDS"},       {"INSURANCE", "INS"},          {"INTERNATIONAL", "INTL"},
    {"INVESTMENT", "INVT"},       {"INVESTMENTS", "INVTS"},      {"INVESTORS", "INVS"},
    {"LABORATORIES", "LABS"},     {"LIMITED", "LTD"},            {"MANAGEMENT", "MGMT"},
    {"MANUFACTURING", "MFG"},     {"MORTGAGE", "MTG"},           {"NATIONAL", "NATL"},
    {"PARTNERS", "PTNRS"},        {"PHARMACEUTICAL", "PHARM"},   {"PHARMACEUTICALS", "PHARM"},
    {"PRODUCTS", "PRODS"},        {"PROPERTIES", "PPTYS"},       {"RESOURCES", "RES"},
    {"SECURITIES", "SECS"},       {"SERVICE", "SVC"},            {"SERVICES", "SVCS"},
    {"SYSTEMS", "SYS"},           {"TECHNOLOGIES", "TECH"},      {"TECHNOLOGY", "TECH"},
    {"TELECOMMUNICATIONS", "TELECOM"},
};

const char* shortform(const std::string& w) {
  for (const auto& a : abbreviations)
    if (w == a.word) return a.shortform;
  return nullptr;
}

// The text cut to n characters, and a legal form that would be cut
// left out whole.
std::string cut(const std::string& s, size_t n) {
  std::string c = s;
  if (c.size() > n) {
    c.resize(n);
    if (n > 0 && s[n] != ' ' && s[n - 1] != ' ') {
      size_t start = c.rfind(' ');
      start = start == std::string::npos ? 0 : start + 1;
      size_t end = s.find(' ', start);
      if (start > 0 && islegalform(s.substr(start, end == std::string::npos ? end : end - start)))
        c.resize(start);
    }
  }
  return c.substr(0, c.find_last_not_of(' ') + 1);
}

}  // namespace

nameparts parsename(std::string_view utf8) {
  nameparts p;
  std::string upper = toascii(utf8);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  p.blank = upper.find_first_not_of(" \t\r\n") == std::string::npos;
  dropfilingtags(upper);
  // A percent sign stays for the time being: it tells a coupon.
  std::string mapped;
  for (char c : upper) {
    if (record::isallowed(c) || c == '%') mapped += c;
    else if (!dropped(c)) mapped += ' ';
  }
  std::vector<std::string> w = wordsof(mapped);
  size_t lastfund = 0;
  for (size_t i = 0; i < w.size(); i++)
    if (isfundword(w[i])) lastfund = i;
  size_t start = securitystart(w, lastfund);
  readsecurity(w, start, lastfund, p);
  w.resize(start);
  while (w.size() > 1 && isqualifier(w.back())) w.pop_back();
  listingstyle(w);
  p.company = w;
  return p;
}

std::string fitname(std::vector<std::string> w, const std::string& note) {
  size_t room = record::namewidth - note.size();
  for (size_t i = w.size(); i-- > 0 && joined(w).size() > room;) {
    const char* s = shortform(w[i]);
    if (s && !(i == 0 && islegalform(w[i]))) w[i] = s;
  }
  std::string name = cut(joined(w), room);
  return name.empty() ? "" : name + note;
}

std::string recordname(std::string_view utf8, char classfromticker) {
  nameparts p = parsename(utf8);
  char cls = p.letter ? p.letter : classfromticker;
  std::string note = cls ? std::string("  -CL ") + cls : p.nonvoting ? "  -NV" : "";
  return fitname(p.company, note);
}

std::string toascii(std::string_view utf8) {
  if (isascii(utf8)) return std::string(utf8);
  icu::UnicodeString s =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // The marks of trade marks are no part of a company's name.
  for (UChar mark : {u'\u00AE', u'\u00A9', u'\u2122'})
    s.findAndReplace(icu::UnicodeString(mark), icu::UnicodeString());
  tolatin().transliterate(s);
  std::string out;
  s.toUTF8String(out);
  return out;
}

}  // namespace import
