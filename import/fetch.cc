#include "import/fetch.h"

#include <ctype.h>
#include <curl/curl.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "import/outfile.h"
#include "import/text.h"
#include "import/url.h"
#include "tickerlookup_version.h"

namespace fs = std::filesystem;

namespace import {

const std::vector<source>& sources() {
  static const std::vector<source> table = {
      {"tickers", "https://www.sec.gov/files/company_tickers.json", "json",
       "the securities regulator's tickers, without exchanges", false, true},
      {"tickers-exchange", "https://www.sec.gov/files/company_tickers_exchange.json", "json",
       "the same with each company's exchange by name", false, true},
      {"listed", "https://www.nasdaqtrader.com/dynamic/SymDir/nasdaqlisted.txt", "pipe",
       "the exchanges' symbol directory: its listed file", true, false},
      {"otherlisted", "https://www.nasdaqtrader.com/dynamic/SymDir/otherlisted.txt", "pipe",
       "its other-listed file, an exchange code a row", true, false},
  };
  return table;
}

const source* sourcenamed(std::string_view name) {
  for (const source& s : sources())
    if (name == s.name) return &s;
  return nullptr;
}

std::string sourcetable() {
  std::string t;
  for (const source& s : sources()) {
    // The name is padded to 18 columns: "listed" gets 12 blanks, "tickers-exchange" two. A longer
    // name than 18 would wrap the unsigned difference to a huge count. The 26 blanks are 2 + 18 +
    // 4 for the format + 2, which puts the description under the URL.
    t += "  " + std::string(s.name) + std::string(18 - strlen(s.name), ' ') + s.format +
         "  " + s.url + "\n" + std::string(26, ' ') + s.holds + "\n";
  }
  return t;
}

namespace {

// The part of a URL, or "" when it has none.
std::string urlpart(const std::string& url, CURLUPart part) {
  std::unique_ptr<CURLU, void (*)(CURLU*)> u(curl_url(), curl_url_cleanup);
  char* got = nullptr;
  // CURLU_DEFAULT_PORT fills in the scheme's port, so an https URL without a port gives "443", the
  // same as one that spells it out, and fetch takes both for one server.
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(u.get(), part, &got, part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0) !=
          CURLUE_OK)
    return "";
  std::string s = got;
  curl_free(got);
  return s;
}

// The characters a kept file's name may have; others become '_'.
std::string filenamed(std::string s, size_t most) {
  for (char& c : s)
    if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  s.erase(0, s.find_first_not_of("-_"));
  return s.substr(0, most);
}

std::string ymd(time_t t, bool utc) {
  struct tm tm;
  if (utc)
    gmtime_r(&t, &tm);
  else
    localtime_r(&t, &tm);
  char buf[16];
  strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

bool isdate(std::string_view s) {
  // Checks the shape alone; the digits are not held to real months or days.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

std::string lowercase(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

// The transfer of one URL: the body, kept to the size limit, and the status
// line of the last response.
struct transfer {
  std::string body;
  std::string status;  // "HTTP/1.1 404 Not Found"
  // Has no default: it must be set before the transfer starts, as onbody compares against it.
  long long maxsize;
  bool toolarge = false;
};

// libcurl calls this for each piece of the body. Returning less than it was given makes the
// transfer fail with CURLE_WRITE_ERROR, and toolarge tells curlproblem that the limit was the
// cause. The check comes before the append, so the body never passes maxsize; exactly maxsize is
// accepted.
size_t onbody(char* data, size_t size, size_t n, void* p) {
  transfer& t = *static_cast<transfer*>(p);
  if (static_cast<long long>(t.body.size() + n * size) > t.maxsize) {
    t.toolarge = true;
    return 0;  // ends the transfer
  }
  t.body.append(data, n * size);
  return n * size;
}

size_t onheader(char* data, size_t size, size_t n, void* p) {
  std::string line(data, n * size);
  // Each response begins with its own status line, so after redirects the last one is left here.
  if (line.rfind("HTTP/", 0) == 0) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    static_cast<transfer*>(p)->status = line;
  }
  return n * size;
}

// "404 Not Found" from the status line, or the code alone.
std::string statustext(const std::string& statusline, long code) {
  size_t sp = statusline.find(' ');
  if (sp != std::string::npos && statusline.size() > sp + 1) return statusline.substr(sp + 1);
  return std::to_string(code);
}

// What went wrong in libcurl's terms made plain.  `connectfirst`: the
// connect's own limit (--connect-timeout) ended before the whole
// download's would have.
std::string curlproblem(CURLcode c, const std::string& url, const transfer& t,
                        const fetchrequest& r, CURL* h, const char* detail,
                        bool connectfirst = false) {
  switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return "cannot find the host " + urlpart(url, CURLUPART_HOST) +
             " (no network, or no such host)";
    case CURLE_COULDNT_CONNECT:
      return "cannot connect to " + urlpart(url, CURLUPART_HOST) + " port " +
             urlpart(url, CURLUPART_PORT) + " (no network, or the server is down)";
    case CURLE_OPERATION_TIMEDOUT: {
      // Never connected (the name lookup is part of the connect): the
      // connect's limit, where it was the one that ended.  libcurl's own
      // words for it differ from version to version.
      curl_off_t connected = 0;
      curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
      if (connectfirst && connected == 0)
        return "no answer from the server within the " + std::to_string(r.connecttimeout) +
               " seconds allowed (--connect-timeout)";
      return "no whole answer within the " + std::to_string(r.timeout) +
             " seconds allowed (--timeout)";
    }
    case CURLE_PARTIAL_FILE: {
      // Both as sent, before any decompression.
      curl_off_t announced = -1, got = 0;
      curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &got);
      if (announced >= 0)
        return "the download was cut short: " + grouped(got) + " of the " +
               grouped(announced) + " bytes the server announced";
      return "the download was cut short (" + std::string(detail) + ")";
    }
    case CURLE_FILESIZE_EXCEEDED:
      return "the file is larger than the limit of " + grouped(r.maxsize) + " bytes";
    case CURLE_WRITE_ERROR:
      if (t.toolarge)
        return "the file is larger than the limit of " + grouped(r.maxsize) + " bytes";
      break;
    case CURLE_SSL_CACERT_BADFILE:
      return "cannot read the certificates to trust, " + r.cacert + " (" + detail + ")";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
      return "the secure connection cannot be checked (" + std::string(detail) + ")";
    default:
      break;
  }
  return detail[0] ? detail : curl_easy_strerror(c);
}

// Why the redirect from `from` to `to` is not followed, or "": only within
// the server asked, and from http to https on it, never back.
std::string redirectproblem(const std::string& from, const std::string& to) {
  std::string scheme = urlpart(from, CURLUPART_SCHEME), next = urlpart(to, CURLUPART_SCHEME);
  std::string port = urlpart(from, CURLUPART_PORT), nextport = urlpart(to, CURLUPART_PORT);
  if (next != "http" && next != "https")
    return "the server redirects to what is not an http:// or https:// URL: " + shownurl(to);
  if (scheme == "https" && next == "http")
    return "the server redirects from https to http: " + shownurl(to);
  if (urlpart(to, CURLUPART_HOST) != urlpart(from, CURLUPART_HOST))
    return "the server redirects to another host: " + shownurl(to);
  // http's port to https's is the usual way to the secure server.
  bool upgrade = scheme == "http" && next == "https" && port == "80" && nextport == "443";
  if (nextport != port && !upgrade)
    return "the server redirects to another port: " + shownurl(to);
  return "";
}

// Writes the file whole or not at all, in a folder made for it if need be.
void writewhole(const std::string& path, const std::string& bytes) {
  std::string dir = fs::path(path).parent_path().string();
  std::error_code ec;
  // A folder that is already there is no error. A fileerror from the write is rethrown as
  // fetcherror, the type callers are told to expect.
  fs::create_directories(dir, ec);
  if (ec) throw fetcherror("cannot make " + dir + ": " + ec.message());
  try {
    outfile file(path, bytes);
    file.commit();
  } catch (const fileerror& e) {
    throw fetcherror(e.what());
  }
}

// Beside the kept files of a URL, the record of its last download: which
// URL (by its SHA-256, so that no key in it is written), on which day, and
// the file kept.  "Once a day" is judged by it, not by the file's time,
// which an unchanged file that is not written again keeps from before.
std::string recordpath(const fetchrequest& r) { return r.dir + "/" + r.key + "/downloaded"; }

std::string recordtext(const fetchrequest& r, const download& d, const std::string& day) {
  return "url-sha256 " + sha256hex(r.url) + "\ndownloaded " + day + "\nfile " +
         fs::path(d.path).filename().string() + "\ndated " + d.date + "\n";
}

// A short name of safe characters for the file of a URL path, and its
// extension: .../symbols.txt is symbols and txt.
std::pair<std::string, std::string> keptname(const std::string& path) {
  std::string file = path.substr(path.rfind('/') + 1);
  size_t dot = file.rfind('.');
  std::string ext;
  if (dot != std::string::npos && dot > 0) {
    ext = lowercase(file.substr(dot + 1));
    file.erase(dot);
  }
  if (ext.empty() || ext.size() > 8 ||
      ext.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos)
    ext = "txt";
  std::string name = filenamed(file, 40);
  if (name.empty()) name = "download";
  return {name, ext};
}

// The User-Agent sent: the program, its version and the user's contact.
std::string useragent(const std::string& contact) {
  std::string agent = "tickerlookup-listing-fetch/" TICKERLOOKUP_VERSION;
  return contact.empty() ? agent : agent + " (" + contact + ")";
}

// Today's download of the request's URL, if it is kept.
std::optional<download> todays(const fetchrequest& r) {
  std::string record;
  try {
    record = readall(recordpath(r));
  } catch (const fileerror&) {
    return std::nullopt;
  }
  auto field = [&](const std::string& name) {
    size_t at = record.find(name + " ");
    if (at != 0 && at != std::string::npos && record[at - 1] != '\n') at = std::string::npos;
    if (at == std::string::npos) return std::string();
    at += name.size() + 1;
    return record.substr(at, record.find('\n', at) - at);
  };
  download d;
  d.url = shownurl(r.url);
  d.date = field("dated");
  d.reused = true;
  std::string file = field("file");
  d.path = r.dir + "/" + r.key + "/" + file;
  std::error_code ec;
  if (field("url-sha256") != sha256hex(r.url) || field("downloaded") != ymd(time(nullptr), false) ||
      !isdate(d.date) || file.empty() || file.find('/') != std::string::npos ||
      !fs::is_regular_file(d.path, ec))
    return std::nullopt;
  return d;
}

// The transfer's options: what it may fetch and how, and where the body,
// the status line and libcurl's own words on a failure go.
void sethandle(CURL* h, const fetchrequest& r, transfer& t, char* detail) {
  std::string agent = useragent(r.contact);
  curl_easy_setopt(h, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!r.cacert.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, r.cacert.c_str());
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxsize));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onbody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onheader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
  // Redirects are followed here, not by libcurl, so that each can be
  // checked: a listing moved on its own server is fine, one sent to
  // another host (or from https to http) is not what the user asked for.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
}

// Fetches the request's URL, and each place it redirects to where that is
// allowed; returns the last response's status code.
long follow(CURL* h, const fetchrequest& r, transfer& t, char* detail) {
  // --timeout is for the whole download, however many redirects it takes.
  using clock = std::chrono::steady_clock;
  const clock::time_point deadline = clock::now() + std::chrono::seconds(r.timeout);
  std::string url = r.url;
  long code = 0;
  for (int hops = 0;; hops++) {
    long left = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count());
    if (left <= 0) throw fetcherror(curlproblem(CURLE_OPERATION_TIMEDOUT, url, t, r, h, ""));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, left);
    const long connectlimit = std::min(left, r.connecttimeout * 1000);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, connectlimit);
    t.body.clear();
    detail[0] = 0;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    CURLcode c = curl_easy_perform(h);
    if (c != CURLE_OK) throw fetcherror(curlproblem(c, url, t, r, h, detail, connectlimit < left));
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
    if (code < 300 || code >= 400) break;
    char* to = nullptr;
    curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &to);
    if (!to) throw fetcherror("the server answered HTTP " + statustext(t.status, code) +
                              " and named no other place");
    std::string next = to;
    std::string problem = redirectproblem(url, next);
    if (!problem.empty()) throw fetcherror(problem);
    if (hops == 5) throw fetcherror("the server redirects more than 5 times");
    url = next;
  }
  return code;
}

// Keeps the body under the file's date, and the record of the download
// beside it.
download keep(CURL* h, const fetchrequest& r, const transfer& t) {
  download d;
  d.url = shownurl(r.url);
  curl_off_t modified = -1;
  curl_easy_getinfo(h, CURLINFO_FILETIME_T, &modified);
  std::string today = ymd(time(nullptr), false);
  d.date = modified >= 0 ? ymd(static_cast<time_t>(modified), true) : today;
  d.path = r.dir + "/" + r.key + "/" + r.name + "-" + d.date + "." + r.ext;
  writewhole(d.path, t.body);
  writewhole(recordpath(r), recordtext(r, d, today));
  return d;
}

}  // namespace

fetchrequest requestfor(const source& s, fetchrequest r) {
  r.url = s.url;
  r.key = s.name;
  r.name = s.name;
  r.ext = fs::path(s.url).extension().string().substr(1);
  r.reading.fmt = *formatnamed(s.format);
  r.footer = s.footer;
  r.needscontact = s.contact;
  return r;
}

fetchrequest requestforurl(const std::string& url, fetchrequest r) {
  std::string scheme = lowercase(url.substr(0, url.find(':')));
  if ((scheme != "http" && scheme != "https") || urlpart(url, CURLUPART_SCHEME).empty())
    throw fetcherror("\"" + shownurl(url) + "\" is not an http:// or https:// URL");
  if (hasuserinfo(url))
    throw fetcherror("\"" + shownurl(url) +
                     "\" with a user name or password is refused: the edition and its "
                     "packages record the URL; give it without them");
  r.url = url;
  // Each URL's files in a folder of their own, named by the whole URL: two
  // URLs of one file name, or of one path and two queries, are two files.
  r.key = "url-" + sha256hex(url).substr(0, 16);
  std::tie(r.name, r.ext) = keptname(urlpart(url, CURLUPART_PATH));
  return r;
}

std::string contactproblem(const std::string& contact, bool required) {
  if (contact.empty())
    return required ? "no contact given: the securities regulator asks automated clients to "
                      "name one in their User-Agent and refuses requests without it"
                    : "";
  for (char c : contact)
    if (c <= ' ' || c > '~')
      return "the contact \"" + contact + "\" has a blank or a character a User-Agent cannot carry";
  if (contact.find('@') == std::string::npos || contact.front() == '@' ||
      contact.back() == '@')
    return "the contact \"" + contact + "\" is no e-mail address";
  return "";
}

std::string bodyproblem(std::string_view body, const fetchrequest& r,
                        const std::string& contenttype) {
  // The byte-order mark is no part of the text, and hides neither a page
  // nor a cut JSON.
  std::string_view text = body;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "the file is empty";
  std::string type = lowercase(contenttype);
  if (type.rfind("text/html", 0) == 0 || type.rfind("application/xhtml", 0) == 0 ||
      text[first] == '<')
    return "the server sent an HTML page, not a listing";
  size_t last = text.find_last_not_of(" \t\r\n");
  bool json = r.reading.fmt == format::json ||
              (r.reading.fmt == format::detect && (text[first] == '{' || text[first] == '['));
  if (json) {
    char end = text[first] == '[' ? ']' : '}';
    if (text[last] != end)
      return std::string("the JSON ends before its closing ") + end + ": cut short";
  }
  if (r.footer) {
    // A symbol directory ends with the line "File Creation Time: ...".
    size_t start = text.rfind('\n', last);
    start = start == std::string_view::npos ? 0 : start + 1;
    if (text.compare(start, 19, "File Creation Time:") != 0)
      return "the table ends before its \"File Creation Time\" line: cut short";
  }
  // Then as the import will read it, so that no file is kept that it
  // cannot take: an error message sent as text, say.
  readoptions o = r.reading;
  o.file = r.name + "." + r.ext;
  try {
    readrows(body, o);
  } catch (const importerror& e) {
    return std::string("the import cannot read it: ") + e.what();
  }
  return "";
}

download fetch(const fetchrequest& r) {
  if (!r.refresh)
    if (std::optional<download> kept = todays(r)) return *kept;
  std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  CURL* h = handle.get();
  if (!h) throw fetcherror("cannot start libcurl");
  transfer t;
  t.maxsize = r.maxsize;
  char detail[CURL_ERROR_SIZE];
  sethandle(h, r, t, detail);
  long code = follow(h, r, t, detail);
  if (code != 200) throw fetcherror("the server answered HTTP " + statustext(t.status, code));
  char* type = nullptr;
  curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type);
  std::string problem = bodyproblem(t.body, r, type ? type : "");
  if (!problem.empty()) throw fetcherror(problem);
  return keep(h, r, t);
}

}  // namespace import
