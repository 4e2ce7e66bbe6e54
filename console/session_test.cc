// End-to-end: the built programs run on scripted input through a pipe, and
// everything they write is compared byte for byte.  Without a terminal on
// standard input, lines and keys are the bytes of the one input stream.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "console/testing.h"
#include "listings/listing.h"

namespace {

const std::string kolt = KOLT_PROGRAM;
const std::string bruv = BRUV_PROGRAM;

const std::string zenithrows[] = {
    "ZENITH ELECTRONICS CORP  ZE   ",
    "ZENITH LABORATORIES INC  ZEN  ",
    "ZENITH NATIONAL INSURANCEZNT  ",
};

// The table of the ZENITH query, ended after its first `rows` rows.
std::string zenith(int rows) {
  return expectedtable(std::vector<std::string>(zenithrows, zenithrows + rows));
}

// What a run writes: the banner, then a prompt before each table and one
// before the farewell.
std::string run(const std::string& exchange,
                std::initializer_list<std::string> tables) {
  std::string out = expectedbanner(exchange) + expectedprompt;
  for (const std::string& t : tables) out += t + expectedprompt;
  return out + expectedfarewell;
}

std::string wholelisting(const listing& l) {
  std::string t = expectedhead();
  for (int i = 0; i < l.count; i++) t += expectedrow(l.namentick[i]);
  return t + expectedfoot();
}

void expectrun(const std::string& program, const std::string& input,
               const std::string& want) {
  runresult r = runpiped(program, input);
  EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)
      << "status " << r.status;
  EXPECT_EQ(want, r.out);
}

}  // namespace

TEST(Session, EmptyLineSaysGoodByeAtOnce) {
  expectrun(kolt, "\n", run("KOLT", {}));
  expectrun(bruv, "\n", run("BRUV", {}));
}

TEST(Session, EndOfInputAtThePromptEndsLikeAnEmptyLine) {
  expectrun(kolt, "", run("KOLT", {}));
}

TEST(Session, AnyMixOfCaseFindsTheSameRows) {
  std::string want = run("KOLT", {zenith(3)});
  for (const char* query : {"zenith", "Zenith", "ZENITH", "zEnItH"})
    expectrun(kolt, std::string(query) + "\n   \n", want);
}

// A blank follows the last letter of every ticker shorter than five, so
// "AA " finds the tickers AA and SAA only, while "AA" finds names too.
TEST(Session, TrailingBlankNarrowsTheSearch) {
  const std::string aa = "ALUMINUM CO OF AMERICA   AA   ";
  const std::string saa = "SAATCHI & SAATCHI CO -ADRSAA  ";
  expectrun(kolt, "AA \nxx\n", run("KOLT", {expectedtable({aa, saa})}));
  expectrun(kolt, "aa\nxxxxxx\n",
            run("KOLT", {expectedtable({aa, "ANACOMP INC              AAC  ",
                                        "ALEXANDER & ALEXANDER SVCAAL  ",
                                        "AAR CORP                 AIR  ",
                                        "ROHM & HAAS CO           ROH  ", saa})}));
}

TEST(Session, EachEditionListsOnlyItsOwnRecords) {
  expectrun(bruv, "zenith\n\n", run("BRUV", {expectedtable({})}));
}

TEST(Session, QueryRunsAcrossTheNameIntoTheTicker) {
  expectrun(kolt, "insurancezNT\n \n",
            run("KOLT", {expectedtable({"ZENITH NATIONAL INSURANCEZNT  "})}));
}

TEST(Session, EscEndsTheListingAtTheFirstMatch) {
  expectrun(kolt, "zenith\n\x1b\n", run("KOLT", {zenith(1)}));
}

TEST(Session, EveryByteIsAKeyAndOnlyEscEndsTheListing) {
  // Enter, Ctrl-C, NUL, an arrow's bytes: each is one ordinary key here.
  expectrun(kolt, "zenith\n\n\x03A\n",
            run("KOLT", {zenith(3)}));
  expectrun(kolt, std::string("zenith\n\0x\xff\n", 11),
            run("KOLT", {zenith(3)}));
}

TEST(Session, LastRecordIsFoundAndWaitsForItsKey) {
  expectrun(kolt, "zro\nx\n",
            run("KOLT", {expectedtable({"ZERO CORP-DEL            ZRO  "})}));
  expectrun(bruv, "zdc\nx\n",
            run("BRUV", {expectedtable({"CROSBY (PHILIP) ASSOCIATEZDC  "})}));
}

TEST(Session, OneBlankListsTheWholeListing) {
  for (const listing* l : {&edition_KOLT, &edition_BRUV}) {
    std::string program = l == &edition_KOLT ? kolt : bruv;
    std::string keys(l->count, ' ');
    expectrun(program, " \n" + keys + "\n", run(l->exchange, {wholelisting(*l)}));
  }
}

TEST(Session, QueriesMatchUpToTheWholeRecordAndNoLonger) {
  const std::string record = "ZENITH NATIONAL INSURANCEZNT  ";
  expectrun(kolt, record + "\nx\n", run("KOLT", {expectedtable({record})}));
  expectrun(kolt, record + "X\n\n", run("KOLT", {expectedtable({})}));
  expectrun(kolt, record + record + "\n\n", run("KOLT", {expectedtable({})}));
}

TEST(Session, BytesAbove127AreNotUpperCased) {
  // 0xE9 is e with acute in code page 437; no record holds such a byte.
  expectrun(kolt, "z\xE9nith\n\xC9\x80\xFF\n\n",
            run("KOLT", {expectedtable({}), expectedtable({})}));
}

TEST(Session, AFreshListingFollowsAnEsc) {
  expectrun(kolt, "zenith\n\x1bzenith\nxxx\n", run("KOLT", {zenith(1), zenith(3)}));
}

TEST(Session, EndOfInputDuringAKeyWaitEndsTheListing) {
  expectrun(kolt, "zenith\n", run("KOLT", {zenith(1)}));
  // A last line without a line end is still a query.
  expectrun(kolt, "zenith", run("KOLT", {zenith(1)}));
}

TEST(Session, CarriageReturnLineEndsAreStripped) {
  expectrun(kolt, "zenith\r\nxxx\r\n",
            run("KOLT", {zenith(3)}));
}

TEST(Session, AMegabyteLineIsOneQueryAndLeavesTheNextAlone) {
  std::string huge(1 << 20, 'z');
  expectrun(kolt, huge + "\nzenith\nxxx\n\n",
            run("KOLT", {expectedtable({}),
                         zenith(3)}));
}
