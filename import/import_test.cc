// listing-import run as a user runs it: its command line, what it writes
// and where, and each error with its message, after which an edition
// written before is still as it was.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "import/edition.h"
#include "import/text.h"
#include "testing/testing.h"

namespace fs = std::filesystem;

namespace {

const std::string program = IMPORT_PROGRAM;
const std::string testdata = TESTDATA;

// A directory of its own for each test, removed after it.
class Import : public testing::Test {
 protected:
  void SetUp() override {
    dir = newfolder("listing-import");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program with the arguments; standard error comes with its
  // standard output.
  runresult run(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"sh", "-c", "exec \"$0\" \"$@\" 2>&1", program});
    return runpiped(args, input);
  }

  // Runs the program with the arguments, standard output and standard
  // error kept apart: `out` is standard output alone.
  runresult runsplit(std::vector<std::string> args, std::string& err,
                     const std::string& input = "") {
    args.insert(args.begin(), {"sh", "-c", "exec \"$@\" 2>\"$0\"",
                               (dir / ".stderr").string(), program});
    runresult r = runpiped(args, input);
    err = readfile((dir / ".stderr").string());
    fs::remove(dir / ".stderr");
    return r;
  }

  std::string path(const std::string& name) { return (dir / name).string(); }

  std::vector<std::string> files() {
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(dir)) names.push_back(f.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
};

// 262144 as "262,144".
std::string grouped(long n) {
  std::string s = std::to_string(n);
  for (int at = static_cast<int>(s.size()) - 3; at > 0; at -= 3) s.insert(at, ",");
  return s;
}

}  // namespace

TEST_F(Import, WritesTheEditionAndPrintsTheSummary) {
  runresult r = run({testdata + "/symbols.txt", "-o", path("NOWX.cc"), "--skipped",
                     path("skipped.txt")});
  EXPECT_EQ(0, exitstatus(r));
  EXPECT_EQ("12 records; 2 rows not listed: 2 test issues\n", r.out);
  std::string source = readfile(path("NOWX.cc"));
  EXPECT_NE(std::string::npos, source.find("imported from symbols.txt"));
  EXPECT_NE(std::string::npos, source.find("    \"APPLE INC                AAPL \",\n"));
  EXPECT_NE(std::string::npos,
            source.find("extern const listing edition_NOWX = {\"NOWX\", namentick,"));
  EXPECT_EQ("line 14\ttest issue\tZVZZT\tNASDAQ TEST STOCK\n"
            "line 15\ttest issue\tZXZZT\tNASDAQ TEST STOCK\n",
            readfile(path("skipped.txt")));
  EXPECT_EQ((std::vector<std::string>{"NOWX.cc", "skipped.txt"}), files());
}

TEST_F(Import, AllSecuritiesListsEachKindWithItsNote) {
  const std::string input =
      "ACT Symbol|Security Name|Exchange|Test Issue\n"
      "T|AT&T Inc.|N|N\n"
      "T$A|AT&T Inc. 5.000% Perpetual Preferred Stock, Series A|N|N\n"
      "TBB|AT&T Inc. 5.350% Global Notes due 2066|N|N\n";
  runresult common = run({"-", "-w", "TEST"}, input);
  EXPECT_EQ(0, exitstatus(common));
  EXPECT_NE(std::string::npos,
            common.out.find("1 record; 2 rows not listed: 1 preferred issue, 1 note or bond\n"));
  runresult all = run({"-", "-w", "TEST", "--all-securities"}, input);
  EXPECT_EQ(0, exitstatus(all));
  for (const char* text : {"\"AT&T INC                 T    \"", "\"AT&T INC  PFD A          T.PA \"",
                           "\"AT&T INC  NT             TBB  \"", "3 records; every row listed\n"})
    EXPECT_NE(std::string::npos, all.out.find(text)) << text;
}

// A downloaded file's URL and date go into the opening comment, in
// characters that can neither end the comment line nor join the next to it.
TEST_F(Import, TheOpeningCommentSaysWhereTheFileWasDownloaded) {
  struct {
    std::string url, date, line;
  } cases[] = {
      {"https://www.sec.gov/files/company_tickers.json", "2024-12-06",
       "// Downloaded from https://www.sec.gov/files/company_tickers.json, dated 2024-12-06.\n"},
      {"http://127.0.0.1:8080/a\\\nint x;", "2024-12-06\r",
       "// Downloaded from http://127.0.0.1:8080/a__int x;, dated 2024-12-06_.\n"},
      // No user name, password or query value is written (the URL's shown form).
      {"http://user:s3cret@127.0.0.1:8765/small.csv?token=abc123#top", "2024-12-06",
       "// Downloaded from http://127.0.0.1:8765/small.csv?token=..., dated 2024-12-06.\n"},
  };
  for (const auto& c : cases) {
    runresult r = run({testdata + "/company_tickers.json", "-o", path("NOWX.cc"), "--origin-url",
                       c.url, "--origin-date", c.date});
    ASSERT_EQ(0, exitstatus(r)) << r.out;
    std::string source = readfile(path("NOWX.cc"));
    EXPECT_NE(std::string::npos,
              source.find("// the build checks every record against the rules in record.h.\n" +
                          c.line + "// The file, its size, SHA-256 and time"))
        << source.substr(0, 600);
    for (const char* secret : {"user", "s3cret", "abc123"})
      EXPECT_EQ(std::string::npos, (source + r.out).find(secret)) << secret;
  }
}

TEST_F(Import, AnEditionThatHasNotChangedIsNotWrittenAgain) {
  const std::vector<std::string> args = {testdata + "/symbols.txt", "-o", path("NOWX.cc")};
  ASSERT_EQ(0, exitstatus(run(args)));
  // An hour old, as if imported before.
  struct timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  ASSERT_EQ(0, utimensat(AT_FDCWD, path("NOWX.cc").c_str(), old, 0));
  ASSERT_EQ(0, exitstatus(run(args)));
  struct stat st;
  ASSERT_EQ(0, stat(path("NOWX.cc").c_str(), &st));
  EXPECT_EQ(old[1].tv_sec, st.st_mtim.tv_sec);
  // A listing that changed is written.
  ASSERT_EQ(0, exitstatus(run({testdata + "/records.txt", "-o", path("NOWX.cc")})));
  ASSERT_EQ(0, stat(path("NOWX.cc").c_str(), &st));
  EXPECT_LT(old[1].tv_sec, st.st_mtim.tv_sec);
}

TEST_F(Import, StandardInputAndOutput) {
  // From standard input to a file: the same records.
  runresult fromfile = run({testdata + "/records.txt", "--word", "hand"});
  runresult fromstdin = run({"-", "-w", "HAND"}, readfile(testdata + "/records.txt"));
  EXPECT_EQ(0, exitstatus(fromstdin));
  // To standard output, the summary goes with it on standard error.
  EXPECT_NE(std::string::npos, fromstdin.out.find("edition_HAND = {\"HAND\""));
  EXPECT_NE(std::string::npos, fromstdin.out.find("imported from standard input"));
  EXPECT_NE(std::string::npos, fromstdin.out.find("12 records; 1 row not listed: 1 repeated ticker\n"));
  std::string tail = "namespace {";
  EXPECT_EQ(fromfile.out.substr(fromfile.out.find(tail)),
            fromstdin.out.substr(fromstdin.out.find(tail)));
}

TEST_F(Import, HelpAndBadUsage) {
  runresult help = run({"--help"});
  EXPECT_EQ(0, exitstatus(help));
  for (const char* text : {"Usage: listing-import [OPTIONS] FILE", "--exchange CODE", "Test Issue",
                           "--all-securities",
                           "company-ticker JSON", "30-character records"})
    EXPECT_NE(std::string::npos, help.out.find(text)) << text;
  EXPECT_EQ(2, exitstatus(run({})));
  EXPECT_EQ(2, exitstatus(run({"--format", "xml", testdata + "/symbols.txt"})));
  runresult noword = run({testdata + "/symbols.txt", "-o", path("listing.cc")});
  EXPECT_EQ(2, exitstatus(noword));
  EXPECT_NE(std::string::npos, noword.out.find("name the edition's word with --word"));
  EXPECT_TRUE(files().empty());
}

// Every error names the file (and line and column where they help), says
// what is wrong, ends with a failure status, and writes nothing: neither
// the edition, whose earlier source stays as it was, nor a file beside it.
TEST_F(Import, EachErrorSaysWhatAndWhereAndWritesNothing) {
  struct {
    const char* what;
    std::string input;
    std::vector<std::string> options;
    std::string message;  // after "listing-import: FILE"
    int status;
  } cases[] = {
      {"empty file", "", {}, ": the file is empty", 1},
      {"no header",
       "AAPL,Apple Inc.\nMSFT,Microsoft Corporation\n",
       {},
       ":1: no ticker column: no header is one of Symbol, ACT Symbol, Ticker; "
       "the headers are \"AAPL\", \"Apple Inc.\"; name the column with --symbol-column",
       1},
      {"no name column",
       "Symbol|Exchange\nAAPL|Q\n",
       {},
       ":1: no name column: no header is one of Company Name, Security Name, Name, Title, "
       "Company; the headers are \"Symbol\", \"Exchange\"; name the column with --name-column",
       1},
      {"named column missing",
       "Symbol|Security Name\nAAPL|Apple Inc. - Common Stock\n",
       {"--symbol-column", "Ticker Symbol"},
       ":1: no column \"Ticker Symbol\" (--symbol-column); the headers are \"Symbol\", "
       "\"Security Name\"",
       1},
      {"no exchange column",
       "Symbol|Security Name\nAAPL|Apple Inc. - Common Stock\n",
       {"--exchange", "Q"},
       ":1: --exchange Q: the table has no column Exchange or Listing Exchange; the headers "
       "are \"Symbol\", \"Security Name\"",
       1},
      {"short row",
       "Symbol|Security Name|Test Issue\nAAPL|Apple Inc. - Common Stock|N\nMSFT\n",
       {},
       ":3: the row has 1 field, too few for its ticker and name; the header on line 1 has 3",
       1},
      {"bad JSON",
       "{\"0\":{\"ticker\":\"AAPL\",\"title\":\"Apple Inc.\"},\n"
       " \"1\":{\"ticker\":\"MSFT\" \"title\":\"MICROSOFT CORP\"}}\n",
       {},
       ":2:29: bad JSON: syntax error while parsing object - unexpected string literal; "
       "expected '}'",
       1},
      {"JSON number too large",
       "{\"0\":{\"cik_str\":320193E0612202432,\"ticker\":\"AAPL\",\"title\":\"Apple Inc.\"}}",
       {},
       ":1:33: bad JSON: number overflow parsing '320193E0612202432'",
       1},
      {"JSON of another shape", "[\"AAPL\", \"MSFT\"]", {},
       ": the JSON is an array, not an object of companies or of \"fields\" and \"data\"", 1},
      {"JSON entry that is no company",
       "{\"0\":{\"ticker\":\"AAPL\",\"title\":\"Apple Inc.\"},\"1\":\"MSFT\"}", {},
       ": element 2 is a text, not a company with \"ticker\" and \"title\"", 1},
      {"not UTF-8",
       "Symbol|Security Name\nGLE|Soci\xE9t\xE9 G\xE9n\xE9rale\n",
       {},
       ":2:9: byte 0xE9 is not UTF-8; save the file as UTF-8 and import it again",
       1},
      {"unterminated quote",
       "Ticker,Company Name\nAAPL,Apple Inc.\nMSFT,\"Microsoft Corporation\nNVDA,NVIDIA\n",
       {},
       ":3:6: unterminated quote: the quoted field that begins here has no closing quote",
       1},
      {"bad record line",
       "ZERO CORP-DEL            ZRO\nZENITH NATIONAL INSURANCEZN1\n",
       {},
       ":2:26: the record has a ticker that is not letters and full stops filled with blanks",
       1},
      {"record line too long",
       "ZENITH NATIONAL INSURANCE CORPZNT\n",
       {"--format", "records"},
       ":1:31: the line is 33 characters long; a record is 30",
       1},
      {"no format", "A listing of the companies of the exchange\n", {},
       ":1: cannot tell the format: the first line is not a table's header (no tab, pipe or "
       "comma between columns), not JSON and not a 30-character record; name the format "
       "with --format",
       1},
      {"empty result",
       "Symbol|Security Name|Test Issue\nZVZZT|NASDAQ TEST STOCK|Y\nBAC$K|Bank of America "
       "Corporation Depositary Shares|N\n",
       {},
       ": no records to make an edition of: 0 records; 2 rows not listed: 1 preferred issue, "
       "1 test issue",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writefile(path("listing.txt"), c.input);
    writefile(path("NOWX.cc"), "// the edition as it was\n");
    std::vector<std::string> args = {path("listing.txt"), "-o", path("NOWX.cc"),
                                     "--skipped", path("skipped.txt")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    runresult r = run(args);
    EXPECT_EQ(c.status, exitstatus(r));
    EXPECT_EQ("listing-import: " + path("listing.txt") + c.message + "\n", r.out);
    EXPECT_EQ("// the edition as it was\n", readfile(path("NOWX.cc")));
    EXPECT_EQ((std::vector<std::string>{"NOWX.cc", "listing.txt"}), files());
  }
}

TEST_F(Import, FilesThatCannotBeReadOrWritten) {
  runresult missing = run({path("symbols.txt"), "-o", path("NOWX.cc")});
  EXPECT_EQ(1, exitstatus(missing));
  EXPECT_EQ("listing-import: cannot read " + path("symbols.txt") + ": No such file or directory\n",
            missing.out);

  runresult nodir = run({testdata + "/symbols.txt", "-o", path("listings/NOWX.cc")});
  EXPECT_EQ(1, exitstatus(nodir));
  EXPECT_EQ("listing-import: cannot write " + path("listings/NOWX.cc") +
                ": No such file or directory\n",
            nodir.out);

  runresult badword = run({testdata + "/symbols.txt", "-o", path("NOWX.cc"), "--word", "NOW"});
  EXPECT_EQ(2, exitstatus(badword));
  EXPECT_EQ("listing-import: bad edition word \"NOW\": it is four letters or digits, as "
            "banner line 4 has room for four\n",
            badword.out);
  EXPECT_TRUE(files().empty());
}

TEST_F(Import, StandardOutputHoldsOnlyTheEdition) {
  // Written to a file, the summary is the program's output.
  std::string err;
  runresult r = runsplit({testdata + "/symbols.txt", "-o", path("NOWX.cc"), "-w", "NOWX"}, err);
  EXPECT_EQ("12 records; 2 rows not listed: 2 test issues\n", r.out);
  EXPECT_EQ("", err);
  // With -o - or -o /dev/stdout standard output holds the same edition and
  // nothing else; the summary goes to standard error.
  for (const char* out : {"-", "/dev/stdout"}) {
    SCOPED_TRACE(out);
    r = runsplit({testdata + "/symbols.txt", "-o", out, "-w", "NOWX"}, err);
    EXPECT_EQ(0, exitstatus(r));
    EXPECT_EQ(readfile(path("NOWX.cc")), r.out);
    EXPECT_EQ("12 records; 2 rows not listed: 2 test issues\n", err);
  }
}

// Only a regular file is replaced, by a new file renamed over it; a device
// or a FIFO is written through and stays what it is, and a symbolic link
// stays a link, the file it leads to replaced.
TEST_F(Import, WhatTheOutputIsStaysWhatItIs) {
  // A FIFO, read by cat while the import writes it.
  ASSERT_EQ(0, mkfifo(path("fifo").c_str(), 0600));
  runresult fifo = runpiped(
      {"sh", "-c",
       "timeout 60 cat \"$1\" > \"$2\" & timeout 60 \"$0\" \"$3\" -o \"$1\" -w NOWX; s=$?; "
       "wait; exit $s",
       program, path("fifo"), path("fromfifo"), testdata + "/symbols.txt"},
      "");
  EXPECT_EQ(0, exitstatus(fifo));
  EXPECT_TRUE(fs::is_fifo(path("fifo")));
  std::string written = readfile(path("fromfifo"));
  EXPECT_NE(std::string::npos, written.find("extern const listing edition_NOWX"));

  // Symbolic links, absolute and relative, to a file in another folder: the
  // link is left, the file replaced whole, nothing left beside either.
  fs::create_directory(dir / "listings");
  writefile(path("listings/NOWX.cc"), "// the edition as it was\n");
  struct stat before;
  ASSERT_EQ(0, stat(path("listings/NOWX.cc").c_str(), &before));
  fs::create_symlink(dir / "listings/NOWX.cc", dir / "absolute.cc");
  fs::create_symlink("listings/NOWX.cc", dir / "relative.cc");
  for (const char* link : {"absolute.cc", "relative.cc"}) {
    SCOPED_TRACE(link);
    writefile(path("listings/NOWX.cc"), "// the edition as it was\n");
    runresult r = run({testdata + "/symbols.txt", "-o", path(link), "-w", "NOWX"});
    EXPECT_EQ(0, exitstatus(r)) << r.out;
    EXPECT_TRUE(fs::is_symlink(path(link)));
    EXPECT_EQ(written, readfile(path("listings/NOWX.cc")));
    struct stat after;
    ASSERT_EQ(0, stat(path("listings/NOWX.cc").c_str(), &after));
    EXPECT_NE(before.st_ino, after.st_ino);  // a new file, renamed over the old
    before = after;
  }
  EXPECT_EQ((std::vector<std::string>{"absolute.cc", "fifo", "fromfifo", "listings",
                                      "relative.cc"}),
            files());
  EXPECT_EQ(1, std::distance(fs::directory_iterator(dir / "listings"), {}));

  // A full device, through a link to it: the message names the output.
  fs::create_symlink("/dev/full", dir / "full");
  runresult full = run({testdata + "/symbols.txt", "-o", path("full"), "-w", "NOWX",
                        "--skipped", path("skipped.txt")});
  EXPECT_EQ(1, exitstatus(full));
  EXPECT_EQ("listing-import: cannot write " + path("full") + ": No space left on device\n",
            full.out);
  EXPECT_EQ(fs::path("/dev/full"), fs::read_symlink(dir / "full"));
  EXPECT_FALSE(fs::exists(path("skipped.txt")));
}

// A file-size limit (the signal it sends ignored, the write ending with
// EFBIG) or a list that cannot be written: a message that names the file,
// the earlier edition as it was, and nothing else written.
TEST_F(Import, AFailedWriteLeavesEverythingAsItWas) {
  const std::string old = "// the edition as it was\n";
  writefile(path("NOWX.cc"), old);
  struct rlimit saved;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
  struct rlimit small = saved;
  small.rlim_cur = 1000;  // the edition is some 1,600 bytes
  // The program, started while the limit holds, keeps it.
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
  runresult limited = run({testdata + "/symbols.txt", "-o", path("NOWX.cc"), "--skipped",
                           path("skipped.txt")});
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &saved));
  EXPECT_EQ(1, exitstatus(limited));
  EXPECT_EQ("listing-import: cannot write " + path("NOWX.cc") + ": File too large\n",
            limited.out);
  EXPECT_EQ(old, readfile(path("NOWX.cc")));
  EXPECT_EQ((std::vector<std::string>{"NOWX.cc"}), files());

  // The list's folder is missing: the edition is not replaced either.
  runresult nolist = run({testdata + "/symbols.txt", "-o", path("NOWX.cc"), "--skipped",
                          path("missing/skipped.txt")});
  EXPECT_EQ(1, exitstatus(nolist));
  EXPECT_EQ("listing-import: cannot write " + path("missing/skipped.txt") +
                ": No such file or directory\n",
            nolist.out);
  EXPECT_EQ(old, readfile(path("NOWX.cc")));
  // The edition's folder is missing: no list is written.
  runresult noedition = run({testdata + "/symbols.txt", "-o", path("missing/NOWX.cc"),
                             "--skipped", path("skipped.txt")});
  EXPECT_EQ(1, exitstatus(noedition));
  EXPECT_EQ((std::vector<std::string>{"NOWX.cc"}), files());
}

// In a folder named listings, where the build reads the edition sources.
TEST_F(Import, AnOutputTheBuildWouldNotTakeIsRefused) {
  fs::create_directory(dir / "listings");
  const std::string listings = path("listings/");
  struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"-o", listings + "nowx.cc"},
       "the output " + listings + "nowx.cc" +
           " would not be the NOWX edition's source: the build takes WORD.cc, the word in "
           "capitals, for the edition WORD; write it as " + listings + "NOWX.cc"},
      {{"-o", listings + "Nowx.cc", "-w", "NOWX"},
       "the output " + listings + "Nowx.cc" +
           " would not be the NOWX edition's source: the build takes WORD.cc, the word in "
           "capitals, for the edition WORD; write it as " + listings + "NOWX.cc"},
      {{"-o", listings + "ABCD.cc", "-w", "NOWX"},
       "the output " + listings + "ABCD.cc" +
           " would not be the NOWX edition's source: the build takes WORD.cc, the word in "
           "capitals, for the edition WORD; write it as " + listings + "NOWX.cc"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {testdata + "/symbols.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    runresult r = run(args);
    EXPECT_EQ(2, exitstatus(r));
    EXPECT_EQ("listing-import: " + c.message + "\n", r.out);
  }
  EXPECT_TRUE(fs::is_empty(dir / "listings"));
  // Any other name, with the word given, is the user's choice.
  EXPECT_EQ(0, exitstatus(run({testdata + "/symbols.txt", "-o", listings + "now.cc", "-w",
                               "NOWX"})));
}

// Outside listings/ the build never reads the file, so any name will do,
// a relative one from another folder too.
TEST_F(Import, AnOutputOutsideListingsMayHaveAnyName) {
  fs::create_directory(dir / "work");
  const std::vector<std::string> outputs[] = {
      {"-o", "../out.cc", "--word", "ABCD"},
      {"-o", "../abcd.cc", "--word", "ABCD"},
      {"-o", "../WXYZ.cc", "--word", "ABCD"},
      {"-o", "../nowx.cc"},
  };
  for (const auto& output : outputs) {
    std::vector<std::string> args = {"sh", "-c", "cd \"$0\" && exec \"$@\" 2>&1",
                                      path("work"), program, testdata + "/symbols.txt"};
    args.insert(args.end(), output.begin(), output.end());
    runresult r = runpiped(args, "");
    EXPECT_EQ(0, exitstatus(r)) << output[1] << ": " << r.out;
    const std::string written = readfile(path(output[1].substr(3)));
    const std::string word = output.size() > 2 ? "ABCD" : "NOWX";
    EXPECT_NE(std::string::npos, written.find("edition_" + word)) << output[1];
  }
}

TEST_F(Import, AChangedEditionOfTheSameSizeIsWrittenAgain) {
  const std::vector<std::string> args = {testdata + "/symbols.txt", "-o", path("NOWX.cc")};
  ASSERT_EQ(0, exitstatus(run(args)));
  std::string imported = readfile(path("NOWX.cc"));
  // The same size, one record changed by hand, an hour old.
  std::string edited = imported;
  size_t at = edited.find("APPLE INC");
  ASSERT_NE(std::string::npos, at);
  edited.replace(at, 9, "APRICOT 1");
  writefile(path("NOWX.cc"), edited);
  struct timespec old[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  ASSERT_EQ(0, utimensat(AT_FDCWD, path("NOWX.cc").c_str(), old, 0));
  ASSERT_EQ(0, exitstatus(run(args)));
  EXPECT_EQ(imported, readfile(path("NOWX.cc")));
}

TEST_F(Import, TheSourceNamesTheFileItsDigestTimeAndOptions) {
  const std::string text = readfile(testdata + "/other-symbols.txt");
  writefile(path("other-symbols.txt"), text);
  struct timespec when[2] = {{1766700000, 0}, {1766700000, 0}};  // 2025-12-25 22:00 UTC
  ASSERT_EQ(0, utimensat(AT_FDCWD, path("other-symbols.txt").c_str(), when, 0));
  runresult r = run({path("other-symbols.txt"), "-o", path("NOWX.cc"), "--skipped",
                     path("skipped.txt"), "--exchange", "N", "--symbol-column", "ACT Symbol"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos,
            readfile(path("NOWX.cc"))
                .find("\n// Source: imported from other-symbols.txt; 1,131 bytes; SHA-256 " +
                      import::sha256hex(text) +
                      "; modified 2025-12-25T22:00:00Z; options --symbol-column 'ACT Symbol' "
                      "--exchange N\n"));
}

// The most records the compiler's check takes, and the most a DOS .EXE
// holds, the build's own figures: beyond the first the import refuses,
// beyond the second it says the DOS program will not be built.
TEST_F(Import, TheBuildsLimitsAreToldBeforeAnythingIsWritten) {
  // Record lines of a made-up listing of real shape, one more than the most.
  ASSERT_EQ(0, exitstatus(runpiped({SYNTHETIC_LISTING, "LMAX",
                                    std::to_string(LISTING_MOST_RECORDS + 1), path("LMAX.cc")},
                                   "")));
  std::string source = readfile(path("LMAX.cc")), lines;
  for (size_t at = source.find("\n    \""); at != std::string::npos;
       at = source.find("\n    \"", at + 1))
    lines += source.substr(at + 6, 30) + "\n";
  fs::remove(path("LMAX.cc"));
  writefile(path("records.txt"), lines);
  runresult r = run({path("records.txt"), "-o", path("LMAX.cc")});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_EQ("listing-import: " + path("records.txt") + ": " + grouped(LISTING_MOST_RECORDS + 1) +
                " records, more than the " + grouped(LISTING_MOST_RECORDS) +
                " the compiler's check of an edition takes; keep fewer rows, e.g. one "
                "exchange's with --exchange\n",
            r.out);
  EXPECT_EQ((std::vector<std::string>{"records.txt"}), files());

  // As many as the most: made, with the DOS program left out.
  lines.resize(lines.size() - 31);
  writefile(path("records.txt"), lines);
  r = run({path("records.txt"), "-o", path("LMAX.cc")});
  EXPECT_EQ(0, exitstatus(r));
  std::string dos = DOS_EXE_RECORDS == 0
                        ? ""
                        : "The DOS program will not be built: " + grouped(LISTING_MOST_RECORDS) +
                              " records, more than the " + grouped(DOS_EXE_RECORDS) +
                              " a DOS .EXE holds.\n";
  EXPECT_EQ(grouped(LISTING_MOST_RECORDS) + " records; every row listed\n" + dos, r.out);
}

TEST_F(Import, TheReviewSaysWhatBecameOfEveryRowInTheFilesOrder) {
  const std::string input =
      "Symbol|Security Name|Market Category|Test Issue|Financial Status|Round Lot Size|ETF|"
      "NextShares\n"
      "CLSK|CleanSpark, Inc. - Common Stock|Q|N|N|100|N|N\n"
      "CLSKW|CleanSpark, Inc. - Warrant|Q|N|N|100|N|N\n"
      "FITB|Fifth Third Bancorp - Common Stock|Q|N|N|100|N|N\n"
      "FITBI|Fifth Third Bancorp - Depositary Share repstg 1/1000th Ownership Interest Perp "
      "Pfd Series I|Q|N|N|100|N|N\n"
      "ZVZZT|NASDAQ TEST STOCK|G|Y|N|100|N|N\n";
  runresult r = run({"-", "-o", path("NOWX.cc"), "--review", path("review.tsv")}, input);
  EXPECT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ("2 records; 3 rows not listed: 1 preferred issue, 1 warrant, 1 test issue\n"
            "What became of each row: " + path("review.tsv") + ".\n",
            r.out);
  EXPECT_EQ(
      "where\tticker\tname\trecord name\trecord ticker\tnot listed\trule\tname rule\n"
      "line 2\tCLSK\tCleanSpark, Inc. - Common Stock\tCLEANSPARK INC\tCLSK\t\t"
      "Nothing in its ticker or name says another kind than the company's stock.\t\n"
      "line 3\tCLSKW\tCleanSpark, Inc. - Warrant\t\t\twarrant (told by the name)\t"
      "Its name says a warrant: Warrant.\t\n"
      "line 4\tFITB\tFifth Third Bancorp - Common Stock\tFIFTH THIRD BANCORP\tFITB\t\t"
      "Nothing in its ticker or name says another kind than the company's stock.\t\n"
      "line 5\tFITBI\tFifth Third Bancorp - Depositary Share repstg 1/1000th Ownership "
      "Interest Perp Pfd Series I\t\t\tpreferred issue (told by the name)\t"
      "Its name says a preferred issue: Depositary Share.\t\n"
      "line 6\tZVZZT\tNASDAQ TEST STOCK\t\t\ttest issue\t"
      "The file's Test Issue column says a test issue.\t\n",
      readfile(path("review.tsv")));
}

// The regulator's whole file with --exchange and --securities makes a
// summary of every kind of row, and some 26 companies whose tickers tie:
// a few lines that fit a screen, with "SECX: " before them as ./dev
// edition prints them; the tied companies are named in the review alone.
TEST_F(Import, TheSummaryOfABigListingFitsAHundredColumns) {
  std::string json = "{\"fields\":[\"cik\",\"name\",\"ticker\",\"exchange\"],\"data\":[";
  const char* rows[] = {
      R"([927971,"BANK OF MONTREAL /CAN/","BMO","NYSE"])",
      R"([927971,"BANK OF MONTREAL /CAN/","BULZ","NYSE"])",
      R"([732717,"AT&T INC.","T","NYSE"])",
      R"([732717,"AT&T INC.","T-PA","NYSE"])",
      R"([70858,"BANK OF AMERICA CORP /DE/","BAC","NYSE"])",
      R"([70858,"BANK OF AMERICA CORP /DE/","BAC-PL","NYSE"])",
      R"([1615594,"Stone Ridge Trust II","LENDX",null])",
      R"([320193,"Apple Inc.","AAPL","Nasdaq"])",
      R"([1114448,"Nestl\u00e9 S.A.","NSRGY","OTC"])",
      R"([1067983,"BERKSHIRE HATHAWAY INC","BRK-B","NYSE"])",
      R"([1067983,"BERKSHIRE HATHAWAY INC","BRK-B","NYSE"])",
      R"([1800,"ABBOTT LABORATORIES","ABT","NYSE"])",
      R"([1800,"ABBOTT LABORATORIES","ABT-WS","NYSE"])",
      R"([34088,"EXXON MOBIL CORP","XOM","NYSE"])",
      R"([34088,"EXXON MOBIL CORP","XOM-U","NYSE"])",
      R"([34088,"EXXON MOBIL CORP","XOM-RT","NYSE"])",
  };
  for (const char* r : rows) json += r + std::string(",");
  // Thirty issuers of exchange-traded notes, each with two tickers of one
  // length: their stock is not told from them, and both are listed.
  const char* issuers[] = {"UBS AG", "BARCLAYS BANK PLC", "CREDIT SUISSE AG",
                           "ROYAL BANK OF CANADA", "DEUTSCHE BANK AG", "CITIGROUP INC"};
  const char* series[] = {"", " LONDON BRANCH", " NASSAU BRANCH", " /NY/", " /TORONTO/"};
  for (int i = 0; i < 30; i++) {
    std::string name = std::string(issuers[i % 6]) + series[i / 6];
    std::string a = {'M', static_cast<char>('A' + i % 26), static_cast<char>('A' + i / 26), 'N'};
    std::string b = {'P', static_cast<char>('A' + i % 26), static_cast<char>('A' + i / 26), 'N'};
    for (const std::string& t : {a, b})
      json += "[" + std::to_string(1114446 + i) + ",\"" + name + "\",\"" + t + "\",\"NYSE\"],";
  }
  json.back() = ']';
  json += "}";
  fs::path file = dir / "company_tickers_exchange.json";
  writefile(file.string(), json);
  fs::create_directories(dir / "reviews");
  runresult r = run({file.string(), "-o", path("SECX.cc"), "--exchange", "NYSE", "--review",
                     path("reviews/secx-review.tsv")});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  std::istringstream lines("SECX: " + r.out);
  int n = 0;
  for (std::string line; std::getline(lines, line); n++)
    EXPECT_LE(line.size(), 100u) << line;
  EXPECT_LE(n, 6) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("\n30 companies' tickers tie as their stock, all "
                                          "listed; the review says which\n"))
      << r.out;
  EXPECT_NE(std::string::npos,
            r.out.find("\nWhat became of each row: " + path("reviews/secx-review.tsv") + ".\n"))
      << r.out;
  EXPECT_EQ(std::string::npos, r.out.find("BARCLAYS")) << r.out;
  std::string review = readfile(path("reviews/secx-review.tsv"));
  EXPECT_NE(std::string::npos,
            review.find("\tMAAN\tUBS AG\tUBS AG\tMAAN\t\tThe company's stock is its tickers "
                        "that tie as the shortest: MAAN, PAAN.\t"))
      << review;
}

TEST_F(Import, OutputsThatNameOneFileAreRefusedBeforeAnythingIsWritten) {
  fs::create_symlink(path("out.cc"), path("LINK.cc"));
  struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"-o", path("NOWX.cc"), "--review", path("NOWX.cc")}, "-o and --review"},
      {{"-o", path("NOWX.cc"), "--skipped", dir.string() + "/./NOWX.cc"}, "-o and --skipped"},
      {{"-o", path("NOWX.cc"), "--skipped", path("list.txt"), "--review", path("list.txt")},
       "--skipped and --review"},
      {{"--skipped", "/dev/stdout"}, "-o and --skipped"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {testdata + "/symbols.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    runresult r = run(args);
    EXPECT_EQ(2, exitstatus(r)) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(std::string(c.says) + " name the same file"))
        << r.out;
    EXPECT_EQ(std::vector<std::string>{"LINK.cc"}, files()) << r.out;
  }
}

// A replaced edition keeps the mode the file had; written through
// /dev/stdout onto a longer file, the edition is all the file then holds.
TEST_F(Import, AReplacedFileKeepsItsModeAndAWriteThroughTruncates) {
  writefile(path("NOWX.cc"), "// the edition as it was\n");
  ASSERT_EQ(0, chmod(path("NOWX.cc").c_str(), 0640));
  runresult r = run({testdata + "/symbols.txt", "-o", path("NOWX.cc"), "-w", "NOWX"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  struct stat st;
  ASSERT_EQ(0, stat(path("NOWX.cc").c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);

  std::string edition = readfile(path("NOWX.cc"));
  writefile(path("longer.cc"), edition + edition);
  // 1<> opens the file without truncating it: only the import may.
  r = runpiped({"sh", "-c", "exec \"$0\" \"$1\" -o /dev/stdout -w NOWX 1<>\"$2\" 2>/dev/null",
                program, testdata + "/symbols.txt", path("longer.cc")},
               "");
  ASSERT_EQ(0, exitstatus(r));
  EXPECT_EQ(edition, readfile(path("longer.cc")));
}

// --securities, given twice: each directory's names tell the regulator's
// tickers' classes; the option is among those the edition's source names.
TEST_F(Import, SecuritiesFilesTellTheRegulatorsClasses) {
  writefile(path("nasdaq.txt"),
            "Symbol|Security Name|Test Issue\nGOOG|Alphabet Inc. - Class C Capital Stock|N\n");
  writefile(path("other.txt"),
            "ACT Symbol|Security Name|Test Issue\nGOOGL|Alphabet Inc. Class A Common Stock|N\n");
  const std::string input =
      "{\"0\":{\"cik_str\":1652044,\"ticker\":\"GOOGL\",\"title\":\"Alphabet Inc.\"},"
      "\"1\":{\"cik_str\":1652044,\"ticker\":\"GOOG\",\"title\":\"Alphabet Inc.\"}}";
  runresult r = run({"-", "-o", path("NOWX.cc"), "--securities", path("nasdaq.txt"),
                     "--securities", path("other.txt")},
                    input);
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  std::string source = readfile(path("NOWX.cc"));
  EXPECT_NE(std::string::npos, source.find("    \"ALPHABET INC  -CL C      GOOG \",\n"));
  EXPECT_NE(std::string::npos, source.find("    \"ALPHABET INC  -CL A      GOOGL\",\n"));
  // Each file by its name, as the listing's own: not the folder it was in.
  EXPECT_NE(std::string::npos, source.find("; options --securities nasdaq.txt other.txt\n"))
      << source;
}
