// The packages CPack made for the tests: the Debian package holds every
// edition's programs, their man pages, copyright and changelog, and nothing
// else; a program unpacked from it runs a session; each archive holds its
// port's programs and a README.TXT as that system reads text.  Nothing is
// installed: the package is only listed and unpacked into a temporary folder.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "listings/listing.h"
#include "testing/testing.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream s(text);
  for (std::string part; std::getline(s, part, separator);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

const std::vector<std::string> editions = split(EDITIONS, ':');
const std::vector<std::string> posixprograms = split(POSIX_PROGRAMS, ':');
const std::vector<std::string> dosprograms = split(DOS_PROGRAMS, ':');
const std::vector<std::string> windowsprograms = split(WINDOWS_PROGRAMS, ':');
const std::vector<std::string> webpages = split(WEB_PAGES, ':');
// The tools beside the programs (listing-import, listing-fetch), where the
// build makes them.
#ifndef TOOL_PROGRAMS
#define TOOL_PROGRAMS ""
#endif
// The editions too big for a DOS program, which the DOS build leaves out.
const std::vector<std::string> dosleftout = split(DOS_LEFT_OUT, ':');
const std::vector<std::string> stubfiles = split(STUB_FILES, ':');

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(c));
  return text;
}

std::string name(const std::string& path) { return fs::path(path).filename(); }

// What an edition's source says of where its records came from.
std::string sourceline(const std::string& edition) {
  std::istringstream source(readfile(SOURCE_DIR "/listings/" + edition + ".cc"));
  for (std::string line; std::getline(source, line);)
    if (line.rfind("// Source: ", 0) == 0) return line.substr(11);
  return "";
}

int records(const std::string& edition) {
  std::istringstream source(readfile(SOURCE_DIR "/listings/" + edition + ".cc"));
  int n = 0;
  for (std::string line; std::getline(source, line);)
    n += line.rfind("    \"", 0) == 0 && line.size() == 37 && line.substr(35) == "\",";
  return n;
}

// The text as a man page writes it: a hyphen as \-.
std::string roff(std::string text) {
  for (size_t at = 0; (at = text.find('-', at)) != std::string::npos; at += 2)
    text.insert(at, "\\");
  return text;
}

std::vector<std::string> names(const std::vector<std::string>& paths) {
  std::vector<std::string> n;
  for (const std::string& p : paths) n.push_back(name(p));
  return n;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// A fresh temporary folder, removed with everything in it at the end.
class tempfolder {
 public:
  tempfolder() {
    char dir[] = "/tmp/packagetestXXXXXX";
    if (mkdtemp(dir)) path_ = dir;
  }
  ~tempfolder() {
    if (!path_.empty()) fs::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// "mode owner path", with " -> target" for a link, as dpkg-deb -c lists them.
std::vector<std::string> debcontents(const std::string& deb) {
  runresult r = runpiped({"dpkg-deb", "-c", deb}, "");
  EXPECT_EQ(0, r.status);
  std::vector<std::string> entries;
  for (const std::string& line : split(r.out, '\n')) {
    std::stringstream s(line);
    std::string mode, owner, size, date, time, path;
    s >> mode >> owner >> size >> date >> time >> std::ws;
    std::getline(s, path);
    entries.push_back(mode + " " + owner + " " + path);
  }
  return entries;
}

// What the Debian package should hold: each file with its mode, and every
// folder on the way to one.
std::vector<std::string> expecteddebcontents() {
  std::vector<std::pair<std::string, std::string>> files = {
      {"-rw-r--r--", "usr/share/doc/tickerlookup/copyright"},
      {"-rw-r--r--", "usr/share/doc/tickerlookup/changelog.gz"},
      {"-rw-r--r--", "usr/share/doc/tickerlookup/README.md"},
  };
  for (const std::string& edition : editions) {
    std::string program = lower(edition);
    files.push_back({"-rwxr-xr-x", "usr/bin/" + program});
    files.push_back({"-rw-r--r--", "usr/share/man/man1/" + program + ".1.gz"});
  }
  for (const std::string& p : dosprograms)
    files.push_back({"-rw-r--r--", "usr/share/tickerlookup/dos/" + name(p)});
  for (const std::string& p : windowsprograms)
    files.push_back({"-rw-r--r--", "usr/share/tickerlookup/windows/" + name(p)});
  if (EDITION_TOOL) {
    files.push_back({"-rwxr-xr-x", "usr/bin/listing-edition"});
    files.push_back({"-rw-r--r--", "usr/share/man/man1/listing-edition.1.gz"});
    for (const std::string& p : stubfiles)
      files.push_back({"-rw-r--r--", "usr/lib/tickerlookup/stubs/" + name(p)});
  }

  std::set<std::string> entries;
  for (const auto& [mode, path] : files) {
    entries.insert(mode + " root/root ./" + path);
    for (fs::path dir = fs::path(path).parent_path(); !dir.empty(); dir = dir.parent_path())
      entries.insert("drwxr-xr-x root/root ./" + dir.string() + "/");
  }
  return {entries.begin(), entries.end()};
}

// The packages take their DOS and Windows programs from what the build made:
// one of each for every edition, WORD.COM or, too big for a .COM, WORD.EXE.
TEST(Package, EveryEditionHasOneProgramOnEachPortBuilt) {
  if (!dosprograms.empty()) {
    std::vector<std::string> words;
    for (const std::string& n : names(dosprograms)) {
      std::string extension = fs::path(n).extension();
      EXPECT_TRUE(extension == ".COM" || extension == ".EXE") << n;
      words.push_back(fs::path(n).stem());
    }
    words.insert(words.end(), dosleftout.begin(), dosleftout.end());
    EXPECT_EQ(sorted(editions), sorted(words));
  }
  if (!windowsprograms.empty()) {
    std::vector<std::string> want;
    for (const std::string& edition : editions) want.push_back(lower(edition) + ".exe");
    EXPECT_EQ(sorted(want), sorted(names(windowsprograms)));
  }
}

TEST(Package, DebianPackageHoldsEveryEditionAndNothingElse) {
  if (skipwithout("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  EXPECT_EQ(expecteddebcontents(), sorted(debcontents(DEB_FILE)));
}

TEST(Package, ProgramsUnpackedFromTheDebianPackageRunASession) {
  if (skipwithout("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  tempfolder root;
  ASSERT_FALSE(root.path().empty());
  ASSERT_EQ(0, runpiped({"dpkg-deb", "-x", DEB_FILE, root.path()}, "").status);

  const std::string session = "zenith\n \nco\n \x1b  \n\n";
  for (size_t i = 0; i < editions.size(); i++) {
    std::string program = root.path() + "/usr/bin/" + lower(editions[i]);
    runresult r = runpiped(program, session);
    EXPECT_EQ(0, r.status) << program;
    EXPECT_EQ(0u, r.out.rfind(expectedbanner(editions[i]), 0)) << program;
    EXPECT_EQ(runpiped(posixprograms[i], session).out, r.out) << program;
  }
  // The README the man pages point at is the installed programs' user's
  // text, not the source tree's.
  const std::string readme = "/usr/share/doc/tickerlookup/README.md";
  EXPECT_NE(std::string::npos, readfile(SOURCE_DIR "/doc/edition.1.in").find(readme));
  EXPECT_EQ(readfile(SOURCE_DIR "/doc/package-readme.md"), readfile(root.path() + readme));

  for (const std::string& p : dosprograms)
    EXPECT_EQ(readfile(p), readfile(root.path() + "/usr/share/tickerlookup/dos/" + name(p))) << p;
  for (const std::string& p : windowsprograms)
    EXPECT_EQ(readfile(p), readfile(root.path() + "/usr/share/tickerlookup/windows/" + name(p)))
        << p;
}

// listing-edition from the package's files alone, with no compiler or any
// other program on the PATH and no environment: KOLT's records made into
// its programs, which are the package's own KOLT programs.
TEST(Package, ListingEditionRunsFromTheDebianPackageAlone) {
  if (!EDITION_TOOL) GTEST_SKIP() << "the build makes no listing-edition";
  if (skipwithout("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  tempfolder root;
  ASSERT_FALSE(root.path().empty());
  ASSERT_EQ(0, runpiped({"dpkg-deb", "-x", DEB_FILE, root.path()}, "").status);
  std::string records;
  for (int i = 0; i < edition_KOLT.count; i++) records += std::string(edition_KOLT.namentick[i]) + "\n";
  writefile(root.path() + "/kolt.txt", records);
  fs::create_directories(root.path() + "/nothing");
  runresult r = runpiped({"env", "-i", "PATH=" + root.path() + "/nothing",
                          root.path() + "/usr/bin/listing-edition", "KOLT",
                          root.path() + "/kolt.txt", "-o", root.path() + "/made"},
                         "");
  ASSERT_EQ(0, r.status) << r.out;
  const std::string session = "zenith\n \nco\n \x1b  \nQQQQQ\n\n";
  EXPECT_EQ(runpiped(root.path() + "/usr/bin/kolt", session).out,
            runpiped(root.path() + "/made/kolt", session).out);
  for (const std::string& p : dosprograms)
    if (name(p) == "KOLT.COM") {
      EXPECT_TRUE(fs::exists(root.path() + "/made/KOLT.COM"));
    }
  // Its page says how, in the three lines the README gives too.
  std::string page = runpiped({"gzip", "-dc", root.path() + "/usr/share/man/man1/listing-edition.1.gz"}, "").out;
  EXPECT_NE(std::string::npos, page.find("listing-edition")) << page;
}

// The tools say the version the package was made with: one number, set in
// CMakeLists.txt, that --version shows and the package's Version field holds
// (after it, a package of imported editions has their listing's date).
TEST(Package, EveryToolShowsThePackagesVersion) {
  if (skipwithout("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  runresult field = runpiped({"dpkg-deb", "-f", DEB_FILE, "Version"}, "");
  ASSERT_EQ(0, field.status);
  std::string version = field.out.substr(0, field.out.find_first_of("+\n"));
  ASSERT_FALSE(version.empty());
  std::vector<std::string> tools = split(TOOL_PROGRAMS, ':');
  tools.push_back(SOURCE_DIR "/dev");
  for (const std::string& tool : tools) {
    runresult r = runpiped({tool, "--version"}, "");
    EXPECT_EQ(0, r.status) << tool;
    EXPECT_EQ(name(tool) + " (tickerlookup) " + version + "\n", r.out) << tool;
  }
}

// Every program the package installs has its own manual page, titled with
// its name; an edition's names its program and exchange, and lists every
// edition of the package with its records and where they came from.
TEST(Package, EveryInstalledProgramHasItsManualPage) {
  if (skipwithout("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  tempfolder root;
  ASSERT_FALSE(root.path().empty());
  ASSERT_EQ(0, runpiped({"dpkg-deb", "-x", DEB_FILE, root.path()}, "").status);
  std::vector<std::string> programs;
  for (const auto& entry : fs::directory_iterator(root.path() + "/usr/bin"))
    programs.push_back(entry.path().filename());
  ASSERT_FALSE(programs.empty());
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    fs::path page = root.path() + "/usr/share/man/man1/" + program + ".1.gz";
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(page)));
    std::string text = "\n" + runpiped({"gzip", "-dc", page.string()}, "").out;
    std::string title = program;
    for (char& c : title) c = static_cast<char>(toupper(c));
    EXPECT_NE(std::string::npos, text.find("\n.TH " + title + " 1 ")) << text;
    EXPECT_NE(std::string::npos, text.find("\n.SH NAME\n" + program + " \\- ")) << text;
  }
  for (const std::string& edition : editions) {
    std::string page = runpiped({"gzip", "-dc", root.path() + "/usr/share/man/man1/" +
                                                    lower(edition) + ".1.gz"},
                                "")
                           .out;
    EXPECT_NE(std::string::npos, page.find("ticker symbol on the " + edition + " exchange"))
        << edition;
    EXPECT_FALSE(std::regex_search(page, std::regex("@[A-Z_]+@"))) << edition << ": " << page;
    for (const std::string& other : editions) {
      std::string from = sourceline(other);
      ASSERT_FALSE(from.empty()) << other;
      EXPECT_NE(std::string::npos,
                page.find(".TP\n.B " + lower(other) + "\n" + std::to_string(records(other)) +
                          " records; " + roff(from) + "\n"))
          << edition << " on " << other;
    }
  }
}

// Each edition's page scripts a session of its own records: the command
// the page gives, run with the package's program, writes the table of the
// rows the page names, and nothing else.  And the page points at the other
// editions' pages and listing-edition's, one list.
TEST(Package, EveryEditionsPageShowsASessionItsProgramRuns) {
  if (skipwithout("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is not installed";
  tempfolder root;
  ASSERT_FALSE(root.path().empty());
  ASSERT_EQ(0, runpiped({"dpkg-deb", "-x", DEB_FILE, root.path()}, "").status);
  for (const std::string& edition : editions) {
    SCOPED_TRACE(edition);
    const std::string program = lower(edition);
    const std::string page =
        runpiped({"gzip", "-dc", root.path() + "/usr/share/man/man1/" + program + ".1.gz"}, "")
            .out;
    pagesession session = manpagesession(page);
    ASSERT_NE("", session.command) << page;
    EXPECT_NE(std::string::npos, session.command.find("| " + program)) << session.command;
    EXPECT_FALSE(session.records.empty()) << page;
    runresult r = runpiped(
        {"sh", "-c", "PATH=$0:$PATH && " + session.command, root.path() + "/usr/bin"}, "");
    EXPECT_EQ(0, exitstatus(r)) << session.command;
    EXPECT_EQ(expectedbanner(edition) + expectedprompt + expectedtable(session.records) +
                  expectedprompt + expectedfarewell,
              r.out)
        << session.command;

    std::string seealso;
    for (const std::string& other : editions)
      if (other != edition) seealso += ".BR " + lower(other) + " (1),\n";
    if (EDITION_TOOL) seealso += ".BR listing\\-edition (1)\n";
    if (!seealso.empty() && seealso[seealso.size() - 2] == ',')
      seealso.erase(seealso.size() - 2, 1);
    EXPECT_NE(std::string::npos, page.find("\n.SH SEE ALSO\n" + seealso + ".PP\n")) << page;
  }
}

// True when every line of the text ends in CR LF and no CR stands alone.
bool crlfthroughout(const std::string& text) {
  if (text.empty() || text.back() != '\n') return false;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
  }
  return true;
}

// Unpacks the archive, checks it holds exactly the programs, README.TXT and
// LICENSE.TXT at its top (and the other files, by their names in it), the
// programs as built, and returns README.TXT.
std::string expectarchiveholds(const std::string& zip,
                               const std::vector<std::string>& programs,
                               const std::map<std::string, std::string>& others = {}) {
  runresult list = runpiped({"unzip", "-Z1", zip}, "");
  EXPECT_EQ(0, list.status) << zip;
  std::vector<std::string> want = names(programs);
  want.push_back("README.TXT");
  want.push_back("LICENSE.TXT");
  for (const auto& [in, built] : others) want.push_back(in);
  std::vector<std::string> listed;
  // A folder's own entry is no file.
  for (const std::string& n : split(list.out, '\n'))
    if (n.empty() || n.back() != '/') listed.push_back(n);
  EXPECT_EQ(sorted(want), sorted(listed));

  tempfolder dir;
  EXPECT_EQ(0, runpiped({"unzip", "-q", zip, "-d", dir.path()}, "").status);
  for (const std::string& p : programs)
    EXPECT_EQ(readfile(p), readfile(dir.path() + "/" + name(p))) << p;
  for (const auto& [in, built] : others)
    EXPECT_TRUE(readfile(built) == readfile(dir.path() + "/" + in)) << in;
  std::string readme = readfile(dir.path() + "/README.TXT");
  EXPECT_TRUE(crlfthroughout(readme));
  // The licence, as DOS and Windows read text, which README.TXT names.
  std::string licence = readfile(SOURCE_DIR "/LICENSE");
  for (size_t at = 0; (at = licence.find('\n', at)) != std::string::npos; at += 2)
    licence.insert(at, "\r");
  EXPECT_EQ(licence, readfile(dir.path() + "/LICENSE.TXT"));
  EXPECT_NE(std::string::npos, readme.find("MIT licence, in LICENSE.TXT"));
  for (const std::string& n : names(programs))
    EXPECT_NE(std::string::npos, readme.find(n)) << "README.TXT does not name " << n;
  return readme;
}

TEST(Package, DosArchiveHoldsTheDosProgramsAndReadmeIn8Dot3Names) {
  if (dosprograms.empty()) GTEST_SKIP() << "no DOS programs were built";
  if (skipwithout("unzip")) GTEST_SKIP() << "unzip is not installed";
  std::string readme = expectarchiveholds(DOS_ARCHIVE, dosprograms);

  const std::regex dosname("[A-Z0-9_-]{1,8}(\\.[A-Z0-9_-]{1,3})?");
  for (const std::string& n : split(runpiped({"unzip", "-Z1", DOS_ARCHIVE}, "").out, '\n'))
    EXPECT_TRUE(std::regex_match(n, dosname)) << n << " is not an 8.3 name";
  // Each program with its edition's records and where they came from, a
  // part of the source's line a line.
  for (const std::string& p : dosprograms) {
    std::string edition = fs::path(p).stem();
    std::string from = sourceline(edition), parts;
    for (size_t at = 0; (at = from.find("; ", at)) != std::string::npos;)
      from.replace(at, 2, "\r\n    ");
    EXPECT_NE(std::string::npos, readme.find("  " + name(p) + ": " +
                                             std::to_string(records(edition)) +
                                             " companies\r\n    " + from + "\r\n"))
        << p;
  }
  // Its sample table is drawn in code page 437, not in UTF-8.
  EXPECT_NE(std::string::npos, readme.find(cp437("╔══")));
  EXPECT_EQ(std::string::npos, readme.find("\xE2\x95"));
}

TEST(Package, WindowsArchiveHoldsTheExeProgramsAndReadme) {
  if (windowsprograms.empty()) GTEST_SKIP() << "no Windows programs were built";
  if (skipwithout("unzip")) GTEST_SKIP() << "unzip is not installed";
  // listing-edition.exe, where the import is built, with its stubs beside.
  std::map<std::string, std::string> tool;
  if (*WINDOWS_EDITION_TOOL) {
    tool["listing-edition.exe"] = WINDOWS_EDITION_TOOL;
    for (const std::string& s : stubfiles) tool["stubs/" + name(s)] = s;
  }
  std::string readme = expectarchiveholds(WINDOWS_ARCHIVE, windowsprograms, tool);
  if (*WINDOWS_EDITION_TOOL) {
    EXPECT_NE(std::string::npos, readme.find("listing-edition WORD listing-file -o DIR\r\n"));
  }
}

// The site as build/web/ holds it, file for file: the page naming the
// editions, and one folder per edition's page with what the page loads, the
// licences of the font and the terminal library, and the compressed copies
// of the larger files.
TEST(Package, WebArchiveIsTheSite) {
  if (webpages.empty()) GTEST_SKIP() << "no web pages were built";
  if (skipwithout("unzip")) GTEST_SKIP() << "unzip is not installed";
  std::vector<std::string> site;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(WEB_DIR))
    if (entry.is_regular_file())
      site.push_back(std::filesystem::relative(entry.path(), WEB_DIR).string());
  std::vector<std::string> got;
  for (const std::string& n : split(runpiped({"unzip", "-Z1", WEB_ARCHIVE}, "").out, '\n'))
    if (n.back() != '/') got.push_back(n);
  EXPECT_EQ(sorted(site), sorted(got));

  std::vector<std::string> want = {"index.html", "icon.svg", "sw.js", "LICENSE.txt"};
  for (const std::string& dir : webpages) {
    std::string page = name(dir);
    for (const char* file : {"index.html", "page.js", "page.css", "xterm.js", "xterm.css",
                             "icon.svg", "manifest.webmanifest", "sw.js",
                             "DejaVuSansMono.woff2", "DejaVuSansMono-LICENSE.txt",
                             "xterm-LICENSE.txt", "xterm.js.gz", "xterm.js.br"})
      want.push_back(page + "/" + file);
    for (const char* suffix : {".js", ".js.gz", ".js.br"})
      want.push_back(page + "/" + page + suffix);
  }
  for (const std::string& file : want)
    EXPECT_NE(got.end(), std::find(got.begin(), got.end(), file)) << file;
  std::vector<std::string> pages = names(webpages);
  for (const std::string& edition : editions)
    EXPECT_NE(pages.end(), std::find(pages.begin(), pages.end(), lower(edition))) << edition;
}

TEST(Package, LintianFindsNoErrorOrWarning) {
  if (skipwithout("lintian")) GTEST_SKIP() << "lintian is not installed";
  runresult r = runpiped({"lintian", "--fail-on", "error,warning", DEB_FILE}, "");
  EXPECT_EQ(0, r.status) << r.out;
}

}  // namespace

// The check CPack runs before it packages (cmake/packagecheck.cmake): an
// edition whose program would take the name of one the system has stops
// the packaging with the reason ./dev edition gives; editions of other
// words pass.
TEST(Package, AnEditionWhoseProgramClashesIsNotPackaged) {
  if (skipwithout("dpkg-query")) GTEST_SKIP() << "dpkg-query is not installed";
  auto check = [](const std::string& editions) {
    runresult r = runpiped({"sh", "-c", "cmake \"-DCPACK_TICKERLOOKUP_EDITIONS=$0\" "
                                        "-DCPACK_TICKERLOOKUP_CLASH=\"$1/cmake/program-clash\" "
                                        "-P \"$1/cmake/packagecheck.cmake\" 2>&1",
                            editions, SOURCE_DIR},
                           "");
    // CMake folds a message's lines; the text is the same unfolded.
    r.out = std::regex_replace(r.out, std::regex("\\s+"), " ");
    return r;
  };
  runresult r = check("KOLT;BRUV;HELP");
  EXPECT_EQ(0, r.status) << r.out;
  r = check("KOLT;SORT;BRUV");
  EXPECT_NE(0, r.status);
  EXPECT_NE(std::string::npos,
            r.out.find("listings/SORT.cc is not packaged: SORT cannot be an edition's word: its "
                       "program sort would clash with /usr/bin/sort of the Debian package "
                       "coreutils"))
      << r.out;
}
