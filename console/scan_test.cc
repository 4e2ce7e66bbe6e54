#include "console/scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/records.h"
#include "listings/listing.h"
#include "listings/record.h"

namespace {

// Each way of scanning this machine has, in turn; the fastest again after.
template <typename Test>
void eachway(Test test) {
  for (int k = 0; const char* name = usescan(k); k++) {
    SCOPED_TRACE(name);
    test();
  }
  usescan(0);
}

struct scancase {
  const char* what;
  std::vector<std::string> records;
  std::string query;
  int from;
  int want;  // records.size() for none
};

const std::string zenithelec = "ZENITH ELECTRONICS CORP  ZE   ";
const std::string zenithlabs = "ZENITH LABORATORIES INC  ZEN  ";
const std::string zenithnat = "ZENITH NATIONAL INSURANCEZNT  ";
const std::string zurn = "ZURN INDUSTRIES INC      ZRN  ";
const std::string fruehauf = "FRUEHAUF CORP  -CL B     FTR.B";

const scancase cases[] = {
    {"at a record's start", {zurn, zenithlabs}, "ZENITH", 0, 1},
    {"at the very end", {zenithelec, zenithnat}, "ZNT  ", 0, 1},
    {"across name and ticker", {zenithelec, zenithnat}, "INSURANCEZNT", 0, 1},
    {"run past a record's end", {zenithelec, zenithlabs}, "ZE   ZENITH", 0, 2},
    {"run past a record's end, then within one", {zenithelec, zenithlabs}, "  ZEN", 0, 1},
    {"run past a record's end into the last", {zenithelec, zenithlabs, zurn}, "N  ZURN", 0, 3},
    {"a later record than from", {zenithlabs, zurn, zenithnat}, "ZENITH", 1, 2},
    {"from at the match", {zurn, zenithnat}, "ZENITH", 1, 1},
    {"one byte", {zenithelec, zurn}, "U", 0, 1},
    {"one byte at the very end", {zurn, fruehauf}, "B", 0, 1},
    {"a run at the very end", {zenithnat, fruehauf}, "TR.B", 0, 1},
    {"thirty bytes", {zenithlabs, zenithnat}, zenithnat, 0, 1},
    {"thirty bytes, one off", {zenithlabs, zenithnat}, zenithnat.substr(1) + "Z", 0, 2},
    {"thirty-one bytes", {zenithnat, zenithnat}, zenithnat + " ", 0, 2},
    {"blank query", {zurn, zenithnat}, "", 1, 1},
    {"blank query at the end", {zurn, zenithnat}, "", 2, 2},
    {"a miss", {zurn, zenithelec, zenithlabs}, "QQQQQ", 0, 3},
};

// Records that hold none of the cases' queries but the blank one, put ahead
// of a case's own to move its records through every place of a step.
const std::string filler = "ACME ELECTRIC CORP       ACE  ";

}  // namespace

// Every case at every alignment of the records in memory (up to 32 bytes,
// a step of AVX2), after 0 to 40 other records.
TEST(Scan, FindsTheNextRecordThatHoldsTheQuery) {
  eachway([] {
    for (const scancase& c : cases) {
      for (int lead = 0; lead <= 40; lead++) {
        std::string text;
        for (int i = 0; i < lead; i++) text += filler;
        for (const std::string& r : c.records) text += r;
        const int count = lead + static_cast<int>(c.records.size());
        for (int align = 0; align < 32; align++) {
          std::string room(align, '#');
          room += text;
          const int got = nextpacked(room.data() + align, count, lead + c.from, c.query.data(),
                                     static_cast<int>(c.query.size()));
          ASSERT_EQ(lead + c.want, got)
              << c.what << ", " << lead << " records ahead, aligned " << align;
        }
      }
    }
  });
}

// A listing is searched from any record on, also past its last.
TEST(Scan, NextMatchSearchesTheListing) {
  const char* const records[] = {zenithelec.c_str(), zenithlabs.c_str(), zurn.c_str(),
                                 zenithnat.c_str()};
  const listing l = {"TEST", records, 4};
  std::vector<int> found;
  for (int i = nextmatch(l, 0, "ZEN", 3); i < l.count; i = nextmatch(l, i + 1, "ZEN", 3))
    found.push_back(i);
  EXPECT_EQ((std::vector<int>{0, 1, 3}), found);
  EXPECT_EQ(4, nextmatch(l, 4, "", 0));
  EXPECT_EQ(4, nextmatch(l, 9, "ZEN", 3));
  EXPECT_EQ(2, nextmatch(l, 0, "ZURN", 4));
}

// Over a whole listing each way finds what a plain search of each record
// finds: queries of every length from every tenth record, and the same
// lengths across each record's end into the next (of which only a run a
// record holds as well may count).
TEST(Scan, EachWayAgreesWithAPlainSearchOverAListing) {
  const listing& l = edition_BRUV;
  std::string text;
  for (int i = 0; i < l.count; i++) text += l.namentick[i];
  auto plain = [&](int from, const std::string& q) {
    for (int i = from; i < l.count; i++)
      if (std::string(l.namentick[i]).find(q) != std::string::npos) return i;
    return l.count;
  };
  eachway([&] {
    for (int r = 0; r + 1 < l.count; r += 10) {
      for (int n = 1; n <= record::width; n++) {
        for (int start : {0, record::width - n, record::width - n / 2}) {
          const std::string q = text.substr(static_cast<size_t>(r) * record::width + start, n);
          ASSERT_EQ(plain(0, q), nextpacked(text.data(), l.count, 0, q.data(), n))
              << '"' << q << '"';
          ASSERT_EQ(plain(r + 1, q), nextpacked(text.data(), l.count, r + 1, q.data(), n))
              << '"' << q << '"';
        }
      }
    }
  });
}
