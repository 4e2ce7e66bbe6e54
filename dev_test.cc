// ./dev as a user meets it.  `./dev run` in a copy of the source tree: it
// builds that edition's program and nothing else.  Then ./dev test,
// ./dev package and ./dev web --serve in a small tree of their own, with
// cmake, ctest, cpack and lintian stood in for by scripts that log how they
// were called: what ./dev itself shows of each step, and how it ends.
// Last, ./dev edition in a tree configured for the web pages whose npm
// packages are gone.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "testing/testing.h"

namespace fs = std::filesystem;

namespace {

// ./dev in `tree` with the arguments, standard error with its output, `path`
// ahead of the PATH and `env` (NAME=value words) set.
runresult dev(const fs::path& tree, const std::vector<std::string>& args,
              const std::string& input = "", const std::string& path = "",
              const std::vector<std::string>& env = {}) {
  std::vector<std::string> argv = {"env"};
  argv.insert(argv.end(), env.begin(), env.end());
  argv.insert(argv.end(), {"sh", "-c", "PATH=$0$PATH && exec \"$@\" 2>&1",
                           path.empty() ? "" : path + ":", (tree / "dev").string()});
  argv.insert(argv.end(), args.begin(), args.end());
  return runpiped(argv, input);
}

// The lines of the text that begin with `start`, each with its seconds
// ("in 3s", "after 12s") made "Ns", since they vary.
std::string lineswith(const std::string& text, const std::string& start) {
  static const std::regex seconds("(in|after) [0-9]+s");
  std::string lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.rfind(start, 0) == 0) lines += std::regex_replace(line, seconds, "$1 Ns") + "\n";
    at = end + 1;
  }
  return lines;
}

void writescript(const fs::path& file, const std::string& body) {
  fs::create_directories(file.parent_path());
  writefile(file.string(), "#!/bin/sh\n" + body);
  fs::permissions(file, fs::perms::owner_all);
}

}  // namespace

TEST(DevRun, BuildsThatEditionsProgramAlone) {
  const fs::path tree = copytree(SOURCE_DIR);
  ASSERT_FALSE(tree.empty());
  setenv("CMAKE_BUILD_PARALLEL_LEVEL", "4", 1);  // the machine is shared
  // Its output a pipe: it says what it builds, on standard error, before
  // the session.
  runresult r = dev(tree, {"run"}, "\n");
  EXPECT_EQ(0, exitstatus(r));
  EXPECT_EQ("./dev run: building build/bin/kolt\n" + expectedbanner("KOLT") + expectedprompt +
                expectedfarewell,
            r.out);
  r = dev(tree, {"run", "bruv"}, "\n");
  EXPECT_EQ(0, exitstatus(r));
  EXPECT_EQ("./dev run: building build/bin/bruv\n" + expectedbanner("BRUV") + expectedprompt +
                expectedfarewell,
            r.out);
  // Nothing else: no test edition or fixture, no import, no port, no page.
  const fs::path build = tree / "build";
  std::vector<std::string> programs;
  for (const auto& entry : fs::directory_iterator(build / "bin"))
    programs.push_back(entry.path().filename());
  std::sort(programs.begin(), programs.end());
  EXPECT_EQ((std::vector<std::string>{"bruv", "kolt"}), programs);
  for (const char* never :
       {"fixtures", "listing-import", "windows", "KOLT.COM", "unit_tests", "session_tests"})
    EXPECT_FALSE(fs::exists(build / never)) << never;
  // No program of a test edition or a page: of those folders, only what the
  // configure step writes (a page's index.html) may be there.
  for (const char* never : {"test-editions/t12k", "test-editions/bulk", "web/kolt/kolt.js",
                            "web/bruv/bruv.js", "test-editions/web/t12k/t12k.js"})
    EXPECT_FALSE(fs::exists(build / never)) << never;
  // ./dev web's target, where the tree builds pages, is the editions' pages
  // alone, not the test editions'.
  r = runpiped({"ninja", "-C", build.string(), "-t", "query", "web"}, "");
  if (exitstatus(r) == 0) {
    EXPECT_NE(std::string::npos, r.out.find("web_KOLT")) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("test_web_")) << r.out;
  }
  fs::remove_all(tree);
}

namespace {

// A tree of ./dev alone (with the web server it runs), its tools stood in
// for: each logs its arguments to `log`; the stand-in ctest fails for the
// preset in $FAILING.
class DevSteps : public testing::Test {
 protected:
  void SetUp() override {
    tree = newfolder("dev-steps");
    ASSERT_FALSE(tree.empty());
    fs::create_directories(tree / "listings");
    fs::copy_file(SOURCE_DIR "/dev", tree / "dev");
    // ./dev web --serve runs the tree's web server.
    fs::create_directories(tree / "cmake");
    fs::copy_file(SOURCE_DIR "/cmake/webserver.py", tree / "cmake/webserver.py");
    writefile((tree / "listings/KOLT.cc").string(), "");
    writefile((tree / "listings/BRUV.cc").string(), "");
    // The page's npm packages, installed after their lock was written.
    fs::create_directories(tree / "console/web/node_modules");
    writefile((tree / "console/web/package-lock.json").string(), "{}");
    fs::last_write_time(tree / "console/web/package-lock.json",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    writefile((tree / "console/web/node_modules/.package-lock.json").string(), "{}");
    const std::string logs = "echo \"$(basename \"$0\") $*\" >>" + (tree / "log").string() + "\n";
    for (const char* tool : {"cmake", "cpack", "lintian"}) writescript(stubs() / tool, logs);
    writescript(stubs() / "ctest", logs + "case \"$*\" in *\"$FAILING\"*) exit 8 ;; esac\n");
    writescript(tree / "fuzz/run", logs + "echo \"fuzz kolt: fuzzing for 60s ...\"\n");
  }
  void TearDown() override { fs::remove_all(tree); }

  fs::path stubs() const { return tree / "stubs"; }
  runresult run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<std::string> all = {"LC_ALL=C"};  // the order of a folder's files
    all.insert(all.end(), env.begin(), env.end());
    return dev(tree, args, "", stubs().string(), all);
  }
  std::string log() const { return readfile((tree / "log").string()); }

  fs::path tree;
};

}  // namespace

TEST_F(DevSteps, TestNamesEachPhaseAsItStartsAndItsResult) {
  runresult r = run({"test"}, {"FAILING=no preset fails"});
  EXPECT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(
      "./dev test: build (default preset) ...\n"
      "./dev test: build (default preset) passed in Ns\n"
      "./dev test: tests (default preset) ...\n"
      "./dev test: tests (default preset) passed in Ns\n"
      "./dev test: build under AddressSanitizer and UBSan (sanitize preset) ...\n"
      "./dev test: build under AddressSanitizer and UBSan (sanitize preset) passed in Ns\n"
      "./dev test: tests under AddressSanitizer and UBSan ...\n"
      "./dev test: tests under AddressSanitizer and UBSan passed in Ns\n"
      "./dev test: fuzzing ...\n"
      "./dev test: fuzzing passed in Ns\n"
      "./dev test: everything passed in Ns\n",
      lineswith(r.out, "./dev test:"));
  EXPECT_NE(std::string::npos, r.out.find("fuzz kolt: fuzzing for 60s ...\n")) << r.out;

  // A phase that fails says so and ends the run: no fuzzing after it.
  fs::remove(tree / "log");
  r = run({"test"}, {"FAILING=--preset sanitize"});
  EXPECT_EQ(1, exitstatus(r)) << r.out;
  EXPECT_EQ(
      "./dev test: tests under AddressSanitizer and UBSan ...\n"
      "./dev test: tests under AddressSanitizer and UBSan FAILED after Ns\n",
      lineswith(r.out.substr(r.out.find("./dev test: tests under")), "./dev test:"));
  EXPECT_EQ(std::string::npos, log().find("run --seconds")) << log();
}

TEST_F(DevSteps, PackageEndsWithEachPackageAndLintiansVerdict) {
  // CPack's chatter, the packages, and its work folder, which goes; lintian
  // warns of root where it may.
  writescript(stubs() / "cpack",
              "echo 'CPack: - package: generated.'\n"
              "dir=$4\nmkdir -p \"$dir/_CPack_Packages\"\n"
              "head -c 5000 /dev/zero > \"$dir/tickerlookup_1.0_amd64.deb\"\n"
              "head -c 100 /dev/zero > \"$dir/tickerlookup-1.0-dos.zip\"\n");
  const std::string rootwarning = "running with root privileges is not recommended!";
  writescript(stubs() / "lintian",
              "case \" $* \" in *' --allow-root '*) ;; *) echo '" + rootwarning +
                  "' >&2 ;; esac\n"
                  "[ -z \"$LINTIAN_SAYS\" ] || { echo \"$LINTIAN_SAYS\"; exit 2; }\n");
  runresult r = run({"package"});
  EXPECT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(
      "build/packages/tickerlookup-1.0-dos.zip  1 KB\n"
      "build/packages/tickerlookup_1.0_amd64.deb  5 KB\n"
      "lintian: no errors or warnings\n",
      r.out);
  EXPECT_FALSE(fs::exists(tree / "build/packages/_CPack_Packages"));

  r = run({"package"}, {"LINTIAN_SAYS=E: tickerlookup: some-error"});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_EQ(
      "build/packages/tickerlookup-1.0-dos.zip  1 KB\n"
      "build/packages/tickerlookup_1.0_amd64.deb  5 KB\n"
      "E: tickerlookup: some-error\n"
      "lintian: the Debian package has errors or warnings (above)\n",
      r.out);
}

// ./dev web builds the site and says where it is and how to serve it;
// the build's own lines are kept back, as ./dev run's are.
TEST_F(DevSteps, WebSaysWhereTheSiteIsAndHowToServeIt) {
  writescript(stubs() / "cmake",
              "echo \"cmake $*\" >>" + (tree / "log").string() +
                  "\ncase \"$*\" in --build*) echo 'ninja: no work to do.' ;; esac\n");
  runresult r = run({"web"});
  EXPECT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(
      "The site is build/web/: index.html names the editions, and each one's page,\n"
      "build/web/<word>/index.html, opens as a file too.  ./dev web --serve serves it\n"
      "on 127.0.0.1 (port 8018, or PORT=N); so does any static server (doc/web.md).\n",
      r.out);
  EXPECT_NE(std::string::npos, log().find("cmake --build --preset default --target web\n"))
      << log();
}

TEST_F(DevSteps, WebServeOnABusyPortTakesTheNextAndSaysSo) {
  fs::create_directories(tree / "build/web/kolt");
  writefile((tree / "build/web/kolt/index.html").string(), "the KOLT page\n");
  // A script with its gzip copy, as the site has them.
  const std::string js = (tree / "build/web/kolt/kolt.js").string();
  writefile(js, "var kolt;\n");
  ASSERT_EQ(0, exitstatus(runpiped({"gzip", "-k", js}, "")));
  // Left there by an earlier build's page tests: not a page.
  writefile((tree / "build/web/web-kolt.png").string(), "png");
  // A port that another program listens on.
  int busy = socket(AF_INET, SOCK_STREAM, 0);
  struct sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  ASSERT_EQ(0, bind(busy, reinterpret_cast<sockaddr*>(&a), sizeof a));
  ASSERT_EQ(0, listen(busy, 1));
  ASSERT_EQ(0, getsockname(busy, reinterpret_cast<sockaddr*>(&a), &n));
  const std::string port = std::to_string(ntohs(a.sin_port));
  // Served for as long as it takes to fetch the page from where it says.
  const std::string script =
      "PORT=$1 \"$0\" web --serve >\"$2\" 2>&1 &\n"
      "for i in $(seq 100); do grep -qi serving \"$2\" && break; sleep 0.1; done\n"
      "url=$(sed -n 's|.* at \\(http://[^ ]*\\) .*|\\1|p' \"$2\")\n"
      "timeout 10 python3 -c 'import sys, urllib.request as u;"
      " print(u.urlopen(sys.argv[1] + \"kolt/\").read().decode(), end=\"\")' \"$url\"\n"
      // Asked for gzip, the script comes as its gzip copy, of the script's type.
      "timeout 10 python3 -c 'import gzip, sys, urllib.request as u;"
      " r = u.urlopen(u.Request(sys.argv[1] + \"kolt/kolt.js\","
      " headers={\"Accept-Encoding\": \"gzip, deflate\"}));"
      " print(r.headers[\"Content-Encoding\"], r.headers[\"Content-Type\"],"
      " gzip.decompress(r.read()).decode(), end=\"\")' \"$url\"\n"
      "kill $!\ncat \"$2\"\n";
  const std::string out = (tree / "serve.log").string();
  runresult r = runpiped({"timeout", "60", "sh", "-c",
                          "PATH=$3:$PATH && exec sh -c \"$4\" \"$0\" \"$1\" \"$2\"",
                          (tree / "dev").string(), port, out, stubs().string(), script},
                         "");
  close(busy);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.out, m,
                               std::regex("the KOLT page\n"
                                          "gzip (?:text|application)/javascript var kolt;\n"
                                          "port " + port +
                                          " is busy; serving build/web/ at "
                                          "http://127\\.0\\.0\\.1:([0-9]+)/ \\(Ctrl-C ends\\)\n"
                                          "(127\\.0\\.0\\.1 .*\n)*")))
      << r.out;
  EXPECT_GT(std::stoi(m[1]), std::stoi(port));
  EXPECT_FALSE(fs::exists(tree / "build/web/web-kolt.png"));
}

namespace {

// Every file and folder under the tree, each with its size and time: what
// a command that should do nothing must leave as it was.
std::vector<std::string> snapshot(const fs::path& tree) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(tree)) {
    std::string line = fs::relative(entry.path(), tree).string();
    if (entry.is_regular_file())
      line += " " + std::to_string(entry.file_size()) + " " +
              std::to_string(entry.last_write_time().time_since_epoch().count());
    entries.push_back(line);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

// Every command answers --help and -h, wherever among its arguments, with
// its own entries of ./dev help, and does nothing else: no package is
// looked up or installed, no tool runs, and the tree stays as it was.
TEST_F(DevSteps, HelpOfEachCommandIsItsUsageAndDoesNothing) {
  const std::string logs = "echo \"$(basename \"$0\") $*\" >>" + (tree / "log").string() + "\n";
  for (const char* tool : {"apt-get", "sudo", "dpkg-query", "npm", "python3"})
    writescript(stubs() / tool, logs);
  struct {
    std::vector<std::string> args;
    std::string says;  // a phrase of its entry
  } cases[] = {
      {{"run", "--help"}, "build the KOLT edition's program alone"},
      {{"run", "bruv", "-h"}, "build the KOLT edition's program alone"},
      {{"test", "--help"}, "build everything and run every test"},
      {{"test", "-h"}, "build everything and run every test"},
      {{"package", "--help"}, "build the Debian package"},
      {{"packages", "-h"}, "install what building, packaging and testing need"},
      {{"bench", "--help"}, "build and compare the programs' speed"},
      {{"web", "--help"}, "make the web site, build/web/"},
      {{"web", "--serve", "-h"}, "make the web site, build/web/"},
  };
  const std::vector<std::string> before = snapshot(tree);
  const std::vector<std::string> commands = {"run",  "test", "package", "packages",
                                             "bench", "web", "edition", "help"};
  for (const auto& c : cases) {
    const std::string& command = c.args[0];
    SCOPED_TRACE(command + " " + c.args.back());
    runresult r = run(c.args);
    EXPECT_EQ(0, exitstatus(r)) << r.out;
    EXPECT_EQ(0u, r.out.find("  ./dev " + command)) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(c.says)) << r.out;
    const std::string last = "(./dev help lists every command)\n";
    EXPECT_EQ(r.out.size() - last.size(), r.out.rfind(last)) << r.out;
    for (const std::string& other : commands) {
      if (other != command) {
        EXPECT_EQ(std::string::npos, r.out.find("\n  ./dev " + other)) << r.out;
      }
    }
    EXPECT_FALSE(fs::exists(tree / "log")) << log();
    EXPECT_EQ(before, snapshot(tree));
  }
}

// ./dev run installs only what the programs' build needs, and configures a
// fresh tree without the tests and the import, whose libraries it has not
// installed; ./dev test installs everything and builds everything.  Here
// no package is installed, and apt-get and sudo are stand-ins.
TEST_F(DevSteps, RunInstallsWhatTheProgramsNeedAndTestEverything) {
  const std::string logs = "echo \"$(basename \"$0\") $*\" >>" + (tree / "log").string() + "\n";
  writescript(stubs() / "dpkg-query", "exit 1\n");
  writescript(stubs() / "apt-get", logs);
  writescript(stubs() / "sudo", "exec \"$@\"\n");
  writescript(tree / "build/bin/kolt", "echo the KOLT program\n");
  const std::string programs = "apt-get install -y -qq cmake ninja-build g++\n";
  struct {
    std::vector<std::string> args;
    bool configured;  // build/ configured before
    std::string installs, configures;
  } cases[] = {
      {{"run"}, false, programs, "--preset default -DBUILD_TESTING=OFF -DIMPORT=OFF\n"},
      {{"run"}, true, programs, "--preset default\n"},
      {{"test"},
       false,
       "apt-get install -y -qq cmake ninja-build g++ libgtest-dev libbenchmark-dev "
       "nlohmann-json3-dev libicu-dev libcli11-dev libssl-dev libcurl4-openssl-dev binutils "
       "g++-mingw-w64-x86-64 dpkg-dev file lintian unzip dosbox wine wine64 afl++ clang "
       "libclang-rt-14-dev openssl firefox-esr emscripten binaryen nodejs fonts-dejavu-core "
       "fonttools python3-brotli chromium\n",
       "--preset default -DBUILD_TESTING=ON -DIMPORT=ON\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.configured ? " (configured)" : ""));
    fs::remove(tree / "log");
    fs::remove(tree / "build/CMakeCache.txt");
    if (c.configured) writefile((tree / "build/CMakeCache.txt").string(), "");
    runresult r = run(c.args, {"FAILING=no preset fails"});
    EXPECT_EQ(0, exitstatus(r)) << r.out;
    std::string lines;
    for (const char* start : {"apt-get update", "apt-get install"})
      lines += lineswith(log(), start);
    EXPECT_EQ("apt-get update -qq\n" + c.installs, lines);
    EXPECT_EQ("cmake " + c.configures, lineswith(log(), "cmake --preset default")) << log();
    if (c.args[0] == "run") {
      EXPECT_NE(std::string::npos, r.out.find("the KOLT program\n")) << r.out;
    }
  }
}

// When apt-get fails, its errors show, and the dependencies it could not
// meet, without dpkg's lines of progress; and nothing is built.
TEST_F(DevSteps, AFailedInstallShowsAptsErrors) {
  writescript(stubs() / "dpkg-query", "exit 1\n");
  writescript(stubs() / "sudo", "exec \"$@\"\n");
  writescript(stubs() / "apt-get",
              "[ \"$1\" = install ] || exit 0\n"
              "echo 'Selecting previously unselected package cmake.'\n"
              "echo 'Some packages could not be installed.'\n"
              "echo 'The following packages have unmet dependencies:'\n"
              "echo ' g++ : Depends: g++-12 (>= 12.2.0-1~) but it is not going to be "
              "installed'\n"
              "echo 'E: Unable to correct problems, you have held broken packages.' >&2\n"
              "exit 100\n");
  runresult r = run({"run"});
  EXPECT_EQ(1, exitstatus(r)) << r.out;
  EXPECT_EQ(
      "Installing: cmake ninja-build g++\n"
      "Some packages could not be installed.\n"
      "The following packages have unmet dependencies:\n"
      " g++ : Depends: g++-12 (>= 12.2.0-1~) but it is not going to be installed\n"
      "E: Unable to correct problems, you have held broken packages.\n"
      "./dev: apt-get install failed (status 100); it says why above\n",
      r.out);
  EXPECT_FALSE(fs::exists(tree / "log")) << log();
}

// A tree configured for the web pages whose npm packages are gone (a git
// clean) gets them back from npm ci and makes the new edition's page; where
// npm ci fails, the edition is made without a page and the summary says
// why.  The npm here is a stand-in: it puts the packages back, or fails.
TEST(DevEditionPage, ATreeWithoutItsPageModulesIsMended) {
  const fs::path modules = fs::path(SOURCE_DIR) / "console/web/node_modules";
  for (const char* tool : {"emcc", "pyftsubset"})
    if (skipwithout(tool)) GTEST_SKIP() << tool << " is not installed";
  if (!fs::exists(modules / "@xterm/xterm/lib/xterm.js")) GTEST_SKIP() << "no npm packages";
  const fs::path tree = copytree(SOURCE_DIR);
  ASSERT_FALSE(tree.empty());
  setenv("CMAKE_BUILD_PARALLEL_LEVEL", "4", 1);  // the machine is shared
  runresult r = runpiped(
      {"sh", "-c", "cd \"$0\" && cmake --preset default -DWEB=ON >/dev/null 2>&1", tree}, "");
  ASSERT_EQ(0, exitstatus(r));
  fs::rename(tree / "console/web/node_modules", tree / "saved-modules");
  const fs::path npm = tree / "stubs/npm";
  writescript(npm, "[ \"$1\" = ci ] && mv ../../saved-modules node_modules\n");
  const std::string symbols = std::string(TESTDATA) + "/symbols.txt";

  r = dev(tree, {"edition", "NOWX", symbols}, "", npm.parent_path().string());
  EXPECT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos, r.out.find(", build/web/nowx/")) << r.out;
  EXPECT_EQ(std::string::npos, r.out.find("No web page")) << r.out;
  EXPECT_TRUE(fs::exists(tree / "build/web/nowx/index.html"));

  fs::remove_all(tree / "console/web/node_modules");
  writescript(npm, "exit 1\n");
  // A user's tree: under CI a configure that finds no page modules stops on
  // purpose, so that CI never passes without the pages.
  unsetenv("CI");
  r = dev(tree, {"edition", "NOWY", symbols}, "", npm.parent_path().string());
  EXPECT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_NE(std::string::npos,
            r.out.find("No web page: the page's npm packages are missing "
                       "(npm ci in console/web failed).\n"))
      << r.out;
  EXPECT_TRUE(fs::exists(tree / "build/bin/nowy"));
  fs::remove_all(tree);
}
