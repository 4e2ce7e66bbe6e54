// BULK, an edition as large as a current exchange's, made the way a user
// makes one: a symbol directory of 12,000 records' rows (made up for the
// test, of real shape) imported by listing-import at build time and built.
// The program holds exactly the records the import makes of the file, and
// the POSIX and Windows programs list them all.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <map>
#include <string>
#include <vector>

#include "import/edition.h"
#include "import/names.h"
#include "import/report.h"
#include "listings/listing.h"
#include "listings/record.h"
#include "testing/bigfixture.h"
#include "testing/testing.h"

extern const listing edition_BULK;

namespace {

std::string wholelisting(const listing& l) {
  std::string t = expectedhead();
  for (int i = 0; i < l.count; i++) t += expectedrow(l.namentick[i]);
  return t + expectedfoot();
}

// The sessions of the size tests: the whole listing (one blank matches every
// record; a key after each row), the last record, a miss.
std::string sessions(const listing& l) {
  return " \n" + std::string(l.count, ' ') + l.namentick[l.count - 1] + "\n" + " " +
         "QQQQQ\n" + "\n";
}

std::string expectedsessions(const listing& l) {
  return expectedbanner("BULK") + expectedprompt + wholelisting(l) + expectedprompt +
         expectedtable({l.namentick[l.count - 1]}) + expectedprompt + expectedtable({}) +
         expectedprompt + expectedfarewell;
}

}  // namespace

TEST(Bulk, TheEditionHoldsTheImportOfTheWholeFile) {
  import::bigfixture f = import::makebigfixture(12000);
  import::readoptions o;
  o.file = "bulk-symbols.txt";
  import::edition e = import::importlisting(f.pipe, o);
  EXPECT_EQ("12,000 records; " + std::to_string(f.preferred + f.testissues + f.repeated) +
                " rows not listed: " + std::to_string(f.preferred) +
                " preferred issues, " + std::to_string(f.testissues) +
                " test issues,\n  " + std::to_string(f.repeated) + " repeated tickers",
            import::summary(e));
  ASSERT_EQ(12000, edition_BULK.count);
  ASSERT_EQ(e.records.size(), 12000u);
  int differ = 0;
  for (int i = 0; i < edition_BULK.count; i++)
    if (e.records[i] != edition_BULK.namentick[i] && differ++ < 5)
      ADD_FAILURE() << "record " << i + 1 << ": " << edition_BULK.namentick[i];
  EXPECT_EQ(0, differ);

  // The JSON of the same rows makes the same records.
  o.file = "bulk-tickers.json";
  EXPECT_EQ(e.records, import::importlisting(f.json, o).records);
}

TEST(Bulk, ThePosixProgramListsEveryRecord) {
  runresult r = runpiped(BULK_PROGRAM, sessions(edition_BULK));
  EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0);
  EXPECT_EQ(expectedsessions(edition_BULK), r.out);
}

#ifdef BULK_PORT
TEST(Bulk, TheWindowsProgramListsEveryRecord) {
  if (skipwithout("wine")) GTEST_SKIP() << "wine is not installed";
  usewine(WINEPREFIX_DIR);
  runresult r = runpiped(std::vector<std::string>{"wine", BULK_PORT}, sessions(edition_BULK));
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(expectedsessions(edition_BULK), withoutcr(r.out));
}
#endif

// Over the whole file: every record's words are its name's, in the name's
// order (a record told apart too; the last may be the start of one where it
// fills the room), and a record told apart reads as no other record.
TEST(Bulk, NamesKeepTheFilesOrderAndOneToldApartReadsAsNoOther) {
  import::bigfixture f = import::makebigfixture(12000);
  import::readoptions o;
  import::edition e = import::importlisting(f.pipe, o);
  std::map<std::string, std::vector<const import::reviewrow*>> byname;
  for (const import::reviewrow& r : e.review)
    if (!r.recordname.empty()) byname[r.recordname].push_back(&r);
  int faults = 0;
  for (const auto& [name, rows] : byname)
    for (const import::reviewrow* r : rows) {
      import::nameparts p = import::parsename(r->name);
      std::vector<std::string> words = p.company;
      for (const std::string& w : import::ownwords(p.detail)) words.push_back(w);
      size_t at = 0;
      std::string field = name.substr(0, name.find("  "));
      bool fills = name.size() == record::namewidth;
      for (size_t i = 0; i < field.size();) {
        size_t end = std::min(field.find(' ', i), field.size());
        std::string w = field.substr(i, end - i);
        auto startof = [&](const std::string& x) {
          return fills && end == field.size() && w.size() >= import::leastcut &&
                 x.size() > w.size() && x.compare(0, w.size(), w) == 0;
        };
        while (at < words.size() && w != words[at] && w != import::shortword(words[at]) &&
               !startof(words[at]))
          at++;
        if (at++ == words.size() && faults++ < 5) ADD_FAILURE() << r->name << ": " << name;
        i = end + 1;
      }
      if (r->namerule.find("Told apart") != std::string::npos)
        for (const import::reviewrow* other : rows) {
          import::nameparts q = import::parsename(other->name);
          std::vector<std::string> theirs = q.company;
          for (const std::string& w : import::ownwords(q.detail)) theirs.push_back(w);
          if (theirs != words && faults++ < 5)
            ADD_FAILURE() << r->name << " reads as " << other->name << ": " << name;
        }
    }
  EXPECT_EQ(0, faults);
}
