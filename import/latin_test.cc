// toascii gives ICU only the words of a Latin name that are past ASCII
// (latin.cc); these hold it to what ICU makes of the whole name, for every
// character of the Latin script and of those all scripts share, beside
// letters, digits, blanks, marks and itself.  Another ICU whose rules read
// further than a word would fail here, not in an edition.

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "import/names.h"

namespace {

// The whole name through ICU, as toascii read every name before.
std::string whole(const std::string& utf8) {
  static std::unique_ptr<icu::Transliterator> t = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        "Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return t;
  }();
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
  for (UChar mark : {u'\u00AE', u'\u00A9', u'\u2122'})
    s.findAndReplace(icu::UnicodeString(mark), icu::UnicodeString());
  t->transliterate(s);
  std::string out;
  s.toUTF8String(out);
  return out;
}

std::string utf8(UChar32 c) {
  std::string out;
  icu::UnicodeString(c).toUTF8String(out);
  return out;
}

}  // namespace

TEST(Latin, EveryLatinOrSharedCharacterAsIcuSpellsTheWholeName) {
  int tried = 0;
  for (UChar32 c = 0x80; c <= 0x10FFFF; c++) {
    if ((c >= 0xD800 && c < 0xE000) || u_charType(c) == U_UNASSIGNED) continue;
    UErrorCode status = U_ZERO_ERROR;
    UScriptCode script = uscript_getScript(c, &status);
    if (script != USCRIPT_LATIN && script != USCRIPT_COMMON && script != USCRIPT_INHERITED)
      continue;
    std::string x = utf8(c);
    // After and before a letter, a blank and a digit, after a letter's
    // mark, beside itself, first and last.
    std::string name = x + "Ab" + x + "c d" + x + " e\u0301" + x + x + " " + x + "E 9" + x + " " + x;
    ASSERT_EQ(whole(name), import::toascii(name)) << "U+" << std::hex << c;
    tried++;
  }
  EXPECT_GT(tried, 10000);
}

TEST(Latin, NamesOfEveryScriptAsIcuSpellsThemWhole) {
  for (const char* name :
       {"Société Générale de Aerospace Corp. - American Depositary Shares", "Zürich Capital Corp.",
        "Kraków Water Works plc - Common Stock", "Schloß Wachenheim AG", "ÆON Co., Ltd.",
        "e\u0301toile \u0301accent 9\u0301 Corp", "Lululemon Athletica Inc.® Common Stock",
        "Rio Tinto plc – ADR", "ПАО Сбербанк России", "Αλφα Bank Société", "東京電力ホールディングス Inc",
        "Tokyo 東京 Électrique", "삼성전자 Co., Ltd."})
    EXPECT_EQ(whole(name), import::toascii(name)) << name;
}
