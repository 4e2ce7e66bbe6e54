// ./dev edition end to end, in a copy of the source tree so that nothing is
// written into this one's listings/: a listing file imported, built, and the
// new program's session through a pipe; a re-import; the words and files it
// refuses.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/testing.h"
#include "import/testserver.h"

namespace fs = std::filesystem;

namespace {

const std::string testdata = TESTDATA;

class DevEdition : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string t = (fs::temp_directory_path() / "dev-edition-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(t.data()));
    tree = t;
    for (const auto& entry : fs::directory_iterator(SOURCE_DIR)) {
      std::string name = entry.path().filename();
      if (name.rfind("build", 0) == 0 || name[0] == '.') continue;
      fs::copy(entry.path(), tree / name, fs::copy_options::recursive);
    }
    // The machine is shared with other builds.
    setenv("CMAKE_BUILD_PARALLEL_LEVEL", "4", 1);
  }
  static void TearDownTestSuite() { fs::remove_all(tree); }

  // ./dev edition with the arguments, run from the fixtures' directory, so
  // that FILE is found where the user named it; its messages with its output.
  static runresult dev(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"sh", "-c", "cd \"$0\" && exec \"$@\" 2>&1", testdata,
                                     (tree / "dev").string(), "edition"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runpiped(argv, "");
  }

  static std::string edition(const std::string& word) {
    return readfile((tree / "listings" / (word + ".cc")).string());
  }

  static fs::path tree;
};

fs::path DevEdition::tree;

int exitstatus(const runresult& r) { return WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1; }

}  // namespace

TEST_F(DevEdition, ImportsBuildsAndTheProgramListsTheNewRecords) {
  runresult r = dev({"nowx", "other-symbols.txt", "--exchange", "N"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos,
            r.out.find("NOWX: 10 records; 5 rows not listed: 2 preferred or other symbols, "
                       "3 of other exchanges\nBuilt build/nowx"))
      << r.out;

  const std::string program = (tree / "build" / "nowx").string();
  runresult session = runpiped(program, "boeing\nbrk\n  \n");
  EXPECT_EQ(0, exitstatus(session));
  EXPECT_EQ(expectedbanner("NOWX") + expectedprompt +
                expectedtable({"BOEING CO (THE)          BA   "}) + expectedprompt +
                expectedtable({"BERKSHIRE HATHAWAY  -CL ABRK.A",
                               "BERKSHIRE HATHAWAY  -CL BBRK.B"}) +
                expectedprompt + expectedfarewell,
            session.out);

  // Imported again, without --exchange: the edition is replaced.
  r = dev({"NOWX", "other-symbols.txt"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("NOWX: 12 records;")) << r.out;
  EXPECT_EQ(expectedbanner("NOWX") + expectedprompt +
                expectedtable({"IMPERIAL OIL LTD         IMO  "}) + expectedprompt +
                expectedfarewell,
            runpiped(program, "imperial\n \n").out);

  // A failed import leaves the edition and its program as they were.
  std::string before = edition("NOWX");
  r = dev({"NOWX", "holdings.tsv", "--symbol-column", "Symbol"});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_NE(std::string::npos, r.out.find("no column \"Symbol\" (--symbol-column)")) << r.out;
  EXPECT_EQ(before, edition("NOWX"));
}

TEST_F(DevEdition, RefusesABadWordAndTheEditionsItComesWith) {
  const std::string kolt = edition("KOLT");
  struct refusal {
    std::vector<std::string> args;
    std::string message;
  };
  std::vector<refusal> cases = {
      {{"NOW", "symbols.txt"},
       "dev edition: \"NOW\" cannot be an edition's word: it must be four letters or digits "
       "(A-Z, 0-9), as banner line 4 has room for four\n"},
      {{"../KO", "symbols.txt"},
       "dev edition: \"../KO\" cannot be an edition's word: it must be four letters or digits "
       "(A-Z, 0-9), as banner line 4 has room for four\n"},
      {{"NÖWX", "symbols.txt"},
       "dev edition: \"NÖWX\" cannot be an edition's word: it must be four letters or digits "
       "(A-Z, 0-9), as banner line 4 has room for four\n"},
      {{"kolt", "symbols.txt"},
       "dev edition: KOLT is an edition the program comes with; to replace listings/KOLT.cc "
       "with FILE, give --replace\n"},
      {{"BRUV", "symbols.txt"},
       "dev edition: BRUV is an edition the program comes with; to replace listings/BRUV.cc "
       "with FILE, give --replace\n"},
  };
  const std::string usage =
      "usage: ./dev edition WORD FILE|--source NAME|--url URL [--replace] [options]\n";
  const std::vector<std::string> badusage[] = {
      {"NOWX"},
      {"NOWX", "--source", "listed", "--url", "http://127.0.0.1/symbols.txt"},
      {"NOWX", "symbols.txt", "--source", "listed"},
      {"NOWX", "--url"},
  };
  for (const auto& args : badusage)
    cases.push_back({args, usage});

  for (const auto& c : cases) {
    runresult r = dev(c.args);
    EXPECT_EQ(2, exitstatus(r)) << c.message;
    EXPECT_EQ(c.message, r.out);
  }
  EXPECT_EQ(kolt, edition("KOLT"));
  for (const char* word : {"NOW", "../KO"})
    EXPECT_FALSE(fs::exists(tree / "listings" / (std::string(word) + ".cc")));
}

// Today's listing from a web server: downloaded into build/downloads, named
// in the edition's opening comment, and taken again the same day.
TEST_F(DevEdition, DownloadsTheListingOfAURL) {
  for (const char* proxy : {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"}) unsetenv(proxy);
  unsetenv("TICKERLOOKUP_CONTACT");
  testserver server;
  const std::string symbols = readfile(testdata + "/other-symbols.txt");
  server.answer("/dir/other-symbols.txt",
                testserver::ok(symbols, "Last-Modified: Fri, 06 Dec 2024 18:32:00 GMT\r\n"));
  const std::string url = server.url("/dir/other-symbols.txt");
  runresult r = dev({"NOWD", "--url", url, "--contact", "x@example.org", "--exchange", "N"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("NOWD: 10 records; 5 rows not listed")) << r.out;
  EXPECT_EQ("tickerlookup-listing-fetch/1.0 (x@example.org)", server.lastagent());
  EXPECT_EQ(symbols, readfile((tree / "build/downloads/other-symbols-2024-12-06.txt").string()));
  std::string source = edition("NOWD");
  EXPECT_NE(std::string::npos, source.find("imported from other-symbols-2024-12-06.txt by\n"));
  EXPECT_NE(std::string::npos, source.find("// Downloaded from " + url + ", dated 2024-12-06.\n"));

  // The same day, the kept file is imported again without a download.
  r = dev({"NOWD", "--url=" + url, "--contact=x@example.org"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("NOWD: 12 records;")) << r.out;
  EXPECT_EQ(1, server.requests("/dir/other-symbols.txt"));

  // A failed download says what to do and leaves the edition as it was; a
  // download without a contact is refused as bad usage.
  source = edition("NOWD");
  const std::string gone = server.url("/gone.txt");
  r = dev({"NOWD", "--url", gone, "--contact", "x@example.org"});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_NE(std::string::npos,
            r.out.find("listing-fetch: cannot download " + gone +
                       ": the server answered HTTP 404 Not Found; download it yourself and run "
                       "./dev edition NOWD FILE\n"))
      << r.out;
  r = dev({"NOWD", "--url", gone});
  EXPECT_EQ(2, exitstatus(r));
  EXPECT_NE(std::string::npos, r.out.find("listing-fetch: no contact given")) << r.out;
  EXPECT_EQ(1, server.requests("/gone.txt"));
  EXPECT_EQ(source, edition("NOWD"));

  // A source by name, where there is no network (a network namespace of the
  // test's own, so that nothing leaves the machine).
  if (exitstatus(runpiped({"unshare", "-rn", "true"}, "")) != 0) {
    if (getenv("CI")) FAIL() << "unshare -rn cannot make a network namespace";
    GTEST_SKIP() << "unshare -rn cannot make a network namespace";
  }
  r = runpiped({"unshare", "-rn", "sh", "-c", "exec \"$@\" 2>&1", "sh", (tree / "dev").string(),
                "edition", "NOWD", "--source", "listed", "--contact", "x@example.org"},
               "");
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_NE(std::string::npos,
            r.out.find("listing-fetch: cannot download "
                       "https://www.nasdaqtrader.com/dynamic/SymDir/nasdaqlisted.txt: cannot "
                       "find the host www.nasdaqtrader.com (no network, or no such host); "
                       "download it yourself and run ./dev edition NOWD FILE\n"))
      << r.out;
  EXPECT_EQ(source, edition("NOWD"));
}
