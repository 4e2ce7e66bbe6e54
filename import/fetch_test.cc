// listing-fetch run as ./dev edition runs it, against a web server on
// 127.0.0.1 in this test: the request it sends, the file it keeps and when
// it downloads again, and each way a download fails, after which nothing is
// written.  Then the checks of a body on their own.

#include "import/fetch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/testing.h"
#include "import/testserver.h"

namespace fs = std::filesystem;

namespace {

const std::string program = FETCH_PROGRAM;
const std::string testdata = TESTDATA;
// A fixed date in the past, so the name symbols-2024-12-06.txt can be expected on whatever day the
// test runs.
const std::string modified = "Last-Modified: Fri, 06 Dec 2024 18:32:00 GMT\r\n";

// Each test has a server and a temporary folder of its own. The downloads folder inside it is not
// created here: a successful fetch has to make it, and after a failure it is still missing.
class Fetch : public testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "listing-fetch-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer.
    ASSERT_TRUE(mkdtemp(t.data()));
    dir = t;
    downloads = (dir / "downloads").string();
    symbols = readfile(testdata + "/symbols.txt");
    server.answer("/symbols.txt", testserver::ok(symbols, modified));
  }
  void TearDown() override { fs::remove_all(dir); }

  // listing-fetch with the arguments, keeping its files in `downloads`; its
  // messages after its output.  No proxy or contact comes from this
  // environment; `prefix` runs it under another program.
  runresult run(std::vector<std::string> args, std::vector<std::string> prefix = {}) {
    // The last "sh" becomes the shell's $0 and what follows becomes "$@", so arguments reach the
    // program without being split or expanded. 2>&1 puts messages and output into the one string
    // the tests compare.
    std::vector<std::string> argv = {
        "sh", "-c",
        "unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY all_proxy "
        "TICKERLOOKUP_CONTACT; exec \"$@\" 2>&1",
        "sh"};
    // The prefix goes in front of the program, so "env NAME=value" or "unshare -rn" starts it,
    // after the shell has cleared the variables.
    argv.insert(argv.end(), prefix.begin(), prefix.end());
    argv.insert(argv.end(), {program, "--dir", downloads, "--word", "NOWX"});
    argv.insert(argv.end(), args.begin(), args.end());
    return runpiped(argv, "");
  }

  std::vector<std::string> kept() {
    std::vector<std::string> names;
    std::error_code ec;
    // With no downloads folder the error code is set and the loop has nothing to visit, so the
    // list is empty, as the failure tests expect. The names are sorted because a folder gives them
    // in no set order.
    for (const auto& e : fs::directory_iterator(downloads, ec))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The whole line main prints when fetch throws; NOWX is the word that run passes.
  std::string advice(const std::string& url, const std::string& what) {
    return "listing-fetch: cannot download " + url + ": " + what +
           "; download it yourself and run ./dev edition NOWX FILE\n";
  }

  testserver server;
  fs::path dir;
  std::string downloads, symbols;
};

// The local day, as fetch uses when the server sends no Last-Modified.
std::string today() {
  time_t t = time(nullptr);
  char buf[16];
  strftime(buf, sizeof buf, "%Y-%m-%d", localtime(&t));
  return buf;
}

}  // namespace

// The steps build on one another: the same path and the server's request count carry through, so
// their order matters.
TEST_F(Fetch, KeepsTheFileUnderItsDateAndTakesItAgainThatDay) {
  const std::string url = server.url("/symbols.txt");
  const std::string path = downloads + "/symbols-2024-12-06.txt";
  runresult r = run({"--url", url, "--contact", "x@example.org"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  // The message comes first because main writes it to standard error before it prints the three
  // result lines.
  EXPECT_EQ("Downloaded " + url + " (dated 2024-12-06) as " + path + ".\n" + path + "\n" + url +
                "\n2024-12-06\n",
            r.out);
  EXPECT_EQ("tickerlookup-listing-fetch/1.0 (x@example.org)", server.lastagent());
  EXPECT_EQ(symbols, readfile(path));
  // Written through a file beside it, of which nothing is left.
  EXPECT_EQ(std::vector<std::string>{"symbols-2024-12-06.txt"}, kept());

  // The same day, the kept file is taken and nothing is fetched; the
  // contact may come from the environment.
  r = run({"--url", url}, {"env", "TICKERLOOKUP_CONTACT=y@example.org"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ("Taking " + path + ", downloaded today (--refresh downloads it again).\n" + path +
                "\n" + url + "\n2024-12-06\n",
            r.out);
  // Still one request after two runs: the second was answered from the folder alone.
  EXPECT_EQ(1, server.requests("/symbols.txt"));

  // --refresh downloads it again, and so does a later day.
  r = run({"--url", url, "--contact", "x@example.org", "--refresh"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(2, server.requests("/symbols.txt"));
  // Sets the file's times two days back while its name stays the same. As the next run downloads
  // again, it is the modification time that decides, not the date in the name.
  struct utimbuf yesterday = {time(nullptr) - 86400 * 2, time(nullptr) - 86400 * 2};
  ASSERT_EQ(0, utime(path.c_str(), &yesterday));
  r = run({"--url", url, "--contact", "x@example.org"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(3, server.requests("/symbols.txt"));

  // A download that fails leaves the kept file as it was.
  writefile(path, "kept before\n");
  // The response announces 5000 bytes and sends just the listing, so libcurl reports a partial
  // file and fetch throws before it writes.
  server.answer("/symbols.txt", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + symbols);
  r = run({"--url", url, "--contact", "x@example.org", "--refresh"});
  EXPECT_EQ(1, exitstatus(r)) << r.out;
  // The marker text written above shows that the old file was neither replaced nor emptied, even
  // with --refresh.
  EXPECT_EQ("kept before\n", readfile(path));
  EXPECT_EQ(std::vector<std::string>{"symbols-2024-12-06.txt"}, kept());
}

TEST_F(Fetch, FollowsARedirectOnTheSameServerAndDatesAFileWithoutLastModifiedToday) {
  // The Location is relative, so this also covers libcurl turning it into a full URL. The kept
  // file is named "listed" after the URL asked for, while its date comes from the response the
  // redirect led to.
  server.answer("/old/listed.txt",
                "HTTP/1.1 301 Moved Permanently\r\nLocation: /symbols.txt\r\n"
                "Content-Length: 0\r\nConnection: close\r\n\r\n");
  // No Last-Modified is passed here, so the kept name must carry today's date.
  server.answer("/tickers.json", testserver::ok(readfile(testdata + "/company_tickers.json")));
  runresult r = run({"--url", server.url("/old/listed.txt"), "--contact", "x@example.org"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(symbols, readfile(downloads + "/listed-2024-12-06.txt"));
  r = run({"--url", server.url("/tickers.json"), "--contact", "x@example.org"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(readfile(testdata + "/company_tickers.json"),
            readfile(downloads + "/tickers-" + today() + ".json"));
}

TEST_F(Fetch, EachFailureIsOneLineWithTheURLAndWritesNothing) {
  std::string json = readfile(testdata + "/company_tickers_exchange.json");
  std::string port = std::to_string(server.port());
  // An empty response means the path is not set up on the server, which gives the 404. The sizes
  // expected for /short.txt are written without commas, so symbols.txt must stay under 900 bytes:
  // from 1,000 on, withcommas would add one to the size plus 100. /nofooter.txt and /cut.json
  // announce no length, so libcurl sees a normal end and bodyproblem has to find the cut.
  // /bigger.txt announces none either, which leaves the limit to onbody.
  struct {
    std::string path, response, what;
    std::vector<std::string> args = {};
  } cases[] = {
      {"/gone.txt", "", "the server answered HTTP 404 Not Found"},
      {"/error.txt",
       "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\noops\n",
       "the server answered HTTP 500 Internal Server Error"},
      {"/away.txt",
       "HTTP/1.1 302 Found\r\nLocation: http://localhost:" + port +
           "/symbols.txt\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
       "the server redirects to another host: http://localhost:" + port + "/symbols.txt"},
      {"/loop.txt",
       "HTTP/1.1 302 Found\r\nLocation: /loop.txt\r\nContent-Length: 0\r\n"
       "Connection: close\r\n\r\n",
       "the server redirects more than 5 times"},
      {"/page.txt",
       testserver::ok("<!DOCTYPE html>\n<html><body>Request refused</body></html>\n",
                      "Content-Type: text/html\r\n"),
       "the server sent an HTML page, not a listing"},
      {"/untyped.json", testserver::ok("\n<html><body>Moved</body></html>\n"),
       "the server sent an HTML page, not a listing"},
      {"/short.txt",
       "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(symbols.size() + 100) +
           "\r\nConnection: close\r\n\r\n" + symbols,
       "the download was cut short: " + std::to_string(symbols.size()) + " of the " +
           std::to_string(symbols.size() + 100) + " bytes the server announced"},
      {"/nofooter.txt",
       "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + symbols.substr(0, symbols.size() / 2),
       "the table ends before its \"File Creation Time\" line: cut short"},
      {"/cut.json", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + json.substr(0, 300),
       "the JSON ends before its closing }: cut short"},
      {"/big.txt", testserver::ok(symbols), "the file is larger than the limit of 100 bytes",
       {"--max-size", "100"}},
      {"/bigger.txt", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + symbols,
       "the file is larger than the limit of 100 bytes", {"--max-size", "100"}},
      {"/slow.txt", "hang", "no whole answer within the time allowed (Operation timed out after ",
       {"--timeout", "1"}},
  };
  // Each case runs the program afresh with the same contact; a case's own args come last.
  for (const auto& c : cases) {
    if (!c.response.empty()) server.answer(c.path, c.response);
    std::vector<std::string> args = {"--url", server.url(c.path), "--contact", "x@example.org"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    runresult r = run(args);
    EXPECT_EQ(1, exitstatus(r)) << c.path;
    std::string expected = advice(server.url(c.path), c.what);
    // The timeout message goes on with libcurl's own figures, which differ from run to run, so the
    // output need only begin with the expected text up to "; download".
    if (c.path == "/slow.txt")
      EXPECT_EQ(0u, r.out.find(expected.substr(0, expected.find("; download")))) << r.out;
    else
      EXPECT_EQ(expected, r.out);
    // Checked after each case, so a file left behind is reported with the path that caused it.
    EXPECT_EQ(std::vector<std::string>{}, kept()) << c.path;
  }
  // The other host was never asked.
  EXPECT_EQ(0, server.requests("/symbols.txt"));

  // A port on which nothing listens, so the connection is refused at once and no time limit comes
  // into play.
  int closed = closedport();
  std::string url = "http://127.0.0.1:" + std::to_string(closed) + "/symbols.txt";
  runresult r = run({"--url", url, "--contact", "x@example.org"});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_EQ(advice(url, "cannot connect to 127.0.0.1 port " + std::to_string(closed) +
                            " (no network, or the server is down)"),
            r.out);
  EXPECT_EQ(std::vector<std::string>{}, kept());
}

// In a network namespace of its own, which has no network at all, so that
// not even a name lookup leaves this machine.
TEST_F(Fetch, WithoutANetworkOrAHostTheMessageSaysSo) {
  // A trial run first: some systems do not let an ordinary user make a namespace. There the test
  // is skipped, but where CI is set it fails, so that it cannot drop out unnoticed.
  if (exitstatus(runpiped({"unshare", "-rn", "true"}, "")) != 0) {
    if (getenv("CI")) FAIL() << "unshare -rn cannot make a network namespace";
    GTEST_SKIP() << "unshare -rn cannot make a network namespace";
  }
  // One case goes through the table of sources and one through --url; the advice must name the
  // full URL in both.
  struct {
    std::vector<std::string> args;
    std::string url, what;
  } cases[] = {
      {{"--source", "tickers"}, "https://www.sec.gov/files/company_tickers.json",
       "cannot find the host www.sec.gov (no network, or no such host)"},
      {{"--url", "http://nosuchhost.invalid/symbols.txt"},
       "http://nosuchhost.invalid/symbols.txt",
       "cannot find the host nosuchhost.invalid (no network, or no such host)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // The short connect timeout, which includes the name lookup, keeps the test from waiting the
    // default 30 seconds.
    args.insert(args.end(), {"--contact", "x@example.org", "--connect-timeout", "5"});
    runresult r = run(args, {"unshare", "-rn"});
    EXPECT_EQ(1, exitstatus(r));
    EXPECT_EQ(advice(c.url, c.what), r.out);
  }
  EXPECT_EQ(std::vector<std::string>{}, kept());
}

// A server whose certificate nothing vouches for (openssl's own test
// server, with a certificate made here): no download, as TLS is checked.
TEST_F(Fetch, RefusesAServerWhoseCertificateDoesNotCheckOut) {
  if (skipwithout("openssl")) GTEST_SKIP() << "openssl is not installed";
  const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
  ASSERT_EQ(0, runpiped({"sh", "-c",
                         "exec openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
                         "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout \"$0\" "
                         "-out \"$1\" 2>/dev/null",
                         key, cert},
                        "")
                   .status);
  // The port is chosen before the fork, as both the child's command line and the URL need it.
  const std::string port = std::to_string(closedport());
  pid_t tls = fork();
  if (tls == 0) {
    int null = open("/dev/null", O_RDWR);
    // Keeps openssl's own messages out of the test's output.
    dup2(null, 0), dup2(null, 1), dup2(null, 2);
    // With -WWW openssl serves files from its current folder, so the child moves to the test data,
    // where symbols.txt is. The file could be had, then, if the certificate were accepted.
    if (chdir(testdata.c_str()) == 0)
      execlp("openssl", "openssl", "s_server", "-WWW", "-accept", ("127.0.0.1:" + port).c_str(),
             "-cert", cert.c_str(), "-key", key.c_str(), nullptr);
    // Reached only if chdir or execlp fails. _exit ends the child without running the exit
    // handlers it copied from the test process.
    _exit(127);
  }
  // Waits until the server takes connections, for at most 100 tries of 50 ms, about 5 seconds.
  // Without the wait the run could fail with "cannot connect" instead.
  for (int i = 0; i < 100 && !listening(std::stoi(port)); i++) usleep(50000);
  const std::string url = "https://127.0.0.1:" + port + "/symbols.txt";
  runresult r = run({"--url", url, "--contact", "x@example.org"});
  // The server is stopped and waited for before the results are compared, so it does not outlive
  // the test.
  kill(tls, SIGTERM);
  waitpid(tls, nullptr, 0);
  EXPECT_EQ(1, exitstatus(r));
  // The words in brackets come from the TLS library through libcurl's error buffer, so they depend
  // on the library in use.
  EXPECT_EQ(advice(url, "the secure connection cannot be checked (SSL certificate problem: "
                        "self-signed certificate)"),
            r.out);
  EXPECT_EQ(std::vector<std::string>{}, kept());
}

// These are usage errors: the status is 2, not 1, and the line has no advice to download the file
// by hand.
TEST_F(Fetch, RefusesToDownloadWithoutAContactOrAnHttpURL) {
  const std::string url = server.url("/symbols.txt");
  const std::string give =
      "; give one with --contact EMAIL or the TICKERLOOKUP_CONTACT environment variable\n";
  // The contact with a line end in it is printed back as given, so its \r\n is part of the
  // expected message. The ftp case has a good contact because main checks the contact before the
  // URL.
  struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--url", url},
       "listing-fetch: no contact given: the securities regulator asks automated clients to "
       "name one in their User-Agent and refuses requests without it" + give},
      {{"--url", url, "--contact", "me@example.org\r\nX-Other: 1"},
       "listing-fetch: the contact \"me@example.org\r\nX-Other: 1\" has a blank or a "
       "character a User-Agent cannot carry" + give},
      {{"--source", "listed", "--contact", "me"},
       "listing-fetch: the contact \"me\" is no e-mail address" + give},
      {{"--url", "ftp://127.0.0.1/symbols.txt", "--contact", "x@example.org"},
       "listing-fetch: \"ftp://127.0.0.1/symbols.txt\" is not an http:// or https:// URL\n"},
      {{"--contact", "x@example.org"},
       "listing-fetch: give --source NAME or --url URL (--help lists the sources)\n"},
  };
  for (const auto& c : cases) {
    runresult r = run(c.args);
    EXPECT_EQ(2, exitstatus(r)) << c.message;
    EXPECT_EQ(c.message, r.out);
  }
  // The first two cases name a URL this server does answer, so a count of 0 shows they were
  // stopped before any request.
  EXPECT_EQ(0, server.requests("/symbols.txt"));
  EXPECT_EQ(std::vector<std::string>{}, kept());
}

TEST_F(Fetch, HelpListsEverySource) {
  runresult r = run({"--help"});
  EXPECT_EQ(0, exitstatus(r));
  // Builds each entry's first line with the padding sourcetable uses, 18 columns for the name; a
  // change of width there must be made here too.
  for (const import::source& s : import::sources()) {
    std::string name = s.name;
    EXPECT_NE(std::string::npos,
              r.out.find("  " + name + std::string(18 - name.size(), ' ') + s.format + "  " +
                         s.url + "\n"))
        << r.out;
  }
}

// Calls bodyproblem directly, without a server, to reach mixes of format, type and body that the
// runs above do not.
TEST(FetchBody, TellsAWholeListingFromAPageOrACutOne) {
  // The cases pair up: JSON and pipe tables, whole and cut, with the format given and with it left
  // to be told from the body. The CSV body passes, as there is no end to look for, while
  // "Ticker,Name" sent as text/html is refused for its type alone.
  struct {
    std::string body, format, type, problem;
  } cases[] = {
      {"{\"0\":{\"ticker\":\"AAPL\",\"title\":\"Apple Inc.\"}}\n", "json", "", ""},
      {"\xEF\xBB\xBF{\"fields\":[],\"data\":[]}", "", "application/json", ""},
      {"{\"0\":{\"ticker\":\"AAPL\",\"title\":\"Apple", "json", "",
       "the JSON ends before its closing }: cut short"},
      {"[[1,\"A\"],\n", "", "", "the JSON ends before its closing ]: cut short"},
      {"Symbol|Security Name\r\nAAPL|Apple Inc.\r\nFile Creation Time: 0612202418:32|\r\n", "pipe",
       "text/plain", ""},
      {"Symbol|Security Name\nAAPL|Apple Inc.\n", "", "",
       "the table ends before its \"File Creation Time\" line: cut short"},
      {"Symbol|Security Name\nAAPL|Apple Inc.\n", "pipe", "",
       "the table ends before its \"File Creation Time\" line: cut short"},
      {"Ticker,Name\nAAPL,Apple Inc.\n", "", "text/csv", ""},
      {"Ticker,Name\n", "", "text/html; charset=utf-8",
       "the server sent an HTML page, not a listing"},
      {"  <!doctype html><title>Error</title>", "json", "",
       "the server sent an HTML page, not a listing"},
      {"\n\n", "", "", "the file is empty"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.problem, import::bodyproblem(c.body, c.format, c.type)) << c.body;
}

// Covers requestforurl on its own; nothing is fetched, so the hosts need not exist.
TEST(FetchName, AURLsFileNamesTheKeptFile) {
  // A query is not part of the name, "%20" stays encoded and only its '%' is replaced, and a path
  // with no file name falls back to "download" and "txt".
  struct {
    std::string url, name, ext;
  } cases[] = {
      {"https://mirror.example.org/symdir/nasdaqlisted.txt?x=1", "nasdaqlisted", "txt"},
      {"http://127.0.0.1:8080/files/company_tickers.json", "company_tickers", "json"},
      {"http://127.0.0.1:8080/", "download", "txt"},
      {"http://127.0.0.1/a%20b;c.csv", "a_20b_c", "csv"},
      {"http://127.0.0.1/.hidden", "download.hidden", "txt"},
  };
  for (const auto& c : cases) {
    import::fetchrequest r = import::requestforurl(c.url);
    EXPECT_EQ(c.name, r.name) << c.url;
    EXPECT_EQ(c.ext, r.ext) << c.url;
  }
}
