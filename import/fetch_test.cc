// listing-fetch run as ./dev edition runs it, against a web server on
// 127.0.0.1 in this test: the request it sends, the file it keeps and when
// it downloads again, what of a URL it writes, the redirects it follows,
// and each way a download fails, after which nothing is written.  Then the
// checks of a body and the kept file's name on their own.

#include "import/fetch.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "import/text.h"
#include "import/url.h"
#include "testing/testing.h"
#include "testing/testserver.h"
#include "tickerlookup_version.h"

namespace fs = std::filesystem;

namespace {

const std::string program = FETCH_PROGRAM;
const std::string testdata = TESTDATA;
// A fixed date in the past, so the name symbols-2024-12-06.txt can be expected on whatever day the
// test runs.
const std::string modified = "Last-Modified: Fri, 06 Dec 2024 18:32:00 GMT\r\n";

// The local day, as fetch uses when the server sends no Last-Modified.
std::string today() {
  time_t t = time(nullptr);
  char buf[16];
  strftime(buf, sizeof buf, "%Y-%m-%d", localtime(&t));
  return buf;
}

std::string redirect(const std::string& to) {
  return "HTTP/1.1 302 Found\r\nLocation: " + to +
         "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

class Fetch : public testing::Test {
 protected:
  void SetUp() override {
    dir = newfolder("listing-fetch");
    ASSERT_FALSE(dir.empty());
    downloads = (dir / "downloads").string();
    symbols = readfile(testdata + "/symbols.txt");
    server.answer("/symbols.txt", testserver::ok(symbols, modified));
  }
  void TearDown() override { fs::remove_all(dir); }

  // listing-fetch with the arguments, keeping its files in `downloads`; its
  // messages after its output.  No proxy, contact or certificates come from
  // this environment; `prefix` runs it under another program.
  runresult run(std::vector<std::string> args, std::vector<std::string> prefix = {}) {
    std::vector<std::string> argv = {
        "sh", "-c",
        "unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY all_proxy "
        "TICKERLOOKUP_CONTACT CURL_CA_BUNDLE SSL_CERT_FILE; exec \"$@\" 2>&1",
        "sh"};
    argv.insert(argv.end(), prefix.begin(), prefix.end());
    argv.insert(argv.end(), {program, "--dir", downloads, "--word", "NOWX"});
    argv.insert(argv.end(), args.begin(), args.end());
    return runpiped(argv, "");
  }

  // The files kept, by their paths under `downloads`.
  std::vector<std::string> kept() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(downloads, ec))
      if (e.is_regular_file()) names.push_back(fs::relative(e.path(), downloads).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Where the kept files of a URL are.
  std::string folder(const std::string& url) {
    return downloads + "/url-" + import::sha256hex(url).substr(0, 16);
  }

  std::string advice(const std::string& url, const std::string& what,
                     const std::string& options = "") {
    return "listing-fetch: cannot download " + url + ": " + what +
           "; download it yourself and run ./dev edition NOWX FILE" + options + "\n";
  }

  testserver server;
  fs::path dir;
  std::string downloads, symbols;
};

}  // namespace

TEST_F(Fetch, KeepsTheFileUnderItsDateAndTakesItAgainThatDay) {
  const std::string url = server.url("/symbols.txt");
  const std::string path = folder(url) + "/symbols-2024-12-06.txt";
  runresult r = run({"--url", url, "--contact", "x@example.org"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ("Downloaded " + url + " (dated 2024-12-06) as " + path + ".\n" + path + "\n" + url +
                "\n2024-12-06\n",
            r.out);
  EXPECT_EQ("tickerlookup-listing-fetch/" TICKERLOOKUP_VERSION " (x@example.org)", server.lastagent());
  EXPECT_EQ(symbols, readfile(path));
  // Written through a file beside it, of which nothing is left; beside it
  // the day it was downloaded.
  const std::string record = folder(url) + "/downloaded";
  EXPECT_EQ(std::vector<std::string>({fs::relative(record, downloads).string(),
                                      fs::relative(path, downloads).string()}),
            kept());
  EXPECT_NE(std::string::npos, readfile(record).find("\ndownloaded " + today() + "\n"));

  // The same day, the kept file is taken and nothing is fetched; the
  // contact may come from the environment.
  r = run({"--url", url}, {"env", "TICKERLOOKUP_CONTACT=y@example.org"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ("Taking " + path + ", downloaded today from " + url +
                " (--refresh downloads it again).\n" + path + "\n" + url + "\n2024-12-06\n",
            r.out);
  EXPECT_EQ(1, server.requests("/symbols.txt"));

  // --refresh downloads it again.
  r = run({"--url", url, "--refresh"});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(2, server.requests("/symbols.txt"));

  // Downloaded yesterday, it is downloaded again today, once: the file's
  // bytes have not changed, so its time stays, and the day is the record's.
  std::string yesterday = readfile(record);
  yesterday.replace(yesterday.find("downloaded ") + 11, 10, "2000-01-01");
  writefile(record, yesterday);
  const auto mtime = fs::last_write_time(path);
  for (int i = 0; i < 2; i++) {
    r = run({"--url", url});
    ASSERT_EQ(0, exitstatus(r)) << r.out;
  }
  EXPECT_EQ(3, server.requests("/symbols.txt"));
  EXPECT_EQ(mtime, fs::last_write_time(path));

  // A download that fails leaves the kept file as it was.
  writefile(path, "kept before\n");
  server.answer("/symbols.txt", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + symbols);
  r = run({"--url", url, "--refresh"});
  EXPECT_EQ(1, exitstatus(r)) << r.out;
  EXPECT_EQ("kept before\n", readfile(path));
  EXPECT_EQ(2u, kept().size());
}

// The kept file of one URL is never taken for another's: of the same file
// name, of another query, a source's name, or a URL ending in '/'.
TEST_F(Fetch, TakesAKeptFileOnlyForTheURLItCameFrom) {
  const std::string other = readfile(testdata + "/other-symbols.txt");
  server.answer("/a/listing.txt", testserver::ok(symbols));
  server.answer("/b/listing.txt", testserver::ok(other));
  server.answer("/q?x=1", testserver::ok(symbols));
  server.answer("/q?x=2", testserver::ok(other));
  server.answer("/a/", testserver::ok(symbols));
  server.answer("/b/", testserver::ok(other));
  for (auto [a, b] : {std::pair{"/a/listing.txt", "/b/listing.txt"}, {"/q?x=1", "/q?x=2"},
                      {"/a/", "/b/"}}) {
    for (const char* path : {a, b, a, b}) {
      runresult r = run({"--url", server.url(path)});
      ASSERT_EQ(0, exitstatus(r)) << r.out;
      // The kept file's path is the first line of the output, after the message.
      size_t line = r.out.find('\n') + 1;
      const std::string kept = r.out.substr(line, r.out.find('\n', line) - line);
      EXPECT_EQ(path == a ? symbols : other, readfile(kept)) << path;
    }
    EXPECT_EQ(1, server.requests(a));
    EXPECT_EQ(1, server.requests(b));
  }
  // Nor is a file whose record beside it is of another URL's download.
  const std::string url = server.url("/symbols.txt");
  ASSERT_EQ(0, exitstatus(run({"--url", url})));
  const std::string record = folder(url) + "/downloaded", hash = import::sha256hex(url);
  std::string text = readfile(record);
  ASSERT_NE(std::string::npos, text.find(hash)) << text;
  text.replace(text.find(hash), hash.size(), import::sha256hex(server.url("/a/listing.txt")));
  writefile(record, text);
  runresult r = run({"--url", url});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(0u, r.out.find("Downloaded " + url)) << r.out;
  EXPECT_EQ(2, server.requests("/symbols.txt"));

  // A source's kept files are of its name, never of a URL's.
  EXPECT_NE(import::requestforurl("https://127.0.0.1/listed.txt").key,
            import::requestfor(*import::sourcenamed("listed")).key);
  EXPECT_EQ("listed", import::requestfor(*import::sourcenamed("listed")).key);
}

// No user name or password is taken; a query's values are never printed
// or kept, in the output that the edition records or in any message.
TEST_F(Fetch, WritesNoSecretOfTheURL) {
  const std::string secret = "s3cret", token = "abc123";
  runresult r = run({"--url", "http://user:" + secret + "@127.0.0.1:" +
                                  std::to_string(server.port()) + "/symbols.txt"});
  EXPECT_EQ(2, exitstatus(r)) << r.out;
  EXPECT_EQ("listing-fetch: \"http://127.0.0.1:" + std::to_string(server.port()) +
                "/symbols.txt\" with a user name or password is refused: the edition and its "
                "packages record the URL; give it without them\n",
            r.out);
  EXPECT_EQ(0, server.requests("/symbols.txt"));

  server.answer("/small.csv?token=" + token + "&day=1",
                testserver::ok("Ticker,Name\nAAPL,Apple Inc.\n"));
  const std::string url = server.url("/small.csv?token=" + token + "&day=1");
  const std::string shown = server.url("/small.csv?token=...&day=...");
  for (int i = 0; i < 2; i++) {  // downloaded, then taken again
    r = run({"--url", url});
    ASSERT_EQ(0, exitstatus(r)) << r.out;
    EXPECT_EQ(shown, r.out.substr(r.out.rfind(".csv\n") + 5, shown.size())) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find(token)) << r.out;
  }
  EXPECT_EQ(1, server.requests("/small.csv?token=" + token + "&day=1"));
  for (const std::string& f : kept()) {
    EXPECT_EQ(std::string::npos, f.find(token)) << f;
    EXPECT_EQ(std::string::npos, readfile(downloads + "/" + f).find(token)) << f;
  }
  // Nor in the message of a failure.
  const std::string gone = server.url("/gone.txt?token=" + token);
  r = run({"--url", gone});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_EQ(advice(server.url("/gone.txt?token=..."), "the server answered HTTP 404 Not Found"),
            r.out);
  struct {
    std::string url, shown;
  } cases[] = {
      {"https://u:p@h.example/x.txt?a=1&b&=2#frag", "https://h.example/x.txt?a=...&...&=..."},
      {"http://h.example/x?", "http://h.example/x?"},
      {"http://@h.example/a@b", "http://h.example/a@b"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, import::shownurl(c.url)) << c.url;
}

// A body is kept only when the import can read it as the import's options
// say; a pipe table without the symbol directories' footer is such a one.
TEST_F(Fetch, KeepsWhatTheImportReads) {
  server.answer("/busy.txt", testserver::ok("Service temporarily unavailable, try again later\n",
                                            "Content-Type: text/plain\r\n"));
  const std::string nofooter = symbols.substr(0, symbols.rfind("File Creation Time"));
  server.answer("/nofooter.txt", testserver::ok(nofooter));
  server.answer("/codes.csv", testserver::ok("Code,Security Name\nAAPL,Apple Inc.\n"));
  for (int i = 0; i < 2; i++) {
    runresult r = run({"--url", server.url("/busy.txt")});
    EXPECT_EQ(1, exitstatus(r));
    EXPECT_EQ(advice(server.url("/busy.txt"),
                     "the import cannot read it: busy.txt:1: no ticker column: no header is one "
                     "of Symbol, ACT Symbol, Ticker; the headers are \"Service temporarily "
                     "unavailable\", \" try again later\"; name the column with --symbol-column"),
              r.out);
  }
  EXPECT_EQ(2, server.requests("/busy.txt"));
  EXPECT_EQ(std::vector<std::string>{}, kept());

  runresult r = run({"--url", server.url("/nofooter.txt")});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(nofooter, readfile(folder(server.url("/nofooter.txt")) + "/nofooter-" + today() +
                               ".txt"));

  // The import's options after --, as ./dev edition passes them on: the
  // advice repeats them.
  r = run({"--url", server.url("/codes.csv"), "--", "--exchange", "N"});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_NE(std::string::npos, r.out.find("no ticker column")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("run ./dev edition NOWX FILE --exchange N\n")) << r.out;
  r = run({"--url", server.url("/codes.csv"), "--", "--symbol-column", "Code", "--name-column",
           "Security Name", "-f", "csv"});
  EXPECT_EQ(0, exitstatus(r)) << r.out;
  // A file for the import's --securities is read as its own format,
  // whatever the import's options say of the listing (read as JSON, the
  // symbol directory is not whole).
  const std::vector<std::string> listingoptions = {"--", "--format", "json", "--symbol-column",
                                                   "Code"};
  for (bool securities : {false, true}) {
    std::vector<std::string> args = {"--url", server.url("/symbols.txt"), "--refresh"};
    if (securities) args.push_back("--securities");
    args.insert(args.end(), listingoptions.begin(), listingoptions.end());
    r = run(args);
    EXPECT_EQ(securities ? 0 : 1, exitstatus(r)) << r.out;
  }
  r = run({"--url", server.url("/gone.csv"), "--", "--symbol-column=Code", "--name-column",
           "Security Name"});
  EXPECT_EQ(advice(server.url("/gone.csv"), "the server answered HTTP 404 Not Found",
                   " '--symbol-column=Code' --name-column 'Security Name'"),
            r.out);
}

TEST_F(Fetch, FollowsARedirectOnTheSameServerAndDatesAFileWithoutLastModifiedToday) {
  server.answer("/old/listed.txt",
                "HTTP/1.1 301 Moved Permanently\r\nLocation: /symbols.txt\r\n"
                "Content-Length: 0\r\nConnection: close\r\n\r\n");
  server.answer("/tickers.json", testserver::ok(readfile(testdata + "/company_tickers.json")));
  runresult r = run({"--url", server.url("/old/listed.txt")});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(symbols, readfile(folder(server.url("/old/listed.txt")) + "/listed-2024-12-06.txt"));
  r = run({"--url", server.url("/tickers.json")});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ(readfile(testdata + "/company_tickers.json"),
            readfile(folder(server.url("/tickers.json")) + "/tickers-" + today() + ".json"));

  // Five redirects are followed, a sixth is not.
  for (int i = 0; i < 6; i++)
    server.answer("/hop" + std::to_string(i), redirect(i == 0 ? "/symbols.txt"
                                                              : "/hop" + std::to_string(i - 1)));
  r = run({"--url", server.url("/hop4")});
  EXPECT_EQ(0, exitstatus(r)) << r.out;
  r = run({"--url", server.url("/hop5")});
  EXPECT_EQ(advice(server.url("/hop5"), "the server redirects more than 5 times"), r.out);
}

// The size limit: a file of exactly --max-size bytes is taken, one more
// byte is not, whether the server says its length or not.
TEST_F(Fetch, TakesAFileOfExactlyTheSizeLimit) {
  ASSERT_LT(symbols.size(), 1000u);  // no thousands' comma in the message
  const std::string size = std::to_string(symbols.size());
  const std::string less = std::to_string(symbols.size() - 1);
  server.answer("/unsized.txt", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + symbols);
  for (const char* path : {"/symbols.txt", "/unsized.txt"}) {
    runresult r = run({"--url", server.url(path), "--max-size", size, "--refresh"});
    EXPECT_EQ(0, exitstatus(r)) << path << r.out;
    r = run({"--url", server.url(path), "--max-size", less, "--refresh"});
    EXPECT_EQ(advice(server.url(path), "the file is larger than the limit of " + less + " bytes"),
              r.out);
  }
}

// --timeout is the whole download's: a server that answers late, or a
// redirect and its target each within it but not together; and
// --connect-timeout the connect's alone.
TEST_F(Fetch, TheTimeoutBoundsTheWholeDownload) {
  server.answer("/late.txt", testserver::ok(symbols), 4000);
  server.answer("/first.txt", redirect("/second.txt"), 1200);
  server.answer("/second.txt", testserver::ok(symbols), 1200);
  for (const char* path : {"/late.txt", "/first.txt"}) {
    auto start = std::chrono::steady_clock::now();
    runresult r = run({"--url", server.url(path), "--timeout", "2"});
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(advice(server.url(path), "no whole answer within the 2 seconds allowed (--timeout)"),
              r.out);
    EXPECT_GT(took, 1.8) << path;
    EXPECT_LT(took, 3.5) << path;
  }
  EXPECT_EQ(std::vector<std::string>{}, kept());

  // A server that takes no connection: the connect's own timeout, said as
  // such.  Its listening socket never accepts, and its queue is full, so
  // the system answers no more attempts to connect.
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof at;
  ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at));
  ASSERT_EQ(0, listen(listener, 0));
  ASSERT_EQ(0, getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size));
  std::vector<int> waiting;
  for (int i = 0; i < 3; i++) {
    waiting.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    connect(waiting.back(), reinterpret_cast<sockaddr*>(&at), sizeof at);
  }
  usleep(200000);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port)) + "/x.txt";
  auto start = std::chrono::steady_clock::now();
  runresult r = run({"--url", url, "--connect-timeout", "1", "--timeout", "20"});
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(advice(url, "no answer from the server within the 1 seconds allowed "
                        "(--connect-timeout)"),
            r.out);
  EXPECT_LT(took, 10);
  for (int s : waiting) close(s);
  close(listener);
  EXPECT_EQ(std::vector<std::string>{}, kept());
}

TEST_F(Fetch, EachFailureIsOneLineWithTheURLAndWritesNothing) {
  std::string json = readfile(testdata + "/company_tickers_exchange.json");
  std::string port = std::to_string(server.port()), closed = std::to_string(closedport());
  struct {
    std::string path, response, what;
    std::vector<std::string> args = {};
  } cases[] = {
      {"/gone.txt", "", "the server answered HTTP 404 Not Found"},
      {"/error.txt",
       "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\noops\n",
       "the server answered HTTP 500 Internal Server Error"},
      {"/away.txt", redirect("http://localhost:" + port + "/symbols.txt"),
       "the server redirects to another host: http://localhost:" + port + "/symbols.txt"},
      {"/port.txt", redirect("http://127.0.0.1:" + closed + "/symbols.txt?key=k"),
       "the server redirects to another port: http://127.0.0.1:" + closed +
           "/symbols.txt?key=..."},
      // From http to https is the way to the secure server from port 80
      // only: from another port, 443 is another server.
      {"/secure.txt", redirect("https://127.0.0.1:443/symbols.txt"),
       "the server redirects to another port: https://127.0.0.1:443/symbols.txt"},
      {"/ftp.txt", redirect("ftp://127.0.0.1:" + port + "/symbols.txt"),
       "the server redirects to what is not an http:// or https:// URL: ftp://127.0.0.1:" +
           port + "/symbols.txt"},
      {"/loop.txt", redirect("/loop.txt"), "the server redirects more than 5 times"},
      {"/page.txt",
       testserver::ok("<!DOCTYPE html>\n<html><body>Request refused</body></html>\n",
                      "Content-Type: text/html\r\n"),
       "the server sent an HTML page, not a listing"},
      {"/shouted.txt", testserver::ok("Symbol|Name\nA|B\n", "Content-Type: TEXT/HTML\r\n"),
       "the server sent an HTML page, not a listing"},
      {"/untyped.json", testserver::ok("\xEF\xBB\xBF\n<html><body>Moved</body></html>\n"),
       "the server sent an HTML page, not a listing"},
      {"/short.txt",
       "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(symbols.size() + 100) +
           "\r\nConnection: close\r\n\r\n" + symbols,
       "the download was cut short: " + std::to_string(symbols.size()) + " of the " +
           std::to_string(symbols.size() + 100) + " bytes the server announced"},
      {"/cut.json", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + json.substr(0, 300),
       "the JSON ends before its closing }: cut short"},
      {"/slow.txt", "hang", "no whole answer within the 1 seconds allowed (--timeout)",
       {"--timeout", "1"}},
  };
  for (const auto& c : cases) {
    if (!c.response.empty()) server.answer(c.path, c.response);
    std::vector<std::string> args = {"--url", server.url(c.path)};
    args.insert(args.end(), c.args.begin(), c.args.end());
    runresult r = run(args);
    EXPECT_EQ(1, exitstatus(r)) << c.path;
    EXPECT_EQ(advice(server.url(c.path), c.what), r.out);
    EXPECT_EQ(std::vector<std::string>{}, kept()) << c.path;
  }
  // The other host was never asked.
  EXPECT_EQ(0, server.requests("/symbols.txt"));

  std::string url = "http://127.0.0.1:" + closed + "/symbols.txt";
  runresult r = run({"--url", url});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_EQ(advice(url, "cannot connect to 127.0.0.1 port " + closed +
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

// HTTPS through openssl's own test server, with a certificate made here for
// 127.0.0.1, reached through the test's web server so that http:// and
// https:// share a port: nothing vouches for it unless it is given.
TEST_F(Fetch, TrustsOnlyTheCertificatesItIsGiven) {
  if (skipwithout("openssl")) GTEST_SKIP() << "openssl is not installed";
  const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
  ASSERT_EQ(0, runpiped({"sh", "-c",
                         "exec openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
                         "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout \"$0\" "
                         "-out \"$1\" 2>/dev/null",
                         key, cert},
                        "")
                   .status);
  // s_server -HTTP sends each file as a whole response.
  const fs::path www = dir / "www";
  fs::create_directories(www);
  const std::string port = std::to_string(server.port());
  writefile((www / "symbols.txt").string(),
            "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                std::to_string(symbols.size()) + "\r\n\r\n" + symbols);
  writefile((www / "down.txt").string(),
            "HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:" + port +
                "/symbols.txt\r\nContent-Length: 0\r\n\r\n");
  const int tlsport = closedport();
  pid_t tls = fork();
  if (tls == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0), dup2(null, 1), dup2(null, 2);
    if (chdir(www.c_str()) == 0)
      execlp("openssl", "openssl", "s_server", "-HTTP", "-accept",
             ("127.0.0.1:" + std::to_string(tlsport)).c_str(), "-cert", cert.c_str(), "-key",
             key.c_str(), nullptr);
    _exit(127);
  }
  struct ending {
    pid_t pid;
    ~ending() { kill(pid, SIGTERM), waitpid(pid, nullptr, 0); }
  } ending{tls};
  for (int i = 0; i < 100 && !listening(tlsport); i++) usleep(50000);
  server.relaytls(tlsport);

  const std::string url = "https://127.0.0.1:" + port + "/symbols.txt";
  runresult r = run({"--url", url});
  EXPECT_EQ(advice(url, "the secure connection cannot be checked (SSL certificate problem: "
                        "self-signed certificate)"),
            r.out);
  r = run({"--url", url, "--cacert", (dir / "none.pem").string()});
  EXPECT_EQ(1, exitstatus(r));
  // The whole advice, but for curl's own word on it in the brackets, which
  // its TLS library puts as it will.
  const std::string said =
      advice(url, "cannot read the certificates to trust, " + (dir / "none.pem").string() +
                      " (*)");
  const size_t star = said.find("(*)") + 1, rest = said.size() - star - 1;
  ASSERT_GT(r.out.size(), said.size()) << r.out;
  EXPECT_EQ(said.substr(0, star), r.out.substr(0, star)) << r.out;
  EXPECT_EQ(said.substr(star + 1), r.out.substr(r.out.size() - rest)) << r.out;
  EXPECT_EQ(std::vector<std::string>{}, kept());

  struct {
    std::vector<std::string> args, prefix;
  } trusted[] = {
      {{"--cacert", cert}, {}},
      {{}, {"env", "CURL_CA_BUNDLE=" + cert}},
      {{}, {"env", "SSL_CERT_FILE=" + cert}},
      // curl's own order: CURL_CA_BUNDLE first.
      {{}, {"env", "CURL_CA_BUNDLE=" + cert, "SSL_CERT_FILE=" + (dir / "none.pem").string()}},
  };
  for (const auto& t : trusted) {
    std::vector<std::string> args = {"--url", url, "--refresh"};
    args.insert(args.end(), t.args.begin(), t.args.end());
    r = run(args, t.prefix);
    EXPECT_EQ(0, exitstatus(r)) << r.out;
    EXPECT_EQ(symbols, readfile(folder(url) + "/symbols-" + today() + ".txt"));
  }

  r = run({"--url", url, "--refresh"},
          {"env", "CURL_CA_BUNDLE=" + (dir / "none.pem").string(), "SSL_CERT_FILE=" + cert});
  EXPECT_EQ(1, exitstatus(r));
  EXPECT_NE(std::string::npos,
            r.out.find("cannot read the certificates to trust, " + (dir / "none.pem").string()))
      << r.out;

  // From http to https on the same host and port: followed; back: never.
  server.answer("/up.txt", redirect(url));
  r = run({"--url", server.url("/up.txt"), "--cacert", cert});
  EXPECT_EQ(0, exitstatus(r)) << r.out;
  const std::string down = "https://127.0.0.1:" + port + "/down.txt";
  r = run({"--url", down, "--cacert", cert});
  EXPECT_EQ(advice(down, "the server redirects from https to http: " + server.url("/symbols.txt")),
            r.out);
  EXPECT_EQ(0, server.requests("/symbols.txt"));
}

// A contact is asked for by the regulator's sources only; given, it must
// fit in a User-Agent, which otherwise names the program alone.
TEST_F(Fetch, AContactWhereTheSourceAsksForOne) {
  runresult r = run({"--url", server.url("/symbols.txt")});
  ASSERT_EQ(0, exitstatus(r)) << r.out;
  EXPECT_EQ("tickerlookup-listing-fetch/" TICKERLOOKUP_VERSION, server.lastagent());

  const std::string url = server.url("/symbols.txt");
  const std::string give =
      "; give one with --contact EMAIL or the TICKERLOOKUP_CONTACT environment variable\n";
  struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--source", "tickers"},
       "listing-fetch: no contact given: the securities regulator asks automated clients to "
       "name one in their User-Agent and refuses requests without it" + give},
      {{"--url", url, "--contact", "me@example.org\r\nX-Other: 1"},
       "listing-fetch: the contact \"me@example.org\r\nX-Other: 1\" has a blank or a "
       "character a User-Agent cannot carry" + give},
      {{"--url", url, "--contact", "me @example.org"},
       "listing-fetch: the contact \"me @example.org\" has a blank or a character a "
       "User-Agent cannot carry" + give},
      {{"--source", "listed", "--contact", "me"},
       "listing-fetch: the contact \"me\" is no e-mail address" + give},
      {{"--url", url, "--contact", "me@"},
       "listing-fetch: the contact \"me@\" is no e-mail address" + give},
      {{"--url", "ftp://127.0.0.1/symbols.txt?k=v"},
       "listing-fetch: \"ftp://127.0.0.1/symbols.txt?k=...\" is not an http:// or https:// URL\n"},
      {{"--contact", "x@example.org"},
       "listing-fetch: give --source NAME or --url URL (--help lists the sources)\n"},
  };
  for (const auto& c : cases) {
    r = run(c.args);
    EXPECT_EQ(2, exitstatus(r)) << c.message;
    EXPECT_EQ(c.message, r.out);
  }
  EXPECT_EQ(1, server.requests("/symbols.txt"));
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

TEST(FetchBody, TellsAWholeListingFromAPageOrACutOne) {
  struct {
    std::string body, format;
    bool footer;
    std::string type, problem;
  } cases[] = {
      {"{\"0\":{\"ticker\":\"AAPL\",\"title\":\"Apple Inc.\"}}\n", "json", false, "", ""},
      {"\xEF\xBB\xBF{\"fields\":[\"ticker\",\"name\"],\"data\":[]}", "", false,
       "application/json", ""},
      {"{\"0\":{\"ticker\":\"AAPL\",\"title\":\"Apple", "json", false, "",
       "the JSON ends before its closing }: cut short"},
      {"\xEF\xBB\xBF{\"0\":{\"ticker\":\"AAPL\",\"title\":\"Apple", "detect", false, "",
       "the JSON ends before its closing }: cut short"},
      {"[[1,\"A\"],\n", "detect", false, "", "the JSON ends before its closing ]: cut short"},
      {"Symbol|Security Name\r\nAAPL|Apple Inc.\r\nFile Creation Time: 0612202418:32|\r\n",
       "pipe", true, "text/plain", ""},
      {"Symbol|Security Name\nAAPL|Apple Inc.\n", "pipe", true, "",
       "the table ends before its \"File Creation Time\" line: cut short"},
      {"Symbol|Security Name\nAAPL|Apple Inc.\n", "detect", false, "", ""},
      {"Ticker,Name\nAAPL,Apple Inc.\n", "detect", false, "text/csv", ""},
      {"Ticker,Name\n", "detect", false, "Text/HTML; charset=utf-8",
       "the server sent an HTML page, not a listing"},
      {"  <!doctype html><title>Error</title>", "json", false, "",
       "the server sent an HTML page, not a listing"},
      {"\xEF\xBB\xBF<html><body>Busy</body></html>", "detect", false, "text/plain",
       "the server sent an HTML page, not a listing"},
      {"\n\n", "detect", false, "", "the file is empty"},
      {"Busy\n", "json", false, "", "the JSON ends before its closing }: cut short"},
      {"Ticker,Name\nAAPL,Apple Inc.,extra\n", "detect", false, "",
       "the import cannot read it: listing.txt:2:16: the row has 3 fields, more than the 2 of "
       "the header on line 1; a field that holds a comma is quoted"},
  };
  for (const auto& c : cases) {
    import::fetchrequest r = import::requestforurl("http://127.0.0.1/listing.txt");
    r.reading.fmt = *import::formatnamed(c.format);
    r.footer = c.footer;
    EXPECT_EQ(c.problem, import::bodyproblem(c.body, r, c.type)) << c.body;
  }
}

TEST(FetchName, AURLsFileNamesTheKeptFileShortAndSafe) {
  struct {
    std::string url, name, ext;
  } cases[] = {
      {"https://mirror.example.org/symdir/nasdaqlisted.txt?x=1", "nasdaqlisted", "txt"},
      {"http://127.0.0.1:8080/files/company_tickers.json", "company_tickers", "json"},
      {"http://127.0.0.1:8080/", "download", "txt"},
      {"http://127.0.0.1/a%20b;c.CSV", "a_20b_c", "csv"},
      {"http://127.0.0.1/.hidden", "hidden", "txt"},
      {"http://127.0.0.1/listing.", "listing", "txt"},
      {"http://127.0.0.1/..", "download", "txt"},
      {"http://127.0.0.1/-rf.txt", "rf", "txt"},
      {"http://127.0.0.1/" + std::string(250, 'x') + ".txt", std::string(40, 'x'), "txt"},
      {"http://127.0.0.1/data.tar.gz", "data_tar", "gz"},
      {"http://127.0.0.1/list.t%78t", "list", "txt"},
  };
  for (const auto& c : cases) {
    import::fetchrequest r = import::requestforurl(c.url);
    EXPECT_EQ(c.name, r.name) << c.url;
    EXPECT_EQ(c.ext, r.ext) << c.url;
  }
}

// A long last segment, or one ending in '.', is downloaded and kept.
TEST_F(Fetch, KeepsAFileOfAnyURLUnderAShortName) {
  for (const std::string& path : {"/" + std::string(250, 'y') + ".txt", std::string("/list.")}) {
    server.answer(path, testserver::ok(symbols));
    runresult r = run({"--url", server.url(path)});
    ASSERT_EQ(0, exitstatus(r)) << r.out;
  }
  for (const std::string& f : kept()) EXPECT_LT(fs::path(f).filename().string().size(), 60u) << f;
  EXPECT_EQ(4u, kept().size());
}
