// toascii with ICU's transliterators, as the native tools have it.

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "import/latin.h"
#include "import/names.h"

namespace import {

namespace {

bool allascii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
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

// Whether every character is of the Latin script or of those every script
// shares (blanks, punctuation, digits, combining marks): text that
// "Any-Latin" leaves as it is.
bool latinonly(const icu::UnicodeString& s) {
  for (int32_t i = 0; i < s.length();) {
    UChar32 c = s.char32At(i);
    i += U16_LENGTH(c);
    if (c < 0x80) continue;
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(c, &status);
    if (U_FAILURE(status) ||
        (script != USCRIPT_LATIN && script != USCRIPT_COMMON && script != USCRIPT_INHERITED))
      return false;
  }
  return true;
}

// Where the words of the name with a character past ASCII begin and end:
// from the first such word to the last, blanks between words being ASCII
// blanks; none where the trade marks were all there was.
std::pair<int32_t, int32_t> beyondascii(const icu::UnicodeString& s) {
  int32_t first = 0, last = s.length();
  while (first < last && s[first] < 0x80) first++;
  if (first == last) return {first, last};
  while (last > first && s[last - 1] < 0x80) last--;
  while (first > 0 && s[first - 1] != u' ') first--;
  while (last < s.length() && s[last] != u' ') last++;
  return {first, last};
}

}  // namespace

std::string toascii(std::string_view utf8) {
  if (allascii(utf8)) return std::string(utf8);
  icu::UnicodeString s =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // The marks of trade marks are no part of a company's name.
  for (UChar mark : {u'\u00AE', u'\u00A9', u'\u2122'})
    s.findAndReplace(icu::UnicodeString(mark), icu::UnicodeString());
  // In a name of Latin letters (Société Générale, Zürich) a word is spelled
  // by its own characters alone: "Any-Latin" leaves it as it is, and
  // "Latin-ASCII" respells each character by itself, once it has dropped
  // the marks over a letter or digit.  So only the words past ASCII go
  // through ICU, whose time is a name's length, ASCII and all
  // (latin_test.cc holds ICU to this).  Another script's rules may read
  // the words around: such a name goes through whole.
  if (latinonly(s)) {
    auto [first, last] = beyondascii(s);
    tolatin().transliterate(s, first, last);
  } else {
    tolatin().transliterate(s);
  }
  std::string out;
  s.toUTF8String(out);
  return out;
}

bool spelledincontext(std::string_view) { return false; }

}  // namespace import
