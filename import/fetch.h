// Downloading today's listing file: the public sources by name, the checks
// that tell a whole listing from an error page or a cut-off body, and the
// download kept under a dated name, written whole or not at all.

#ifndef IMPORT_FETCH_H_
#define IMPORT_FETCH_H_

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace import {

// A public listing file: its short name, where it is published, its format
// (json or pipe) and what it holds.
struct source {
  const char* name;
  const char* url;
  const char* format;
  const char* holds;
};

const std::vector<source>& sources();
const source* sourcenamed(std::string_view name);

// The table of sources as --help lists it, one per line.
std::string sourcetable();

// What a download needs to know.
struct fetchrequest {
  std::string url;
  std::string name;     // the kept file's name: <name>-<date>.<ext>
  std::string ext;
  std::string format;   // json, pipe, or empty to tell from the body
  std::string contact;  // named in the User-Agent
  std::string dir;      // where downloads are kept
  bool refresh = false;
  long connecttimeout = 30;  // seconds, name lookup included
  long timeout = 300;        // seconds for the whole transfer
  long long maxsize = 64 << 20;
};

// The kept file and where and when its listing was published.
struct download {
  std::string path;
  std::string url;
  std::string date;  // YYYY-MM-DD: the server's Last-Modified, or the day of the download
  bool reused = false;
};

// A download that failed, with what went wrong; nothing has been written.
struct fetcherror : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The request for a source by name, or for any URL (named after the URL's
// last path segment).  Throws fetcherror for a URL that is not http(s).
fetchrequest requestfor(const source& s);
fetchrequest requestforurl(const std::string& url);

// Empty when the contact can go into a User-Agent; otherwise why not.
std::string contactproblem(const std::string& contact);

// The User-Agent sent: the program and the user's contact.
std::string useragent(const std::string& contact);

// Empty when the body looks like a whole listing of the format (json, pipe,
// or empty to tell from the body); otherwise what is wrong with it.
std::string bodyproblem(std::string_view body, const std::string& format,
                        const std::string& contenttype);

// The kept file of the request downloaded today, if there is one; else "".
std::string todaysfile(const fetchrequest& r);

// Downloads the file, or takes today's kept file unless r.refresh.
download fetch(const fetchrequest& r);

}  // namespace import

#endif  // IMPORT_FETCH_H_
