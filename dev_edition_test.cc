// ./dev edition end to end, in a copy of the source tree so that nothing is
// written into this one's listings/: a listing file imported, built, and the
// new program's session through a pipe; a re-import; --replace; the words
// and files it refuses, its usage and exit statuses, and a failed build
// that leaves listings/ as it was.  Then the words that could clash with a
// name the build uses, all built at once in a tree of their own.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testing/testing.h"
#include "testing/testserver.h"
#include "tickerlookup_version.h"
#ifdef DOS_PROGRAMS_BUILT
#include "testing/dosbox.h"
#endif

namespace fs = std::filesystem;

namespace {

const std::string testdata = TESTDATA;

// The names in a folder.
std::set<std::string> names(const fs::path& dir) {
  std::set<std::string> n;
  for (const auto& entry : fs::directory_iterator(dir)) n.insert(entry.path().filename());
  return n;
}

// What a program of symbols.txt's records shows for "apple".
std::string applesession(const std::string& word) {
  return expectedbanner(word) + expectedprompt +
         expectedtable({"APPLE INC                AAPL "}) + expectedprompt + expectedfarewell;
}

class DevEdition : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    tree = copytree(SOURCE_DIR);
    ASSERT_FALSE(tree.empty());
    // The machine is shared with other builds.
    setenv("CMAKE_BUILD_PARALLEL_LEVEL", "4", 1);
  }
  static void TearDownTestSuite() { fs::remove_all(tree); }

  // ./dev with the arguments, run from the fixtures' directory, so that
  // FILE is found where the user named it, with `path` ahead of the PATH;
  // its messages with its output.
  static runresult dev(const std::vector<std::string>& args, const std::string& path = "") {
    std::vector<std::string> argv = {"sh", "-c",
                                     "cd \"$0\" && PATH=$1$PATH && shift && exec \"$@\" 2>&1",
                                     testdata, path.empty() ? "" : path + ":",
                                     (tree / "dev").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return runpiped(argv, "");
  }

  static std::string edition(const std::string& word) {
    return readfile((tree / "listings" / (word + ".cc")).string());
  }
  static std::string program(const std::string& name) {
    return (tree / "build" / "bin" / name).string();
  }
  // The version the tree's packages would have, as its build configured it.
  static std::string packageversion() {
    std::string config = readfile((tree / "build" / "CPackConfig.cmake").string());
    const std::string field = "\nset(CPACK_PACKAGE_VERSION \"";
    size_t at = config.find(field);
    if (at == std::string::npos) return "";
    at += field.size();
    return config.substr(at, config.find('"', at) - at);
  }
  // Whether dpkg installs version a over b.
  static bool newerversion(const std::string& a, const std::string& b) {
    return runpiped({"dpkg", "--compare-versions", a, "gt", b}, "").status == 0;
  }
  // The review of an edition's rows, in a folder of its own.
  static std::string reviewfile(const std::string& program) {
    return (tree / "build" / "reviews" / (program + "-review.tsv")).string();
  }

  // Whether the copied tree's own build (the default preset that ./dev
  // uses, whatever preset built this test) has an option on.
  static bool treeoption(const std::string& option) {
    std::string cache = readfile((tree / "build" / "CMakeCache.txt").string());
    return cache.find("\n" + option + ":BOOL=ON\n") != std::string::npos;
  }

  static fs::path tree;
};

fs::path DevEdition::tree;

}  // namespace

TEST_F(DevEdition, ImportsBuildsAndTheProgramListsTheNewRecords) {
  runresult r = dev({"edition", "nowx", "other-symbols.txt", "--exchange", "N",
                     "--origin-date", "2026-12-31"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  // The package of an imported edition has its listing's date in its
  // version, which dpkg takes for newer than the plain package's.
  const std::string dated = packageversion();
  EXPECT_EQ(TICKERLOOKUP_VERSION "+20261231", dated);
  EXPECT_TRUE(newerversion(dated, TICKERLOOKUP_VERSION));
  // Every program the build makes of it, and nothing else.
  const bool windows = treeoption("WINDOWS"), dos = treeoption("DOS");
  std::string built = "Built build/bin/nowx";
  if (windows) built += ", build/windows/nowx.exe";
  // The web page, where the tree has the page's npm packages to build it.
  const bool web = fs::exists(tree / "console/web/node_modules/@xterm/xterm/lib/xterm.js");
  if (web) built += ", build/web/nowx/";
  if (dos) built += ", build/NOWX.COM";
  EXPECT_NE(std::string::npos,
            r.out.find("NOWX: 10 records; 5 rows not listed: 1 preferred issue, 1 unit, "
                       "3 of other exchanges\n"
                       "What became of each row: build/reviews/nowx-review.tsv.\n" +
                       built + ".\n"))
      << r.out;
  // The review, not among the programs: its header and every row of the file.
  std::string review = readfile(reviewfile("nowx"));
  EXPECT_EQ(0u, review.find("where\tticker\tname\trecord name\trecord ticker\tnot listed\t"
                            "rule\tname rule\n"))
      << review;
  EXPECT_NE(std::string::npos, review.find("line 4\tBA\tBoeing Company (The) Common Stock\t"
                                           "BOEING CO\tBA\t\t"))
      << review;
  EXPECT_EQ(16, std::count(review.begin(), review.end(), '\n')) << review;
  EXPECT_TRUE(!windows || fs::exists(tree / "build" / "windows" / "nowx.exe"));
  EXPECT_TRUE(!dos || fs::exists(tree / "build" / "NOWX.COM"));
  EXPECT_TRUE(!web || fs::exists(tree / "build" / "web" / "nowx" / "index.html"));

  runresult session = runpiped(program("nowx"), "boeing\nbrk\n  \n");
  EXPECT_EQ(0, exitstatus(session));
  EXPECT_EQ(expectedbanner("NOWX") + expectedprompt +
                expectedtable({"BOEING CO                BA   "}) + expectedprompt +
                expectedtable({"BERKSHIRE HATHAWAY  -CL ABRK.A",
                               "BERKSHIRE HATHAWAY  -CL BBRK.B"}) +
                expectedprompt + expectedfarewell,
            session.out);
  // Its man page scripts a session of its own records, which its program
  // runs as the page says.
  pagesession example = manpagesession(readfile((tree / "build/man/nowx.1").string()));
  ASSERT_NE("", example.command);
  EXPECT_FALSE(example.records.empty());
  session = runpiped({"sh", "-c", "PATH=$0:$PATH && " + example.command,
                      (tree / "build" / "bin").string()},
                     "");
  EXPECT_EQ(expectedbanner("NOWX") + expectedprompt + expectedtable(example.records) +
                expectedprompt + expectedfarewell,
            session.out)
      << example.command;

  // Imported again, without --exchange: the edition is replaced.  The
  // program of its earlier build on the PATH is no clash.  A review the
  // user names, here as --review=FILE, is theirs: written there, and the
  // one in build/reviews/ left as it was.
  const std::string named = (tree / "named-review.tsv").string();
  r = dev({"edition", "NOWX", "other-symbols.txt", "--review=" + named, "--origin-date",
           "2027-01-04"},
          (tree / "build" / "bin").string());
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  // A newer listing's package installs over the older one's.
  EXPECT_EQ(TICKERLOOKUP_VERSION "+20270104", packageversion());
  EXPECT_TRUE(newerversion(packageversion(), dated));
  EXPECT_NE(std::string::npos, r.out.find("NOWX: 12 records;")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("\nWhat became of each row: " + named + ".\n"))
      << r.out;
  const std::string header = review.substr(0, review.find('\n') + 1);
  EXPECT_EQ(0u, readfile(named).find(header)) << header;
  EXPECT_EQ(review, readfile(reviewfile("nowx")));
  EXPECT_EQ(expectedbanner("NOWX") + expectedprompt +
                expectedtable({"IMPERIAL OIL LTD         IMO  "}) + expectedprompt +
                expectedfarewell,
            runpiped(program("nowx"), "imperial\n \n").out);

  // A failed import leaves the edition and its program as they were, and
  // says nothing of putting back what it never touched.
  std::string before = edition("NOWX");
  r = dev({"edition", "NOWX", "holdings.tsv", "--symbol-column", "Symbol"});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_NE(std::string::npos, r.out.find("no column \"Symbol\" (--symbol-column)")) << r.out;
  EXPECT_EQ(std::string::npos, r.out.find("dev edition: listings/")) << r.out;
  EXPECT_EQ(before, edition("NOWX"));

  // --replace, wherever it stands, is ./dev edition's own: the import never
  // sees it.
  r = dev({"edition", "kolt", "--replace", "symbols.txt"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("KOLT: 12 records;")) << r.out;
  EXPECT_EQ(applesession("KOLT"), runpiped(program("kolt"), "apple\n\n").out);

  // The tests of KOLT's own records then fail at the start with a message
  // that says so, and none dies of a signal; BRUV's pass.
  const std::string build = (tree / "build").string();
  r = runpiped({"sh", "-c", "cmake --build \"$0\" --target unit_tests session_tests 2>&1", build},
               "");
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  const std::string replaced =
      "The KOLT listing was replaced: listings/KOLT.cc has 12 records, \"APPLE INC";
  struct {
    std::string program, filter;
    int status;
  } runs[] = {
      {"unit_tests", "Kolt.*", 1},
      {"unit_tests", "Bruv.*", 0},
      {"session_tests", "Session.*:Terminal.*", 1},
  };
  for (const auto& run : runs) {
    r = runpiped({"sh", "-c", "\"$0\" --gtest_filter=\"$1\" 2>&1", build + "/" + run.program,
                  run.filter},
                 "");
    EXPECT_EQ(run.status, exitstatus(r)) << run.filter << ": " << r.out;
    EXPECT_EQ(run.status != 0, r.out.find(replaced) != std::string::npos)
        << run.filter << ": " << r.out;
  }
}

// Usage, help and the failures that leave listings/ as it was, in one tree
// and its one build of listing-import.
TEST_F(DevEdition, UsageHelpAndFailuresLeaveTheTreeAsItWas) {
  const std::string usage =
      "usage: ./dev edition WORD FILE|--source NAME|--url URL [--replace] [options]\n"
      "(./dev edition --help lists the import options and the sources)\n";
  struct {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> says;  // each in its output
  } cases[] = {
      {{"edition", "--help"}, 0, {"./dev edition WORD FILE", "--symbol-column HEADER"}},
      {{"edition", "NOWX", "--help"}, 0, {"./dev edition WORD FILE", "--exchange CODE"}},
      {{"edition", "NOWX", "symbols.txt", "-h"}, 0, {"--skipped FILE"}},
      {{"edition", "NOWX", "--source", "listed", "--help"}, 0, {"build/listing-fetch --help"}},
      {{"help"}, 0, {"./dev run [WORD]", "./dev edition WORD FILE", "--format FORMAT"}},
      {{"edition", "NOWX"}, 2, {usage}},
      {{"edition", "NOWX", "symbols.txt", "--bogus"}, 2,
       {"The following argument was not expected: --bogus"}},
      // The import's options that ./dev edition gives itself.
      {{"edition", "NOWX", "symbols.txt", "-o", "x.cc"}, 2,
       {"dev edition: -o is ./dev edition's own option (it writes listings/NOWX.cc); "
        "leave it out\n"}},
      {{"edition", "NOWX", "symbols.txt", "--word=ABCD"}, 2,
       {"dev edition: --word is ./dev edition's own option (WORD, NOWX, names the edition); "
        "leave it out\n"}},
      {{"edition", "NOWX", "no-such-file.txt"}, 1, {"no-such-file.txt"}},
      {{"edition", "NOWX", "holdings.tsv", "--symbol-column", "Symbol"}, 1,
       {"no column \"Symbol\""}},
  };
  const std::set<std::string> listings = names(tree / "listings");
  for (const auto& c : cases) {
    runresult r = dev(c.args);
    EXPECT_EQ(c.status, exitstatus(r)) << c.args[1] << ": " << r.out;
    for (const std::string& s : c.says) EXPECT_NE(std::string::npos, r.out.find(s)) << r.out;
    EXPECT_EQ(listings, names(tree / "listings")) << c.args[1];
    EXPECT_FALSE(fs::exists(program("nowx"))) << c.args[1];
  }

  // A build that fails (its program's file cannot be written) takes a new
  // edition back out, and puts a re-imported one back as it was; its
  // review likewise.
  const fs::path build = tree / "build";
  fs::create_directories(build / "edition_ABCD");
  runresult r = dev({"edition", "ABCD", "symbols.txt"});
  EXPECT_EQ(1, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("dev edition: the build of ABCD failed")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("dev edition: listings/ABCD.cc is taken out again\n"))
      << r.out;
  EXPECT_EQ(listings, names(tree / "listings"));
  EXPECT_FALSE(fs::exists(reviewfile("abcd")));

  ASSERT_EQ(0, exitstatus(dev({"edition", "NOWX", "symbols.txt"})));
  const std::string nowx = edition("NOWX"), review = readfile(reviewfile("nowx"));
  fs::remove(build / "edition_NOWX");
  fs::create_directories(build / "edition_NOWX");
  r = dev({"edition", "NOWX", "other-symbols.txt"});
  EXPECT_EQ(1, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("dev edition: listings/NOWX.cc is as it was before\n"))
      << r.out;
  EXPECT_EQ(nowx, edition("NOWX"));
  EXPECT_EQ(review, readfile(reviewfile("nowx")));

  // The build is configured without the failed edition and builds.
  EXPECT_EQ(std::string::npos,
            runpiped({"ninja", "-C", build.string(), "-t", "targets", "all"}, "")
                .out.find("edition_ABCD"));
  fs::remove(build / "edition_NOWX");
  r = runpiped({"sh", "-c", "cmake --build \"$0\" --target program_NOWX 2>&1", build.string()},
               "");
  EXPECT_EQ(0, exitstatus(r)) << r.out;

  // SIGTERM while the new edition builds (to the whole job, as a terminal or
  // a service manager sends it) puts the earlier one back.
  const std::string out = (tree / "term.out").string();
  pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    execlp("sh", "sh", "-c",
           "cd \"$0\" && exec \"$1\" edition NOWX other-symbols.txt >\"$2\" 2>&1",
           testdata.c_str(), (tree / "dev").c_str(), out.c_str(), nullptr);
    _exit(127);
  }
  setpgid(job, job);
  // Until the import has written the new edition: the build follows.
  for (int i = 0; i < 6000 && edition("NOWX") == nowx; i++) usleep(20000);
  EXPECT_NE(nowx, edition("NOWX"));
  kill(-job, SIGTERM);
  int status = 0;
  waitpid(job, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143) << status << readfile(out);
  EXPECT_NE(std::string::npos,
            readfile(out).find("dev edition: listings/NOWX.cc is as it was before\n"))
      << readfile(out);
  EXPECT_EQ(nowx, edition("NOWX"));

  // ./dev run shows the errors of a build that fails, and starts nothing.
  const std::string texts = (tree / "console" / "texts.cc").string();
  const std::string before = readfile(texts);
  writefile(texts, before + "no_such_type broken;\n");
  r = dev({"run"});
  writefile(texts, before);
  EXPECT_EQ(1, exitstatus(r)) << r.out;
  const std::string line = std::to_string(std::count(before.begin(), before.end(), '\n') + 1);
  EXPECT_NE(std::string::npos, r.out.find("texts.cc:" + line + ":1: error: ")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("no_such_type")) << r.out;
}

TEST_F(DevEdition, RefusesABadWordAndTheEditionsItComesWith) {
  const std::string kolt = edition("KOLT");
  // A program of the user's own on the PATH.
  const fs::path mine = tree / "mine";
  fs::create_directories(mine);
  writefile((mine / "qqzz").string(), "#!/bin/sh\n");
  fs::permissions(mine / "qqzz", fs::perms::owner_all);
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
      // Names of programs the system has: CMake's own target name test, and
      // programs of Debian packages.
      {{"TEST", "symbols.txt"},
       "dev edition: TEST cannot be an edition's word: its program test would clash with "
       "/usr/bin/test of the Debian package coreutils\n"},
      {{"sort", "symbols.txt"},
       "dev edition: SORT cannot be an edition's word: its program sort would clash with "
       "/usr/bin/sort of the Debian package coreutils\n"},
      {{"Qqzz", "symbols.txt"},
       "dev edition: QQZZ cannot be an edition's word: its program qqzz would clash with " +
           (mine / "qqzz").string() + " on the PATH\n"},
  };
  const std::string usage =
      "usage: ./dev edition WORD FILE|--source NAME|--url URL [--replace] [options]\n"
      "(./dev edition --help lists the import options and the sources)\n";
  const std::vector<std::string> badusage[] = {
      {},
      {"NOWX"},
      {"NOWX", "--source", "listed", "--url", "http://127.0.0.1/symbols.txt"},
      {"NOWX", "symbols.txt", "--source", "listed"},
      {"NOWX", "--url"},
  };
  for (const auto& args : badusage)
    cases.push_back({args, usage});

  const std::set<std::string> listings = names(tree / "listings");
  for (const auto& c : cases) {
    std::vector<std::string> args = {"edition"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    runresult r = dev(args, mine.string());
    EXPECT_EQ(2, exitstatus(r)) << c.message;
    EXPECT_EQ(c.message, r.out);
  }
  EXPECT_EQ(kolt, edition("KOLT"));
  EXPECT_EQ(listings, names(tree / "listings"));
  EXPECT_FALSE(fs::exists(tree / "build"));

  // ./dev run takes an edition's word in any case, and names the editions
  // when there is none of that word (those of this tree, which may have
  // some of the user's); an unknown command is bad usage.
  std::string words;
  for (const std::string& name : listings)
    if (name.size() == 7 && name.substr(4) == ".cc" &&
        name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == 4)
      words += (words.empty() ? "" : ", ") + name.substr(0, 4);
  struct {
    std::vector<std::string> args;
    std::string message;
  } runs[] = {
      {{"run", "seca"},
       "dev run: there is no edition \"seca\"; the editions are " + words +
           " (./dev edition makes another)\n"},
      {{"run", "../KOLT"},
       "dev run: there is no edition \"../KOLT\"; the editions are " + words +
           " (./dev edition makes another)\n"},
      {{"run", "kolt", "bruv"}, "usage: ./dev run [WORD]\n"},
  };
  for (const auto& c : runs) {
    runresult r = dev(c.args);
    EXPECT_EQ(2, exitstatus(r)) << c.message;
    EXPECT_EQ(c.message, r.out);
  }
  runresult r = dev({"bogus"});
  EXPECT_EQ(2, exitstatus(r));
  EXPECT_EQ(0u, r.out.find("./dev: unknown command bogus\n"
                           "Set-up, build and test in one command each")) << r.out;
  EXPECT_FALSE(fs::exists(tree / "build"));
}

// No word takes a name the build has for something else, whatever the word:
// each of these, names that the build uses or used for a target, a file or
// a library (CMake's help target, the DOS helper KEYS.COM, the test
// editions T12K and BULK, the L50K fixture, the util library that the tests
// link, main.cc's objects, Ninja's deps tool, the word of the import's
// fuzzing target) and digits alone, becomes an edition of its own beside
// them in one build, and each program runs as its own.  The same build
// shows the DOS programs' size limit at exactly its figure: with
// DOS_EXE_MEMORY set to hold 12,000 records, FULL and the test edition T12K
// of 12,000 are .EXE programs, and OVER of 12,001 is left out with one line
// while the rest builds.
TEST(EditionWords, EveryWordBuildsAndRunsBesideTheNamesOfTheBuild) {
  const fs::path tree = copytree(SOURCE_DIR);
  ASSERT_FALSE(tree.empty());
  // Removed however the test ends.
  struct removal {
    const fs::path& tree;
    ~removal() { fs::remove_all(tree); }
  } removal{tree};
  const fs::path build = tree / "build";
  const std::vector<std::string> words = {"HELP", "KEYS", "T12K", "BULK", "DEPS",
                                          "1234", "L50K", "UTIL", "MAIN", "FUZZ"};
  for (const std::string& w : words) {
    runresult r = runpiped({IMPORT_PROGRAM, testdata + "/symbols.txt", "-o",
                            (tree / "listings" / (w + ".cc")).string(), "--word", w},
                           "");
    ASSERT_EQ(0, exitstatus(r)) << w;
  }
  const int limit = 12000;
  for (auto [word, records] : {std::pair{"FULL", limit}, std::pair{"OVER", limit + 1}}) {
    runresult r = runpiped({SYNTHETIC_LISTING, word, std::to_string(records),
                            (tree / "listings" / (std::string(word) + ".cc")).string()},
                           "");
    ASSERT_EQ(0, exitstatus(r)) << word;
  }
  // Programs of an earlier, smaller listing of FULL and OVER.
  fs::create_directories(build);
  for (const char* stale : {"FULL.COM", "OVER.COM", "OVER.EXE"})
    writefile((build / stale).string(), "stale");

  const std::string memory = std::to_string(16384 + 30 * limit);
  runresult configured = runpiped(
      {"sh", "-c", "cmake -S \"$0\" -B \"$1\" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo " +
                       std::string("-DDOS=") + (DOS_ON ? "ON" : "OFF") +
                       " -DWINDOWS=" + (WINDOWS_ON ? "ON" : "OFF") +
                       " -DDOS_EXE_MEMORY=" + memory + " 2>&1",
       tree.string(), build.string()},
      "");
  ASSERT_EQ(0, exitstatus(configured)) << configured.out;
  if (DOS_ON) {
    for (const char* stale : {"FULL.COM", "OVER.COM", "OVER.EXE"})
      EXPECT_FALSE(fs::exists(build / stale)) << stale;
  }

  std::string targets;
  for (const std::string& w : words) {
    targets += " program_" + w;
    if (DOS_ON) targets += " dos_" + w;
    if (WINDOWS_ON) targets += " windows_" + w;
  }
  if (DOS_ON) {
    const std::string line = "-- DOS: OVER left out: its 12001 records are more than the "
                             "12000 an .EXE holds in " + memory + " bytes\n";
    EXPECT_NE(std::string::npos, configured.out.find(line)) << configured.out;
    EXPECT_EQ(configured.out.find("OVER"), configured.out.rfind("OVER")) << configured.out;
    EXPECT_NE(std::string::npos, configured.out.find("-- DOS: FULL.EXE (12000 records)\n"));
    targets += " dos_FULL test_dos_T12K dos_helper_keys dos_helper_lowmem";
  }
  runresult built = runpiped(
      {"sh", "-c", "CMAKE_BUILD_PARALLEL_LEVEL=4 cmake --build \"$0\" --target" + targets + " 2>&1",
       build.string()},
      "");
  ASSERT_EQ(0, exitstatus(built)) << built.out;

  for (const std::string& w : words) {
    std::string name = w;
    for (char& c : name) c = static_cast<char>(tolower(c));
    runresult r = runpiped((build / "bin" / name).string(), "apple\n\n");
    EXPECT_EQ(0, exitstatus(r)) << w;
    EXPECT_EQ(applesession(w), r.out) << w;
    EXPECT_TRUE(!WINDOWS_ON || fs::exists(build / "windows" / (name + ".exe"))) << w;
  }
#ifdef DOS_PROGRAMS_BUILT
  // The helpers are the ones every build makes, beside the edition KEYS.
  EXPECT_EQ(readfile(DOS_BUILD_DIR "/keys.com"), readfile((build / "dos" / "keys.com").string()));
  EXPECT_TRUE(fs::exists(build / "FULL.EXE"));
  EXPECT_TRUE(fs::exists(build / "test-editions" / "T12K.EXE"));
  EXPECT_FALSE(fs::exists(build / "OVER.EXE"));
  EXPECT_FALSE(fs::exists(build / "OVER.COM"));
  if (!skipwithout("dosbox")) {
    for (const std::string& w : words) {
      std::vector<dosresult> r = runindosbox((build / (w + ".COM")).string(), {{"apple\n\n", {}, 0}});
      ASSERT_EQ(1u, r.size());
      EXPECT_FALSE(r[0].failed) << w;
      EXPECT_EQ(applesession(w), withoutcr(r[0].out)) << w;
    }
  }
#endif
}

// The files kept under build/downloads of that name, wherever they are.
std::vector<std::string> downloaded(const fs::path& tree, const std::string& name) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(tree / "build" / "downloads", ec))
    if (e.path().filename() == name) found.push_back(e.path().string());
  return found;
}

// Today's listing from a web server: downloaded into build/downloads, named
// in the edition's opening comment, and taken again the same day for the
// same URL only; no secret of a URL in the edition, and the advice after a
// failure with the user's own options.
TEST_F(DevEdition, DownloadsTheListingOfAURL) {
  for (const char* proxy : {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"}) unsetenv(proxy);
  for (const char* v : {"TICKERLOOKUP_CONTACT", "CURL_CA_BUNDLE", "SSL_CERT_FILE"}) unsetenv(v);
  testserver server;
  const std::string symbols = readfile(testdata + "/other-symbols.txt");
  server.answer("/dir/other-symbols.txt",
                testserver::ok(symbols, "Last-Modified: Fri, 06 Dec 2024 18:32:00 GMT\r\n"));
  const std::string url = server.url("/dir/other-symbols.txt");
  runresult r =
      dev({"edition", "NOWD", "--url", url, "--contact", "x@example.org", "--exchange", "N"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("NOWD: 10 records; 5 rows not listed")) << r.out;
  EXPECT_EQ("tickerlookup-listing-fetch/" TICKERLOOKUP_VERSION " (x@example.org)", server.lastagent());
  std::vector<std::string> kept = downloaded(tree, "other-symbols-2024-12-06.txt");
  ASSERT_EQ(1u, kept.size());
  EXPECT_EQ(symbols, readfile(kept[0]));
  std::string source = edition("NOWD");
  EXPECT_NE(std::string::npos, source.find("imported from other-symbols-2024-12-06.txt by\n"));
  EXPECT_NE(std::string::npos, source.find("// Downloaded from " + url + ", dated 2024-12-06.\n"));

  // The same day, the kept file is imported again without a download.
  r = dev({"edition", "NOWD", "--url=" + url});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("NOWD: 12 records;")) << r.out;
  EXPECT_EQ(1, server.requests("/dir/other-symbols.txt"));

  // Another URL of the same file name is downloaded, and its edition made
  // of its own file; a query's values are in no record of it, and a user
  // name and password are refused.
  server.answer("/b/other-symbols.txt?token=abc123",
                testserver::ok(readfile(testdata + "/symbols.txt")));
  r = dev({"edition", "NOWD", "--url", server.url("/b/other-symbols.txt?token=abc123")});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  source = edition("NOWD");
  EXPECT_NE(std::string::npos, source.find("\"APPLE INC")) << source;
  EXPECT_NE(std::string::npos,
            source.find("// Downloaded from " + server.url("/b/other-symbols.txt?token=...")))
      << source;
  EXPECT_EQ(std::string::npos, (source + r.out).find("abc123")) << source << r.out;
  r = dev({"edition", "NOWD", "--url",
           "http://me:s3cret@127.0.0.1:" + std::to_string(server.port()) + "/x.csv"});
  EXPECT_EQ(2, exitstatus(r));
  EXPECT_EQ(std::string::npos, r.out.find("s3cret")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("with a user name or password is refused")) << r.out;
  EXPECT_EQ(source, edition("NOWD"));

  // A failed download says what to do, with the user's own options, and
  // leaves the edition as it was; a source of the regulator's without a
  // contact is refused as bad usage.
  const std::string gone = server.url("/gone.txt");
  r = dev({"edition", "NOWD", "--url", gone, "--exchange", "N", "--name-column", "Security Name"});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_NE(std::string::npos,
            r.out.find("listing-fetch: cannot download " + gone +
                       ": the server answered HTTP 404 Not Found; download it yourself and run "
                       "./dev edition NOWD FILE --exchange N --name-column 'Security Name'\n"))
      << r.out;
  EXPECT_EQ(std::string::npos, r.out.find("dev edition: listings/")) << r.out;
  // --cacert goes to the download, a FILE named where the user is.
  const std::string https = "https://127.0.0.1:" + std::to_string(server.port()) + "/x.txt";
  r = dev({"edition", "NOWD", "--url", https, "--cacert", "no-such.pem"});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_NE(std::string::npos,
            r.out.find("listing-fetch: cannot download " + https +
                       ": cannot read the certificates to trust, " + testdata + "/no-such.pem"))
      << r.out;
  r = dev({"edition", "NOWD", "--source", "tickers"});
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

// A --securities value that names a public source is its file, downloaded
// as --source's is: today's kept file taken again, a contact asked where
// the source asks for one, and a failed download's advice.
TEST_F(DevEdition, SecuritiesOfAPublicSourceAreItsDownload) {
  for (const char* v : {"TICKERLOOKUP_CONTACT", "CURL_CA_BUNDLE", "SSL_CERT_FILE"}) unsetenv(v);
  const std::string listed = "https://www.nasdaqtrader.com/dynamic/SymDir/nasdaqlisted.txt";
  // The source's file of today, as its download keeps it.
  char today[16];
  time_t now = time(nullptr);
  strftime(today, sizeof today, "%Y-%m-%d", localtime(&now));
  const fs::path kept = tree / "build" / "downloads" / "listed";
  const std::string file = "listed-" + std::string(today) + ".txt";
  fs::create_directories(kept);
  writefile((kept / file).string(),
            "Symbol|Security Name|Test Issue\n"
            "GOOG|Alphabet Inc. - Class C Capital Stock|N\n"
            "GOOGL|Alphabet Inc. Class A Common Stock|N\n"
            "File Creation Time: 1206202418:32|||\n");
  const std::string sha =
      runpiped({"sh", "-c", "printf %s \"$0\" | sha256sum", listed}, "").out.substr(0, 64);
  writefile((kept / "downloaded").string(), "url-sha256 " + sha + "\ndownloaded " + today +
                                                "\nfile " + file + "\ndated 2024-12-06\n");
  runresult r = dev({"edition", "NOWS", "company_tickers.json", "--securities", "listed"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("downloaded today from " + listed)) << r.out;
  const std::string source = edition("NOWS");
  EXPECT_NE(std::string::npos, source.find("    \"ALPHABET INC  -CL C      GOOG \",\n"));
  EXPECT_NE(std::string::npos, source.find("    \"ALPHABET INC  -CL A      GOOGL\",\n"));
  EXPECT_NE(std::string::npos, source.find(" --securities " + file + "\n"))
      << source.substr(0, 800);

  r = dev({"edition", "NOWS", "company_tickers.json", "--securities=tickers"});
  EXPECT_EQ(2, exitstatus(r));
  EXPECT_NE(std::string::npos, r.out.find("listing-fetch: no contact given")) << r.out;
  EXPECT_EQ(source, edition("NOWS"));

  // Where there is no network (a network namespace of the test's own).
  if (exitstatus(runpiped({"unshare", "-rn", "true"}, "")) != 0) {
    if (getenv("CI")) FAIL() << "unshare -rn cannot make a network namespace";
    GTEST_SKIP() << "unshare -rn cannot make a network namespace";
  }
  r = runpiped({"unshare", "-rn", "sh", "-c", "cd \"$0\" && exec \"$@\" 2>&1", testdata,
                (tree / "dev").string(), "edition", "NOWS", "company_tickers.json",
                "--securities", "otherlisted"},
               "");
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_NE(std::string::npos,
            r.out.find("listing-fetch: cannot download "
                       "https://www.nasdaqtrader.com/dynamic/SymDir/otherlisted.txt: cannot "
                       "find the host www.nasdaqtrader.com (no network, or no such host); "
                       "download it yourself and give it to ./dev edition NOWS as "
                       "--securities FILE\n"))
      << r.out;
  EXPECT_EQ(source, edition("NOWS"));
}

// cmake/program-clash with a PATH of the test's own and a dpkg-query that
// answers for the files it names, so that nothing is installed: a /bin
// that is a link to /usr/bin, where dpkg knows the file by its /usr/bin
// path as this project's own; programs only in /usr/sbin or /sbin.
TEST(ProgramClash, ResolvesPathsAndTakesNoProgramOfItsOwnPackage) {
  const fs::path dir = newfolder("program-clash");
  ASSERT_FALSE(dir.empty());
  struct removal {
    fs::path dir;
    ~removal() { fs::remove_all(dir); }
  } removal{dir};
  const fs::path root = dir / "root", fake = dir / "fake";
  fs::create_directories(root / "usr" / "bin");
  fs::create_directories(fake);
  fs::create_directory_symlink("usr/bin", root / "bin");
  for (const char* program : {"nyse", "qqzz"}) {
    writefile((root / "usr" / "bin" / program).string(), "#!/bin/sh\n");
    fs::permissions(root / "usr" / "bin" / program, fs::perms::owner_all);
  }
  writefile((fake / "dpkg-query").string(),
            "#!/bin/sh\n"
            "case \"$2\" in\n"
            "  " + (root / "usr/bin/nyse").string() + ") echo \"tickerlookup: $2\" ;;\n"
            "  /usr/sbin/qqsb) echo \"fakeutils: $2\" ;;\n"
            "  /sbin/qqsr) echo \"diversion by fakeinit from: $2\"; echo \"fakeinit: $2\" ;;\n"
            "  *) echo \"dpkg-query: no path found matching pattern $2\" >&2; exit 1 ;;\n"
            "esac\n");
  fs::permissions(fake / "dpkg-query", fs::perms::owner_all);
  const std::string path = fake.string() + ":" + (root / "bin").string() + ":/usr/bin:/bin";
  struct {
    std::string word, says;  // "" for no clash
  } cases[] = {
      {"NYSE", ""},
      {"QQZZ", "its program qqzz would clash with " + (root / "bin/qqzz").string() +
                   " on the PATH"},
      {"QQSB", "sbin/qqsb of the Debian package fakeutils"},
      {"QQSR", "sbin/qqsr of the Debian package fakeinit\n"},
  };
  for (const auto& c : cases) {
    runresult r = runpiped({"env", "PATH=" + path, SOURCE_DIR "/cmake/program-clash", c.word}, "");
    EXPECT_EQ(c.says.empty() ? 0 : 1, exitstatus(r)) << c.word << ": " << r.out;
    EXPECT_NE(std::string::npos, r.out.find(c.says)) << c.word << ": " << r.out;
    if (c.says.empty()) {
      EXPECT_EQ("", r.out);
    }
  }

  // This system's own: a program only in /usr/sbin or /sbin, off the PATH.
  for (const char* program : {"fsck", "mkfs", "halt"}) {
    bool known = false;
    for (const char* folder : {"/usr/sbin/", "/sbin/"})
      known = known || exitstatus(runpiped({"sh", "-c", "dpkg-query -S \"$0\" >/dev/null 2>&1",
                                            folder + std::string(program)},
                                           "")) == 0;
    if (!known) continue;
    runresult r = runpiped({"env", "PATH=/usr/bin:/bin", SOURCE_DIR "/cmake/program-clash",
                            program},
                           "");
    EXPECT_EQ(1, exitstatus(r)) << program << ": " << r.out;
    EXPECT_NE(std::string::npos, r.out.find("sbin/" + std::string(program) +
                                            " of the Debian package "))
        << r.out;
  }
}
