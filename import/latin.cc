// toascii with ICU's transliterators, as the native tools have it.

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>
#include <string>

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

}  // namespace

std::string toascii(std::string_view utf8) {
  if (allascii(utf8)) return std::string(utf8);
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

bool spelledincontext(std::string_view) { return false; }

}  // namespace import
