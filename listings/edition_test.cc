// The facts of each edition's listing, asserted from the compiled-in table,
// so that an edit that breaks one fails with the figure it broke.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listings/listing.h"
#include "listings/record.h"
#include "testing/testing.h"

namespace {

std::string ticker(const std::string& record) {
  // A record shorter than 25 characters makes substr throw, so the input must be a full record.
  std::string t = record.substr(record::namewidth);
  // A five-character ticker has no fill blank, so find returns npos and the whole field is kept,
  // as with "SQA.A"; a full stop counts towards the length.
  return t.substr(0, t.find(' '));
}

std::vector<std::string> tickersof(const std::vector<std::string>& records) {
  std::vector<std::string> t;
  for (const std::string& r : records) t.push_back(ticker(r));
  return t;
}

// How many tickers have 1, 2, 3, 4 and 5 characters.
std::vector<int> tickerlengths(const listing& l) {
  std::vector<int> n(5);
  // An empty ticker would index far outside the five counts; this relies on the record rule that
  // no ticker field begins with a blank.
  for (int i = 0; i < l.count; i++) n[ticker(l.namentick[i]).size() - 1]++;
  return n;
}

// Names that fill all 25 characters, exactly 25 long or cut.
int fullnames(const listing& l) {
  int n = 0;
  for (int i = 0; i < l.count; i++)
    n += l.namentick[i][record::namewidth - 1] != ' ';
  return n;
}

// The comparison takes in the fill blanks, so the field must be given at its full five characters:
// "Y    " can match, "Y" cannot.
bool hasticker(const listing& l, const std::string& field) {
  for (int i = 0; i < l.count; i++)
    if (field == l.namentick[i] + record::namewidth) return true;
  return false;
}

using strings = std::vector<std::string>;

}  // namespace

class Kolt : public shippedlistingstest {};
class Bruv : public shippedlistingstest {};

TEST_F(Kolt, Counts) {
  EXPECT_EQ(1516, edition_KOLT.count);
  // The five counts add up to the 1516 records above, so a record added or dropped changes both
  // figures.
  EXPECT_EQ((std::vector<int>{20, 176, 1312, 6, 2}), tickerlengths(edition_KOLT));
  EXPECT_EQ(219, fullnames(edition_KOLT));
  std::vector<std::string> five;
  for (int i = 0; i < edition_KOLT.count; i++)
    if (ticker(edition_KOLT.namentick[i]).size() == 5) five.push_back(ticker(edition_KOLT.namentick[i]));
  EXPECT_EQ((strings{"FTR.B", "SQA.A"}), five);
}

TEST_F(Kolt, TellingRecords) {
  EXPECT_STREQ("ZERO CORP-DEL            ZRO  ", edition_KOLT.namentick[edition_KOLT.count - 1]);
  for (const char* r : {"ZENITH NATIONAL INSURANCEZNT  ", "SEQUA CORP  -CL A        SQA.A",
                        "MCORP                    M    "})
    EXPECT_EQ(strings{r}, recordscontaining(edition_KOLT, r));
  for (const char* t : {"Y    ", "Z    ", "ZE   "}) EXPECT_TRUE(hasticker(edition_KOLT, t)) << t;
}

TEST_F(Kolt, QueriesOfTheEdgeCases) {
  EXPECT_EQ(3u, recordscontaining(edition_KOLT, "ZENITH").size());
  // The blank in the query shuts out AAC and AAL, whose tickers go on after AA.
  EXPECT_EQ((strings{"AA", "SAA"}), tickersof(recordscontaining(edition_KOLT, "AA ")));
  strings aa = recordscontaining(edition_KOLT, "AA");
  // The matches come in table order, and stopping here on a mismatch keeps the subscripts below in
  // range.
  ASSERT_EQ((strings{"AA", "AAC", "AAL", "AIR", "ROH", "SAA"}), tickersof(aa));
  // AIR and ROH match by their names, AAR and HAAS, not by their tickers.
  EXPECT_EQ(0u, aa[3].find("AAR CORP "));
  EXPECT_EQ(0u, aa[4].find("ROHM & HAAS CO "));
  // This name fills its 25 characters, so no blank parts it from the ticker and a query can run
  // across both fields.
  EXPECT_EQ((strings{"ZNT"}), tickersof(recordscontaining(edition_KOLT, "INSURANCEZNT")));
  EXPECT_EQ(static_cast<size_t>(edition_KOLT.count), recordscontaining(edition_KOLT, " ").size());
}

TEST_F(Bruv, Counts) {
  EXPECT_EQ(779, edition_BRUV.count);
  EXPECT_EQ((std::vector<int>{2, 54, 668, 8, 47}), tickerlengths(edition_BRUV));
  EXPECT_EQ(128, fullnames(edition_BRUV));
}

TEST_F(Bruv, TellingRecords) {
  EXPECT_STREQ("AMERICAN MEDICAL BLDGS INA    ", edition_BRUV.namentick[0]);
  EXPECT_STREQ("CROSBY (PHILIP) ASSOCIATEZDC  ", edition_BRUV.namentick[edition_BRUV.count - 1]);
  // In the last of these the A before EJ.A is the name's 25th character; the ticker is EJ.A.
  for (const char* r : {"WATSCO INC  -CL B        WSO.B", "ODETICS INC  -CL B       O.B  ",
                        "EVEREST & JENNINGS  -CL AEJ.A "})
    EXPECT_EQ(strings{r}, recordscontaining(edition_BRUV, r));
  for (const char* t : {"BF.B ", "BFC  ", "MR   ", "MRI.A", "MRM  "})
    EXPECT_TRUE(hasticker(edition_BRUV, t)) << t;
}

TEST_F(Bruv, QueriesOfTheEdgeCases) {
  EXPECT_EQ(0u, recordscontaining(edition_BRUV, "ZENITH").size());
  EXPECT_EQ(static_cast<size_t>(edition_BRUV.count), recordscontaining(edition_BRUV, " ").size());
}
