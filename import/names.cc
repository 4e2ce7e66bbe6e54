#include "import/names.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "listings/record.h"

namespace import {

namespace {

bool isascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool isalnum(char c) { return record::isletter(c) || record::isdigit(c); }

icu::Transliterator& latinascii() {
  static std::unique_ptr<icu::Transliterator> t = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status))
      throw std::runtime_error(std::string("ICU has no Latin-ASCII transliterator: ") +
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

// The words that symbol files add to a company's name to say which of its
// securities a row is; a name is cut where the first of them begins.
const std::initializer_list<std::initializer_list<const char*>> securitywords = {
    {"COMMON", "STOCK"},     {"COMMON", "SHARES"},      {"COMMON", "SHARE"},
    {"COMMON", "UNITS"},     {"ORDINARY", "SHARES"},    {"ORDINARY", "SHARE"},
    {"CAPITAL", "STOCK"},    {"AMERICAN", "DEPOSITARY"}, {"AMERICAN", "DEPOSITORY"},
    {"DEPOSITARY", "SHARES"}, {"DEPOSITARY", "SHARE"},  {"DEPOSITARY", "RECEIPTS"},
    {"NEW", "YORK", "REGISTRY"}, {"REGISTERED", "SHARES"}, {"VOTING", "SHARES"},
    {"SHARES", "OF", "BENEFICIAL", "INTEREST"}, {"ADS"}, {"ADSS"}, {"ADR"}, {"ADRS"},
};

// Words that qualify the security, left at the end once its words are cut
// off: NEW COMMON STOCK, SUBORDINATE VOTING SHARES, SPONSORED ADR.
bool isqualifier(const std::string& w) {
  for (const char* q : {"NEW", "VOTING", "NON-VOTING", "SUBORDINATE", "SPONSORED",
                        "UNSPONSORED"})
    if (w == q) return true;
  for (char c : w)
    if (isalnum(c)) return false;
  return true;  // a dash, ampersand or full stop left over
}

bool startsat(const std::vector<std::string>& w, size_t i,
              std::initializer_list<const char*> phrase) {
  if (i + phrase.size() > w.size()) return false;
  for (const char* p : phrase)
    if (w[i++] != p) return false;
  return true;
}

// Cuts the security words off the name's words, and the qualifiers and share
// class before them; returns the class letter, or 0.  The first word always
// stays: a company may be called "ADS".
char cutsecurity(std::vector<std::string>& w) {
  for (size_t i = 1; i < w.size(); i++) {
    bool found = false;
    for (auto phrase : securitywords) found = found || startsat(w, i, phrase);
    if (found) {
      w.resize(i);
      break;
    }
  }
  char cls = 0;
  for (;;) {
    size_t n = w.size();
    if (n >= 3 && !cls && w[n - 1].size() == 1 && record::isletter(w[n - 1][0]) &&
        (w[n - 2] == "CLASS" || w[n - 2] == "CL" || w[n - 2] == "-CL")) {
      cls = w[n - 1][0];
      w.resize(n - 2);
    } else if (n >= 2 && isqualifier(w[n - 1])) {
      w.pop_back();
    } else {
      return cls;
    }
  }
}

// The listings write the legal forms short and without full stops: INC,
// CORP, CO, LTD.  A full stop after a single letter stays (U.S., N.V.).
void listingstyle(std::vector<std::string>& w) {
  for (size_t i = 0; i < w.size(); i++) {
    std::string& s = w[i];
    size_t n = s.size();
    if (n >= 3 && s[n - 1] == '.' && isalnum(s[n - 2]) && isalnum(s[n - 3])) s.pop_back();
    if (i == 0) continue;  // CORPORATION BANK stays as it is
    if (s == "CORPORATION") s = "CORP";
    else if (s == "INCORPORATED") s = "INC";
    else if (s == "COMPANY") s = "CO";
    else if (s == "LIMITED") s = "LTD";
  }
}

std::string joined(const std::vector<std::string>& w) {
  std::string s;
  for (const std::string& x : w) s += (s.empty() ? "" : " ") + x;
  return s;
}

std::string cut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s.substr(0, s.find_last_not_of(' ') + 1);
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

std::string recordticker(std::string_view given, tickerfault* fault) {
  size_t first = given.find_first_not_of(' ');
  size_t last = given.find_last_not_of(' ');
  std::string t;
  if (first != std::string_view::npos) t = given.substr(first, last - first + 1);
  for (char& c : t) {
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (c == '-' || c == '/' || c == ' ') c = '.';
  }
  *fault = tickerfault::none;
  bool letters = !t.empty() && t.front() != '.' && t.back() != '.';
  for (size_t i = 0; i < t.size(); i++)
    letters = letters && (record::isletter(t[i]) || (t[i] == '.' && t[i - 1] != '.'));
  if (t.empty()) *fault = tickerfault::empty;
  else if (!letters) *fault = tickerfault::badcharacter;
  else if (t.size() > record::tickerwidth) *fault = tickerfault::toolong;
  return t;
}

char tickerclass(const std::string& ticker) {
  size_t n = ticker.size();
  return n >= 3 && ticker[n - 2] == '.' ? ticker[n - 1] : 0;
}

std::string toascii(std::string_view utf8) {
  if (isascii(utf8)) return std::string(utf8);
  icu::UnicodeString s =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // The marks of trade marks are no part of a company's name.
  for (UChar mark : {u'\u00AE', u'\u00A9', u'\u2122'}) s.findAndReplace(icu::UnicodeString(mark), icu::UnicodeString());
  latinascii().transliterate(s);
  std::string out;
  s.toUTF8String(out);
  return out;
}

std::string recordname(std::string_view utf8, char classfromticker) {
  std::string upper;
  for (char c : toascii(utf8)) {
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (record::isallowed(c)) upper += c;
    else if (!dropped(c)) upper += ' ';
  }
  std::vector<std::string> w = wordsof(upper);
  char cls = cutsecurity(w);
  listingstyle(w);
  if (!cls) cls = classfromticker;
  if (w.empty()) return "";
  if (!cls) return cut(joined(w), record::namewidth);
  // Room for the note, so that the classes of one company stay apart.
  std::string note = std::string("  -CL ") + cls;
  return cut(joined(w), record::namewidth - note.size()) + note;
}

}  // namespace import
