/*
 * Turns a source's name or a URL into a request, and the request into a dated file on disk.
 * requestfor or requestforurl fills in the URL, name and extension; the caller adds the folder,
 * contact and limits and calls fetch. fetch first looks for a file kept today; failing that, it
 * drives one libcurl handle whose callbacks fill a shared transfer, follows redirects itself and
 * has bodyproblem judge the result. The write comes last, so a body that is refused leaves the
 * kept files as they were.
 */
#include "import/fetch.h"

#include <ctype.h>
#include <curl/curl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <memory>

#include "import/outfile.h"

namespace fs = std::filesystem;

namespace import {

// The table is a function static, so the pointers sourcenamed hands out stay valid for the whole
// run. Each URL here must end in an extension: requestfor drops its dot with substr(1), which
// throws on an empty string.
const std::vector<source>& sources() {
  static const std::vector<source> table = {
      {"tickers", "https://www.sec.gov/files/company_tickers.json", "json",
       "the securities regulator's tickers, without exchanges"},
      {"tickers-exchange", "https://www.sec.gov/files/company_tickers_exchange.json", "json",
       "the same with each company's exchange by name"},
      {"listed", "https://www.nasdaqtrader.com/dynamic/SymDir/nasdaqlisted.txt", "pipe",
       "the exchanges' symbol directory: its listed file"},
      {"otherlisted", "https://www.nasdaqtrader.com/dynamic/SymDir/otherlisted.txt", "pipe",
       "its other-listed file, an exchange code a row"},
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
std::string filenamed(std::string s) {
  for (char& c : s)
    if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
  return s;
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

std::string withcommas(long long n) {
  std::string s = std::to_string(n);
  // Works from the right, so an insertion does not move the places still to come: 1234567 has i =
  // 4, then 1, and becomes 1,234,567.
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(i, ",");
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

// What went wrong in libcurl's terms made plain.
std::string curlproblem(CURLcode c, const std::string& url, const transfer& t,
                        const fetchrequest& r, CURL* h, const char* detail) {
  // Causes with a plainer wording return from the switch; the rest break out to libcurl's error
  // buffer, or to its general message for the code when the buffer is empty.
  switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return "cannot find the host " + urlpart(url, CURLUPART_HOST) +
             " (no network, or no such host)";
    case CURLE_COULDNT_CONNECT:
      return "cannot connect to " + urlpart(url, CURLUPART_HOST) + " port " +
             urlpart(url, CURLUPART_PORT) + " (no network, or the server is down)";
    case CURLE_OPERATION_TIMEDOUT:
      return "no whole answer within the time allowed (" + std::string(detail) + ")";
    case CURLE_PARTIAL_FILE: {
      // Both as sent, before any decompression.
      curl_off_t announced = -1, got = 0;
      // The announced length stays -1 when the server gave none; then there are no two sizes to
      // compare and libcurl's detail is used.
      curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
      curl_easy_getinfo(h, CURLINFO_SIZE_DOWNLOAD_T, &got);
      if (announced >= 0)
        return "the download was cut short: " + withcommas(got) + " of the " +
               withcommas(announced) + " bytes the server announced";
      return "the download was cut short (" + std::string(detail) + ")";
    }
    case CURLE_FILESIZE_EXCEEDED:
      return "the file is larger than the limit of " + withcommas(r.maxsize) + " bytes";
    case CURLE_WRITE_ERROR:
      if (t.toolarge)
        return "the file is larger than the limit of " + withcommas(r.maxsize) + " bytes";
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
      return "the secure connection cannot be checked (" + std::string(detail) + ")";
    default:
      break;
  }
  return detail[0] ? detail : curl_easy_strerror(c);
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

}  // namespace

fetchrequest requestfor(const source& s) {
  fetchrequest r;
  r.url = s.url;
  r.name = s.name;
  r.ext = fs::path(s.url).extension().string().substr(1);
  r.format = s.format;
  return r;
}

fetchrequest requestforurl(const std::string& url) {
  // A URL that libcurl cannot parse, or one without a scheme, gives "" here and is refused as
  // well.
  std::string scheme = urlpart(url, CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https")
    throw fetcherror("\"" + url + "\" is not an http:// or https:// URL");
  // The kept file is named after the URL's file: .../symbols.txt is kept as
  // symbols-<date>.txt.
  fs::path file = fs::path(urlpart(url, CURLUPART_PATH)).filename();
  fetchrequest r;
  r.url = url;
  // The path is still percent-encoded, so "a%20b;c.csv" gives a_20b_c and csv. A URL ending in a
  // slash has no stem and becomes "download"; ".hidden" becomes "download.hidden", so the kept
  // file is not a hidden one.
  r.name = filenamed(file.stem().string());
  if (r.name.empty() || r.name[0] == '.') r.name = "download" + r.name;
  r.ext = file.has_extension() ? filenamed(file.extension().string().substr(1)) : "txt";
  return r;
}

std::string contactproblem(const std::string& contact) {
  if (contact.empty())
    return "no contact given: the securities regulator asks automated clients to name one "
           "in their User-Agent and refuses requests without it";
  // The range shuts out CR and LF, which would end the header line, and bytes above 127, whether
  // char is signed (they are negative, below a blank) or not.
  for (char c : contact)
    if (c <= ' ' || c > '~')
      return "the contact \"" + contact + "\" has a blank or a character a User-Agent cannot carry";
  if (contact.find('@') == std::string::npos || contact.front() == '@' ||
      contact.back() == '@')
    return "the contact \"" + contact + "\" is no e-mail address";
  return "";
}

std::string useragent(const std::string& contact) {
  return "tickerlookup-listing-fetch/" TICKERLOOKUP_VERSION " (" + contact + ")";
}

std::string bodyproblem(std::string_view body, const std::string& format,
                        const std::string& contenttype) {
  size_t first = body.find_first_not_of(" \t\r\n");
  // A UTF-8 byte order mark is stepped over; otherwise its first byte would stand as the body's
  // first character and hide a '{' or '<'.
  if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) first = body.find_first_not_of(" \t\r\n", 3);
  if (first == std::string_view::npos) return "the file is empty";
  if (contenttype.rfind("text/html", 0) == 0 || body[first] == '<')
    return "the server sent an HTML page, not a listing";
  std::string f = format;
  // Without a format the first character or a '|' in the first line decides. A body that is
  // neither, such as CSV, leaves f empty and has no end to check.
  if (f.empty()) {
    if (body[first] == '{' || body[first] == '[')
      f = "json";
    else if (body.substr(first, body.find('\n', first) - first).find('|') != std::string::npos)
      f = "pipe";
  }
  if (f == "json") {
    // Nothing is parsed: the last character that is not blank must close the first. A body of
    // [[1,"A"], ends in a comma, not in ']', and is refused.
    size_t last = body.find_last_not_of(" \t\r\n");
    char end = body[first] == '{' ? '}' : ']';
    if (body[last] != end)
      return std::string("the JSON ends before its closing ") + end + ": cut short";
  } else if (f == "pipe") {
    // A symbol directory ends with the line "File Creation Time: ...".
    size_t end = body.find_last_not_of(" \t\r\n");
    // Finds the last line that is not blank: it starts after the line feed before `end`, or at 0
    // when there is just one line.
    size_t start = body.rfind('\n', end);
    start = start == std::string_view::npos ? 0 : start + 1;
    if (body.compare(start, 19, "File Creation Time:") != 0)
      return "the table ends before its \"File Creation Time\" line: cut short";
  }
  return "";
}

// The day is judged by the file's modification time, since the date in its name may be the
// server's and much older. A missing folder sets ec and gives no entries, hence "".
std::string todaysfile(const fetchrequest& r) {
  std::error_code ec;
  std::string today = ymd(time(nullptr), false), best;
  time_t newest = 0;
  std::string prefix = r.name + "-", suffix = "." + r.ext;
  for (const auto& e : fs::directory_iterator(r.dir, ec)) {
    std::string n = e.path().filename().string();
    // The exact length, 8 + 10 + 4 = 22 for symbols-2024-12-06.txt, keeps "tickers" from matching
    // a tickers-exchange file and makes the positions used after it valid.
    if (n.size() != prefix.size() + 10 + suffix.size() || n.rfind(prefix, 0) != 0 ||
        n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        !isdate(std::string_view(n).substr(prefix.size(), 10)))
      continue;
    struct stat st;
    if (stat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (ymd(st.st_mtime, false) == today && st.st_mtime >= newest)
      newest = st.st_mtime, best = e.path().string();
  }
  return best;
}

download fetch(const fetchrequest& r) {
  download d;
  d.url = r.url;
  if (!r.refresh) {
    d.path = todaysfile(r);
    if (!d.path.empty()) {
      d.reused = true;
      d.date = fs::path(d.path).filename().string().substr(r.name.size() + 1, 10);
      return d;
    }
  }
  std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  CURL* h = handle.get();
  if (!h) throw fetcherror("cannot start libcurl");
  transfer t;
  t.maxsize = r.maxsize;
  char detail[CURL_ERROR_SIZE];
  std::string agent = useragent(r.contact);
  curl_easy_setopt(h, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, r.connecttimeout);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, r.timeout);
  // curl_easy_setopt takes its value untyped, so it must have the very type the option expects:
  // long for most here, curl_off_t for this one. This limit works on the length the server
  // announces; onbody covers a body without one.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxsize));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Without this option CURLINFO_FILETIME_T would stay -1 and the listing would be dated today.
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
  // host, port and scheme stay those of the first URL; each hop is compared with them, not with
  // the hop before.
  std::string url = r.url, host = urlpart(url, CURLUPART_HOST),
              port = urlpart(url, CURLUPART_PORT), scheme = urlpart(url, CURLUPART_SCHEME);
  long code = 0;
  for (int hops = 0;; hops++) {
    // A redirect's own body would otherwise stand in front of the listing.
    t.body.clear();
    detail[0] = 0;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    CURLcode c = curl_easy_perform(h);
    if (c != CURLE_OK) throw fetcherror(curlproblem(c, url, t, r, h, detail));
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
    if (code < 300 || code >= 400) break;
    char* to = nullptr;
    // libcurl gives the full URL even for a relative Location. The string belongs to the handle,
    // so it is copied before the next request.
    curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &to);
    if (!to) throw fetcherror("the server answered HTTP " + statustext(t.status, code) +
                              " and named no other place");
    std::string next = to;
    if (urlpart(next, CURLUPART_HOST) != host || urlpart(next, CURLUPART_PORT) != port ||
        urlpart(next, CURLUPART_SCHEME) != scheme)
      throw fetcherror("the server redirects to another host: " + next);
    // hops starts at 0, so five redirects are followed and the sixth is the error.
    if (hops == 5) throw fetcherror("the server redirects more than 5 times");
    url = next;
  }
  if (code != 200) throw fetcherror("the server answered HTTP " + statustext(t.status, code));
  char* type = nullptr;
  curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type);
  // The type is null when the server sent none, and a std::string cannot be made from null.
  std::string problem = bodyproblem(t.body, r.format, type ? type : "");
  if (!problem.empty()) throw fetcherror(problem);

  curl_off_t modified = -1;
  curl_easy_getinfo(h, CURLINFO_FILETIME_T, &modified);
  // Last-Modified is in GMT, so its day is taken in UTC; the day of a download is the local one,
  // as in todaysfile.
  d.date = modified >= 0 ? ymd(static_cast<time_t>(modified), true) : ymd(time(nullptr), false);
  d.path = r.dir + "/" + r.name + "-" + d.date + "." + r.ext;
  writewhole(d.path, t.body);
  return d;
}

}  // namespace import
