/*
 * Tests the record rules from both sides: the records of both editions must pass them, and made-up
 * bad records must each fail with the text of the right rule. Order is judged between neighbours,
 * so the checks hand over a table and an index, not a lone record. A last test compares the two
 * editions with each other, which no rule on a single table can do.
 */
#include "listings/listing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "listings/record.h"

namespace {

// Drops the fill blanks at the end. For a field of blanks alone, npos + 1 wraps to 0 and the name
// is empty.
std::string name(const char* record) {
  std::string n(record, record::namewidth);
  return n.substr(0, n.find_last_not_of(' ') + 1);
}

std::string ticker(const char* record) {
  std::string t(record + record::namewidth);
  return t.substr(0, t.find(' '));
}

}  // namespace

// A fault found here names the edition, the record and the rule it breaks.
TEST(Listing, EveryRecordKeepsTheRules) {
  // The if relies on the value for a sound record, record::kept, being zero. Records are numbered
  // from 1 in the message, one more than the index.
  for (const listing* l : {&edition_KOLT, &edition_BRUV})
    for (int i = 0; i < l->count; i++)
      if (record::rule r = record::faultat(l->namentick, i))
        ADD_FAILURE() << l->exchange << " record " << i + 1 << " \""
                      << l->namentick[i] << "\" " << record::ruletext(r);
}

TEST(Listing, RulesCatchBadRecords) {
  struct {
    // Empty when the rule concerns the record alone; otherwise the record that stands before it in
    // the table.
    const char* prev;
    const char* record;
    const char* rule;
  } cases[] = {
      {"", "ZERO CORP-DEL            ZRO ", "is not 30 characters long"},
      {"", "ZERO CORP-DEL            ZRO   ", "is not 30 characters long"},
      {"", "Zero corp-del            ZRO  ",
       "has a character other than blank & ' ( ) - . / 0-9 A-Z"},
      {"", "ZERO CORP-DEL\t           ZRO  ",
       "has a character other than blank & ' ( ) - . / 0-9 A-Z"},
      {"", " ZERO CORP-DEL           ZRO  ", "begins with a blank"},
      {"", "ZERO CORP-DEL             ZRO ",
       "has a ticker field that begins with a blank"},
      {"", "ZERO CORP-DEL            Z RO ",
       "has a ticker that is not letters and full stops filled with blanks"},
      {"", "ZERO CORP-DEL            ZR0  ",
       "has a ticker that is not letters and full stops filled with blanks"},
      {"ZENITH ELECTRONICS CORP  ZE   ", "ZERO CORP-DEL            ZE   ",
       "repeats the ticker of the record before it"},
      {"ZERO CORP-DEL            ZRO  ", "ZENITH ELECTRONICS CORP  ZE   ",
       "has a ticker that sorts before the record before it"},
      {"MR                       MRI.A", "MR                       MR   ",
       "has a ticker that sorts before the record before it"},
  };
  for (const auto& c : cases) {
    const char* table[] = {c.prev, c.record};
    // With no previous record the table starts at the record itself and index 0 is checked, so no
    // neighbour is compared; otherwise the record is at index 1, after prev.
    const char* const* recs = c.prev[0] ? table : table + 1;
    record::rule r = record::faultat(recs, c.prev[0] ? 1 : 0);
    EXPECT_STREQ(c.rule, record::ruletext(r)) << '"' << c.record << '"';
  }
}

// The ticker field is compared with its blanks, and a blank sorts before a full stop and a full
// stop before the letters. So "BF.B " comes before "BFC  ", and "Z    " before "ZE   ".
TEST(Listing, OrderTakesTheFillBlanksIntoAccount) {
  const char* ordered[] = {
      "BROWN-FORMAN INC  -CL B  BF.B ", "BFC FINANCIAL CORP       BFC  ",
      "ALLEGHANY CORP           Y    ", "WOOLWORTH (F.W.) CO      Z    ",
      "ZENITH ELECTRONICS CORP  ZE   "};
  for (int i = 0; i < 5; i++)
    EXPECT_EQ(record::kept, record::faultat(ordered, i)) << ordered[i];
}

// A company is listed on one exchange only, so the editions share no ticker
// and no company name.
TEST(Listing, EditionsShareNoTickerAndNoCompany) {
  // Both maps lead from a key to the whole KOLT record, so that a clash can show the two records
  // side by side.
  std::map<std::string, std::string> tickers, names;
  for (int i = 0; i < edition_KOLT.count; i++) {
    tickers[ticker(edition_KOLT.namentick[i])] = edition_KOLT.namentick[i];
    names[name(edition_KOLT.namentick[i])] = edition_KOLT.namentick[i];
  }
  for (int i = 0; i < edition_BRUV.count; i++) {
    const char* r = edition_BRUV.namentick[i];
    // count looks a key up without adding it. The lookup with [] in the message runs only when the
    // check fails, and the key is then present.
    EXPECT_EQ(0u, tickers.count(ticker(r)))
        << "BRUV \"" << r << "\" and edition_KOLT \"" << tickers[ticker(r)] << '"';
    EXPECT_EQ(0u, names.count(name(r)))
        << "BRUV \"" << r << "\" and edition_KOLT \"" << names[name(r)] << '"';
  }
}
