// listing-edition as a user runs it: the programs it makes from a listing
// file against their compiled twins (the same file imported and built, as
// ./dev edition does), on each platform the same scripted sessions giving
// the same bytes; the form of DOS program and the limits; its errors, the
// import's own; and a damaged stub, which leaves nothing written.

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "import/edition.h"
#include "listings/listing.h"
#include "testing/bigfixture.h"
#include "testing/dosbox.h"
#include "testing/ptysession.h"
#include "testing/testing.h"
#include "testing/testserver.h"

namespace fs = std::filesystem;

namespace {

struct toolrun {
  std::string out;  // standard output and error
  int status;
};

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The tool with these arguments, its messages caught, as a shell runs it.
toolrun tool(const std::vector<std::string>& args, const std::string& program = EDITION_PROGRAM,
             const std::string& env = "") {
  std::string command = env + " " + quoted(program);
  for (const std::string& a : args) command += " " + quoted(a);
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  char buffer[4096];
  for (size_t n; p && (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  int status = p ? pclose(p) : -1;
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

// Every file of a folder made by the tool, by its path in the folder.
std::map<std::string, std::string> folderfiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = readfile(e.path());
  return files;
}

// Whether every line of a program's messages begins with its name.
bool eachlinenames(const std::string& out, const std::string& program) {
  for (size_t at = 0; at < out.size(); at = out.find('\n', at) + 1) {
    if (out.compare(at, program.size() + 2, program + ": ") != 0) return false;
    if (out.find('\n', at) == std::string::npos) break;
  }
  return !out.empty();
}

// An edition made both ways: the file, and where its compiled programs are.
struct twin {
  std::string word;
  std::string file;  // the listing file
  std::string posix, windows, dos;
};

std::vector<twin> twins(const std::string& dir) {
  // KOLT's own records, as a records file.
  std::string kolt;
  for (int i = 0; i < edition_KOLT.count; i++) kolt += std::string(edition_KOLT.namentick[i]) + "\n";
  writefile(dir + "/kolt-records.txt", kolt);
  const std::string build = BUILD_DIR, editions = build + "/test-editions/";
  std::vector<twin> t = {{"KOLT", dir + "/kolt-records.txt", build + "/bin/kolt",
                          build + "/windows/kolt.exe", build + "/KOLT.COM"}};
  const char* fixtures[][2] = {{"FXCS", "companies.csv"},
                               {"FXJS", "company_tickers.json"},
                               {"FXPI", "symbols.txt"},
                               {"FXTB", "holdings.tsv"}};
  for (auto& f : fixtures)
    t.push_back({f[0], std::string(TESTDATA) + "/" + f[1], editions + lower(f[0]),
                 editions + "windows/" + lower(f[0]) + ".exe", editions + f[0] + ".COM"});
  t.push_back({"BULK", std::string(FIXTURES_DIR) + "/bulk-symbols.txt", editions + "bulk",
               editions + "windows/bulk.exe", editions + "BULK.EXE"});
  return t;
}

std::vector<std::string> recordsof(const std::string& file) {
  import::readoptions o;
  o.file = file;
  return import::importlisting(readfile(file), o).records;
}

// A hit ("A"), a key to the next row, Esc, the last
// record whole, a miss, and the farewell; then the ports' sessions.
std::vector<std::string> sessions(const std::vector<std::string>& records) {
  std::vector<std::string> s = {"A\n \x1b" + records.back() + "\n" + "QQQQQ\n\n"};
  if (records.size() < 2000)
    for (const std::string& p : portsessions(static_cast<int>(records.size()))) s.push_back(p);
  return s;
}

class ListingEdition : public testing::Test {
 protected:
  void SetUp() override {
    dir = newfolder("listing-edition");
    ASSERT_NE("", dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Makes the edition into dir/<word>, and returns that folder.
  std::string make(const twin& t) {
    std::string out = dir + "/" + lower(t.word);
    toolrun r = tool({t.word, t.file, "-o", out});
    EXPECT_EQ(0, r.status) << r.out;
    return out + "/";
  }

  std::string dir;
};

// What a terminal receives from the program for a session typed in steps
// that each wait for the program's answer: "A", the first two records
// that hold it (each one's name awaited), Esc, a miss, the farewell.
std::string atterminal(const std::string& program, const std::vector<std::string>& records) {
  std::vector<std::string> names;
  for (const std::string& r : records)
    if (r.find('A') != std::string::npos && names.size() < 2) names.push_back(r.substr(0, 12));
  EXPECT_EQ(2u, names.size());
  ptysession s({program}, {{"LC_ALL", "C.UTF-8"}});
  std::string seen = s.expect("program > ");
  s.type("A\n");
  seen += s.expect(names[0]);
  s.type(" ");
  seen += s.expect(names[1]);
  s.type("\x1b");
  seen += s.expect("program > ");
  s.type("QQQQQ\n");
  seen += s.expect("program > ");
  s.type("\n");
  seen += s.expect("Good bye.");
  EXPECT_EQ(0, s.status());
  return seen;
}

}  // namespace

TEST_F(ListingEdition, ThePosixProgramIsItsCompiledTwin) {
  for (const twin& t : twins(dir)) {
    const std::string made = make(t) + lower(t.word);
    const std::vector<std::string> records = recordsof(t.file);
    for (const std::string& session : sessions(records)) {
      runresult a = runpiped(made, session), b = runpiped(t.posix, session);
      EXPECT_EQ(b.status, a.status) << t.word;
      EXPECT_TRUE(a.out == b.out) << t.word << " through a pipe, keys " << session.substr(0, 40);
    }
    EXPECT_EQ(atterminal(t.posix, records), atterminal(made, records)) << t.word << " at a terminal";
  }
}

#if WINDOWS_ON
TEST_F(ListingEdition, TheWindowsProgramIsItsCompiledTwin) {
  if (skipwithout("wine")) GTEST_SKIP() << "wine is not installed";
  usewine(WINEPREFIX_DIR);
  for (const twin& t : twins(dir)) {
    const std::string made = make(t) + lower(t.word) + ".exe";
    for (const std::string& session : sessions(recordsof(t.file))) {
      runresult a = runpiped(std::vector<std::string>{"wine", made}, session);
      runresult b = runpiped(std::vector<std::string>{"wine", t.windows}, session);
      EXPECT_EQ(b.status, a.status) << t.word;
      EXPECT_TRUE(a.out == b.out) << t.word << " under wine, keys " << session.substr(0, 40);
      EXPECT_NE("", a.out);
    }
  }
}
#endif

#ifdef WINDOWS_TOOL
// listing-edition.exe, the Windows archive's, under wine beside its stubs:
// from each file the same programs, review, page and README, byte for
// byte, as the native tool makes (a DOS .EXE in the folder DOS) (names through the table, not ICU; the
// digest through CNG); and a download refused, as it reads local files
// only.
TEST_F(ListingEdition, TheWindowsToolMakesWhatTheNativeOneMakes) {
  if (skipwithout("wine")) GTEST_SKIP() << "wine is not installed";
  usewine(WINEPREFIX_DIR);
  for (const twin& t : twins(dir)) {
    const std::string native = make(t), windows = dir + "/windows-" + lower(t.word);
    runresult r = runpiped(
        std::vector<std::string>{"wine", WINDOWS_TOOL, t.word, t.file, "-o", windows}, "");
    ASSERT_EQ(0, exitstatus(r)) << t.word << ": " << r.out;
    // The DOS .EXE in a folder of its own, as Windows' names know no case.
    std::map<std::string, std::string> want = folderfiles(native);
    if (want.count(t.word + ".EXE")) {
      want["DOS/" + t.word + ".EXE"] = want[t.word + ".EXE"];
      want.erase(t.word + ".EXE");
    }
    const std::map<std::string, std::string> made = folderfiles(windows);
    EXPECT_TRUE(want == made) << t.word;
    EXPECT_EQ(1u, made.count(lower(t.word) + ".exe")) << t.word;
  }
  // Refused, with nothing written: a download, and a folder of the user's.
  fs::create_directories(dir + "/precious");
  writefile(dir + "/precious/mythesis.txt", "keep");
  const std::string file = std::string(TESTDATA) + "/symbols.txt";
  const struct {
    std::vector<std::string> args;
    std::string says, folder;  // the folder left as it was, or not made
  } refused[] = {
      {{"--source", "x", "-o", dir + "/nowx"}, "reads local files only", dir + "/nowx"},
      {{"--url", "x", "-o", dir + "/nowx"}, "reads local files only", dir + "/nowx"},
      {{file, "-o", dir + "/precious"},
       dir + "/precious is not a folder that listing-edition wrote (it holds mythesis.txt)",
       dir + "/precious"},
      {{file, "-o", dir + "/nope/deeper/x"},
       dir + "/nope/deeper is not there; make it first, or give -o a folder in one that is",
       dir + "/nope"},
  };
  for (const auto& c : refused) {
    std::map<std::string, std::string> before;
    if (fs::exists(c.folder)) before = folderfiles(c.folder);
    std::vector<std::string> args = {WINDOWS_TOOL, "NOWX"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    toolrun r = tool(args, "wine");
    EXPECT_EQ(2, r.status) << c.args[0];
    EXPECT_NE(std::string::npos, r.out.find(c.says)) << r.out;
    EXPECT_TRUE(eachlinenames(r.out, "listing-edition")) << r.out;
    if (before.empty()) {
      EXPECT_FALSE(fs::exists(c.folder));
    } else {
      EXPECT_TRUE(before == folderfiles(c.folder)) << c.folder;
    }
  }
}
#endif

#if DOS_ON
TEST_F(ListingEdition, TheDosProgramIsItsCompiledTwin) {
  if (skipwithout("dosbox")) GTEST_SKIP() << "DOSBox is not installed";
  for (const twin& t : twins(dir)) {
    const std::string folder = make(t);
    const std::string made = folder + fs::path(t.dos).filename().string();
    ASSERT_TRUE(fs::exists(made)) << t.word << ": " << made;
    // Keys typed through the BIOS are slow, and none come after the last:
    // the scripted session and Esc at a first row; the pipes and wine show
    // the rest.
    std::vector<dosrun> runs;
    for (std::string keys : {sessions(recordsof(t.file))[0], std::string("zenith\n\x1b\n")}) {
      for (char& c : keys)
        if (c == '\n') c = '\r';
      // Spare Enters, as the DOS tests type: a program that took too few
      // keys ends at once instead of waiting for more to the timeout.
      runs.push_back({"", doskeys(keys + "\r\r\r\r"), 0});
    }
    std::vector<dosresult> a = runindosbox(made, runs), b = runindosbox(t.dos, runs);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); i++) {
      EXPECT_EQ(b[i].failed, a[i].failed) << t.word;
      EXPECT_TRUE(a[i].out == b[i].out) << t.word << " in DOSBox, session " << i;
      EXPECT_NE("", a[i].out);
    }
  }
}
#endif

// The .COM holds as many records as the build's, and one more makes the
// .EXE; past what an .EXE holds, the DOS program is left out with the limit
// named and the others made.
#if DOS_ON
TEST_F(ListingEdition, TheDosFormAndTheLimits) {
  import::readoptions o;
  o.file = "big.txt";
  const std::vector<std::string> records =
      import::importlisting(import::makebigfixture(DOS_EXE_RECORDS + 100).pipe, o).records;
  ASSERT_GT(records.size(), size_t{DOS_EXE_RECORDS});
  struct step {
    size_t count;
    const char* made;
    const char* missing;
  };
  for (const step s : {step{DOS_COM_RECORDS, "BIGR.COM", "BIGR.EXE"},
                       step{DOS_COM_RECORDS + 1, "BIGR.EXE", "BIGR.COM"},
                       step{DOS_EXE_RECORDS, "BIGR.EXE", "BIGR.COM"},
                       step{DOS_EXE_RECORDS + 1, "", "BIGR.EXE"}}) {
    std::string text;
    for (size_t i = 0; i < s.count; i++) text += records[i] + "\n";
    writefile(dir + "/big.txt", text);
    toolrun r = tool({"BIGR", dir + "/big.txt", "-o", dir + "/bigr"});
    EXPECT_EQ(0, r.status) << r.out;
    if (*s.made) {
      EXPECT_TRUE(fs::exists(dir + "/bigr/" + s.made)) << s.count;
    }
    EXPECT_FALSE(fs::exists(dir + "/bigr/" + s.missing)) << s.count;
    EXPECT_TRUE(fs::exists(dir + "/bigr/bigr")) << s.count;
    if (!*s.made) {
      EXPECT_FALSE(fs::exists(dir + "/bigr/BIGR.COM"));
      EXPECT_NE(std::string::npos, r.out.find("too many for the DOS .EXE program: it holds " )) << r.out;
      EXPECT_NE(std::string::npos, r.out.find("in the conventional memory it may take; BIGR.EXE is left out"))
          << r.out;
    }
  }
}
#endif

// The import's errors and exit statuses are listing-import's, and a failed
// run writes nothing, an earlier folder left as it was.
TEST_F(ListingEdition, TheImportsErrorsLeaveNothingWritten) {
  writefile(dir + "/empty.txt", "");
  writefile(dir + "/cut.json", "{\"0\":{\"ticker\":\"AA\",");
  struct bad {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const bad cases[] = {
      {{"NOWXY", TESTDATA "/companies.csv"}, 2, "bad edition word \"NOWXY\""},
      {{"NO W", TESTDATA "/companies.csv"}, 2, "bad edition word"},
      {{"NOWX"}, 2, "give the listing FILE"},
      {{"NOWX", TESTDATA "/companies.csv", "--format", "xml"}, 2, "xml not in"},
      {{"NOWX", dir + "/missing.csv"}, 1, "missing.csv"},
      {{"NOWX", dir + "/empty.txt"}, 1, "empty.txt"},
      {{"NOWX", dir + "/cut.json"}, 1, "cut.json"},
      {{"NOWX", TESTDATA "/symbols.txt", "--exchange", "Q"}, 1, "exchange"},
      {{"NOWX", TESTDATA "/symbols.txt", "--platform", "mac"}, 2,
       "listing-edition: --platform: mac not in {posix,windows,dos,web} (listing-edition --help "
       "lists the options)\n"},
      {{"NOWX", TESTDATA "/symbols.txt", "--bogus"}, 2,
       "listing-edition: The following argument was not expected: --bogus"},
  };
  // The earlier folder, an edition the tool made.
  ASSERT_EQ(0, tool({"NOWX", TESTDATA "/symbols.txt", "--platform", "posix", "-o", dir + "/nowx"}).status);
  const std::map<std::string, std::string> earlier = folderfiles(dir + "/nowx");
  for (const bad& b : cases) {
    std::vector<std::string> args = b.args;
    args.insert(args.end(), {"-o", dir + "/nowx"});
    toolrun r = tool(args);
    EXPECT_EQ(b.status, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(b.says)) << r.out;
    EXPECT_TRUE(eachlinenames(r.out, "listing-edition")) << r.out;
    EXPECT_TRUE(earlier == folderfiles(dir + "/nowx")) << b.args.back();
    EXPECT_EQ(3, std::distance(fs::directory_iterator(dir), fs::directory_iterator{}))
        << "a folder of the failed run is left";
    // listing-import says the same of the same file.
    if (b.status == 1) {
      std::vector<std::string> imp = {"--word", b.args[0]};
      imp.insert(imp.end(), b.args.begin() + 1, b.args.end());
      toolrun i = tool(imp, fs::path(EDITION_PROGRAM).parent_path() / "listing-import");
      EXPECT_EQ(r.status, i.status);
      EXPECT_EQ(r.out.substr(r.out.find(':')), i.out.substr(i.out.find(':')));
    }
  }
  // listing-import and listing-fetch tell a bad command line likewise.
  for (const char* name : {"listing-import", "listing-fetch"}) {
    toolrun r = tool({TESTDATA "/symbols.txt", "--bogus"},
                     fs::path(EDITION_PROGRAM).parent_path() / name);
    EXPECT_EQ(2, r.status) << name;
    EXPECT_TRUE(eachlinenames(r.out, name)) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("--bogus")) << r.out;
  }
  toolrun help = tool({"--help"}), version = tool({"--version"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("--all-securities"));
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(0u, version.out.find("listing-edition "));
}

// A damaged stub is named, and nothing is written: a copy of the tool
// beside a stubs folder whose POSIX or DOS stub is cut or marked over, or
// one without a platform's stub.
TEST_F(ListingEdition, ADamagedStubLeavesNothingWritten) {
  const std::string tooldir = dir + "/tool";
  fs::create_directories(tooldir);
  fs::copy(EDITION_PROGRAM, tooldir + "/listing-edition");
  fs::copy(STUBS_DIR, tooldir + "/stubs");
  std::vector<std::pair<std::string, std::string>> damages = {{"posix", "cut short"}};
  if (DOS_ON) damages.push_back({"dos.com", "no place for the records"});
  for (const auto& [name, says] : damages) {
    const std::string path = tooldir + "/stubs/" + name, whole = readfile(STUBS_DIR "/" + name);
    if (name == "posix") {
      writefile(path, whole.substr(0, whole.size() - 100));
    } else {
      std::string bytes = whole;
      bytes[bytes.find(std::string("tickerlookup:pl"))] = 't' ^ 0x20;
      writefile(path, bytes);
    }
    toolrun r = tool({"NOWX", TESTDATA "/companies.csv", "-o", dir + "/nowx"},
                     tooldir + "/listing-edition");
    EXPECT_EQ(1, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(path + ": the ")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(says)) << r.out;
    EXPECT_FALSE(fs::exists(dir + "/nowx"));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
    writefile(path, whole);
  }
  // A stub that this build does not make: a platform named with --platform
  // is refused as a damaged stub is; with all four, the others are made
  // and a line says which is left out and why.
  const fs::path stubs = fs::canonical(tooldir) / "stubs";
  const struct {
    std::string stub, platform, what, left;
  } missing[] = {
      {"windows.exe", "windows", "the Windows program", "nowx.exe"},
      {"dos.com", "dos", "the DOS .COM program", "NOWX.COM"},
      {"web.stub", "web", "the web page", "web/nowx"},
  };
  for (const auto& m : missing) {
    if (!fs::exists(stubs / m.stub)) continue;  // not in this build either
    fs::rename(stubs / m.stub, dir + "/aside");
    const std::string lacks = "no stub for " + m.what + " (" + m.stub + ") in " + stubs.string();
    toolrun named = tool({"NOWX", TESTDATA "/companies.csv", "--platform", "posix", "--platform",
                          m.platform, "-o", dir + "/nowx"},
                         tooldir + "/listing-edition");
    EXPECT_EQ(1, named.status) << named.out;
    EXPECT_EQ("listing-edition: --platform " + m.platform + ": " + lacks +
                  "; this build of listing-edition cannot make it\n",
              named.out);
    EXPECT_FALSE(fs::exists(dir + "/nowx"));
    toolrun all = tool({"NOWX", TESTDATA "/companies.csv", "-o", dir + "/nowx"},
                       tooldir + "/listing-edition");
    EXPECT_EQ(0, all.status) << all.out;
    EXPECT_NE(std::string::npos, all.out.find("\n" + lacks + "; ")) << all.out;
    EXPECT_FALSE(fs::exists(dir + "/nowx/" + m.left)) << m.stub;
    EXPECT_TRUE(fs::exists(dir + "/nowx/nowx")) << m.stub;
    fs::remove_all(dir + "/nowx");
    fs::rename(dir + "/aside", stubs / m.stub);
  }
  // A copy with no stubs beside it names, in full, where it looked.
  fs::remove_all(tooldir + "/stubs");
  toolrun r = tool({"NOWX", TESTDATA "/companies.csv", "-o", dir + "/nowx"},
                   tooldir + "/listing-edition");
  EXPECT_EQ(1, r.status) << r.out;
  const fs::path whole = fs::canonical(tooldir);
  EXPECT_NE(std::string::npos,
            r.out.find("listing-edition: the prebuilt programs it fills are not there: not in " +
                       (whole / "stubs").string() + " nor in " +
                       (whole.parent_path() / "lib/tickerlookup/stubs").string() + "; "))
      << r.out;
  EXPECT_FALSE(fs::exists(dir + "/nowx"));
}

// Nothing but the tool and its stubs: no compiler, linker or other program
// on the PATH, and no environment.
TEST_F(ListingEdition, RunsWithNoCompilerOnThePath) {
  fs::create_directories(dir + "/empty");
  toolrun r = tool({"NOWX", TESTDATA "/company_tickers.json", "-o", dir + "/nowx"}, EDITION_PROGRAM,
                   "env -i PATH=" + quoted(dir + "/empty"));
  ASSERT_EQ(0, r.status) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("12 records")) << r.out;
  for (const char* f : {"nowx", "nowx-review.tsv", "README.txt"})
    EXPECT_TRUE(fs::exists(dir + "/nowx/" + f)) << f;
  EXPECT_NE(std::string::npos, readfile(dir + "/nowx/README.txt").find("Source: imported from company_tickers.json"));
  runresult p = runpiped(dir + "/nowx/nowx", "\n");
  EXPECT_EQ(expectedbanner("NOWX") + expectedprompt + expectedfarewell, p.out);
}

// --url downloads the file as ./dev edition does, keeps it in the user's
// cache, and the README names where it came from.
TEST_F(ListingEdition, MakesTheEditionOfADownload) {
  testserver server;
  server.answer("/files/company_tickers.json",
                testserver::ok(readfile(TESTDATA "/company_tickers.json"),
                               "Content-Type: application/json\r\n"));
  toolrun r = tool({"NOWX", "--url", server.url("/files/company_tickers.json"), "--platform",
                    "posix", "-o", dir + "/nowx"},
                   EDITION_PROGRAM, "XDG_CACHE_HOME=" + quoted(dir + "/cache"));
  ASSERT_EQ(0, r.status) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("12 records")) << r.out;
  EXPECT_EQ(1, server.requests("/files/company_tickers.json"));
  EXPECT_TRUE(fs::exists(dir + "/cache/tickerlookup"));
  EXPECT_NE(std::string::npos,
            readfile(dir + "/nowx/README.txt").find("Downloaded from " + server.url("/files/company_tickers.json")))
      << readfile(dir + "/nowx/README.txt");
  EXPECT_FALSE(fs::exists(dir + "/nowx/nowx.exe"));
  EXPECT_EQ(runpiped(dir + "/nowx/nowx", "a\n\n").status, 0);

  // A failed download names the URL, why, and the command to run once the
  // user has the file, with the options given but the download's.
  server.answer("/page.txt", testserver::ok("<!DOCTYPE html><html></html>\n",
                                            "Content-Type: text/html\r\n"));
  const struct {
    std::string path, why;
  } failed[] = {
      {"/gone.txt", "the server answered HTTP 404 Not Found"},
      {"/page.txt", "the server sent an HTML page, not a listing"},
  };
  for (const auto& f : failed) {
    toolrun r = tool({"nowy", "--url", server.url(f.path), "--refresh", "--format", "pipe",
                      "--platform", "posix", "-o", dir + "/nowy"},
                     EDITION_PROGRAM, "XDG_CACHE_HOME=" + quoted(dir + "/cache"));
    EXPECT_EQ(1, r.status) << r.out;
    EXPECT_EQ("listing-edition: cannot download " + server.url(f.path) + ": " + f.why +
                  "; download it yourself and run listing-edition nowy FILE -o " + dir +
                  "/nowy --format pipe --platform posix\n",
              r.out);
    EXPECT_FALSE(fs::exists(dir + "/nowy"));
  }
}

// DIR is replaced only where it is the tool's own earlier folder or empty;
// a folder of the user's, the current folder or one that holds it, a
// symbolic link, or a DIR whose folder is not there, is refused with
// nothing written, whatever the form of DIR.
TEST_F(ListingEdition, ReplacesOnlyAFolderItWrote) {
  const std::string file = TESTDATA "/symbols.txt";
  // With the page, where the build makes it (a platform named without its
  // stub fails).
  std::vector<std::string> platforms = {"--platform", "posix"};
  if (fs::exists(STUBS_DIR "/web.stub")) platforms.insert(platforms.end(), {"--platform", "web"});
  auto edition = [&](const std::string& word, const std::string& out) {
    std::vector<std::string> args = {word, file, "-o", out};
    args.insert(args.end(), platforms.begin(), platforms.end());
    ASSERT_EQ(0, tool(args).status);
  };
  fs::create_directories(dir + "/precious");
  writefile(dir + "/precious/mythesis.txt", "keep");
  fs::create_directories(dir + "/t/inner");
  fs::create_directories(dir + "/here/nowy");
  writefile(dir + "/here/nowy/mythesis.txt", "keep");
  edition("NOWX", dir + "/added");
  writefile(dir + "/added/notes.txt", "mine");
  edition("NOWX", dir + "/withpage");
  if (fs::exists(dir + "/withpage/web/nowx")) writefile(dir + "/withpage/web/nowx/notes.txt", "mine");
  fs::create_directories(dir + "/withfolder/sub");
  edition("NOWX", dir + "/inside");
  edition("NOWX", dir + "/linked");
  fs::create_symlink(dir + "/precious", dir + "/linked/nowx.exe");
  writefile(dir + "/file", "keep");
  fs::create_directories(dir + "/empty");
  edition("NOWX", dir + "/earlier");
  edition("NOWX", dir + "/out");
  fs::create_directory_symlink("out", dir + "/lnk");
  const std::string notours = " is not a folder that listing-edition wrote";
  struct refusal {
    std::string cwd;  // where it runs
    std::vector<std::string> output;  // -o DIR, or none
    std::string says;  // what it refuses with; "" if it writes
    std::string written;  // the folder written, or left as it was
  };
  std::vector<refusal> cases = {
      {dir, {"-o", "precious"}, "precious" + notours + " (it holds mythesis.txt), and it replaces "
       "only its own earlier folder or an empty one; give -o a new or empty folder, or move "
       "precious away first\n", dir + "/precious"},
      {dir, {"-o", dir + "/precious/"}, dir + "/precious" + notours, dir + "/precious"},
      {dir + "/here", {}, "nowy" + notours + " (it holds mythesis.txt)", dir + "/here/nowy"},
      {dir + "/t/inner", {"-o", dir + "/t"}, dir + "/t holds the current folder, which "
       "listing-edition does not replace; give -o a folder elsewhere, or run it from another "
       "folder\n", dir + "/t"},
      {dir + "/t/inner", {"-o", ".."}, ".. holds the current folder", dir + "/t"},
      {dir + "/t/inner", {"-o", "."}, ". is the current folder", dir + "/t/inner"},
      {dir + "/inside", {"-o", dir + "/inside"}, "is the current folder", dir + "/inside"},
      {dir, {"-o", "added"}, "added" + notours + " (it holds notes.txt)", dir + "/added"},
      {dir, {"-o", "withfolder"}, notours + " (it holds sub)", dir + "/withfolder"},
      {dir, {"-o", "linked"}, notours + " (it holds nowx.exe)", dir + "/linked"},
      {dir, {"-o", "file"}, "file is there and is not a folder", dir + "/file"},
      {dir, {"-o", "lnk"}, "lnk is a symbolic link, which listing-edition does not replace; give "
       "-o the folder itself or a new one\n", dir + "/lnk"},
      {dir, {"-o", "lnk/"}, "lnk is a symbolic link", dir + "/lnk"},
      {dir, {"-o", "nope/deeper/x"}, "nope/deeper is not there; make it first, or give -o a "
       "folder in one that is\n", dir + "/nope"},
      {dir, {"-o", dir + "/file/x"}, dir + "/file is not a folder; give -o a folder in one that "
       "is\n", dir + "/file"},
      {dir, {"-o", "empty"}, "", dir + "/empty"},
      {dir, {"-o", "earlier"}, "", dir + "/earlier"},
      {dir + "/t/inner", {"-o", "nowy"}, "", dir + "/t/inner/nowy"},
  };
  // Where the build makes the web page: a folder of an earlier edition.
  if (fs::exists(dir + "/inside/web/nowx")) {
    cases.insert(cases.begin(), {
        {dir + "/inside/web", {"-o", dir + "/inside"}, "holds the current folder", dir + "/inside"},
        {dir, {"-o", "withpage"}, notours + " (it holds web/nowx/notes.txt)", dir + "/withpage"}});
  }
  for (const auto& c : cases) {
    const std::string parent = fs::path(c.written).parent_path();
    auto entries = [&] { return std::distance(fs::directory_iterator(parent), fs::directory_iterator{}); };
    std::map<std::string, std::string> before;
    if (fs::is_directory(c.written)) before = folderfiles(c.written);
    const auto beside = entries();
    const bool existed = fs::exists(c.written);
    std::vector<std::string> args = {"NOWY", file};
    args.insert(args.end(), c.output.begin(), c.output.end());
    toolrun r = tool(args, EDITION_PROGRAM, "cd " + quoted(c.cwd) + " &&");
    const std::string where = c.cwd + " -o " + (c.output.empty() ? "" : c.output[1]);
    if (c.says.empty()) {
      EXPECT_EQ(0, r.status) << where << ": " << r.out;
      EXPECT_EQ(0u, readfile(c.written + "/README.txt").find("The NOWY edition")) << where;
      EXPECT_TRUE(fs::exists(c.written + "/nowy")) << where;
      EXPECT_FALSE(fs::exists(c.written + "/nowx")) << where << ": the earlier edition is gone";
      EXPECT_EQ(beside + (existed ? 0 : 1), entries()) << where << ": a folder is left beside";
      continue;
    }
    EXPECT_EQ(2, r.status) << where << ": " << r.out;
    EXPECT_NE(std::string::npos, r.out.find(c.says)) << where << ": " << r.out;
    EXPECT_TRUE(eachlinenames(r.out, "listing-edition")) << r.out;
    if (fs::is_directory(c.written)) {
      EXPECT_TRUE(before == folderfiles(c.written)) << where;
    } else if (existed) {
      EXPECT_EQ("keep", readfile(c.written));
    } else {
      EXPECT_FALSE(fs::exists(c.written)) << where;
    }
    EXPECT_EQ(beside, entries()) << where << ": something was written beside it";
  }
  EXPECT_TRUE(fs::is_symlink(dir + "/lnk"));
}
