// Downloading today's listing file: the public sources by name, the checks
// that tell a whole listing from an error page or a cut-off body, and the
// download kept under a dated name, written whole or not at all.

#ifndef IMPORT_FETCH_H_
#define IMPORT_FETCH_H_

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/rows.h"

namespace import {

// A public listing file: its short name, where it is published, its format
// (json or pipe) and what it holds; whether its table always ends in a
// "File Creation Time" line, and whether its publisher asks for a contact.
struct source {
  const char* name;
  const char* url;
  const char* format;
  const char* holds;
  bool footer;
  bool contact;
};

const std::vector<source>& sources();
const source* sourcenamed(std::string_view name);

// The table of sources as --help lists it, one per line.
std::string sourcetable();

// What a download needs to know.
struct fetchrequest {
  std::string url;      // as given: what is downloaded, never printed or kept
  std::string key;      // the folder of this URL's kept files, in dir
  std::string name;     // the kept file's name: <name>-<date>.<ext>
  std::string ext;
  readoptions reading;  // how the import will read it: format and columns
  bool footer = false;  // the table must end in its "File Creation Time" line
  bool needscontact = false;
  std::string contact;  // named in the User-Agent
  std::string cacert;   // the certificates to trust, or "" for the system's
  std::string dir;      // where downloads are kept
  bool refresh = false;
  long connecttimeout = 30;  // seconds, name lookup included
  long timeout = 300;        // seconds for the whole download, redirects included
  long long maxsize = 64 << 20;
};

// The kept file and where and when its listing was published.
struct download {
  std::string path;
  std::string url;   // as shown and recorded (shownurl)
  std::string date;  // YYYY-MM-DD: the server's Last-Modified, or the day of the download
  bool reused = false;
};

// A download that failed, with what went wrong; nothing has been written.
struct fetcherror : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The request for a source by name, or for any URL.  Throws fetcherror for
// a URL that is not http(s) or that holds a user name or password.
fetchrequest requestfor(const source& s);
fetchrequest requestforurl(const std::string& url);

// The URL as it may be printed and recorded: no user name or password, no
// fragment, and each query value replaced by "..." (?token=...), since a
// query often carries a key.
std::string shownurl(const std::string& url);

// A short name of safe characters for the file of a URL path, and its
// extension: .../symbols.txt is symbols and txt.
std::pair<std::string, std::string> keptname(const std::string& path);

// Empty when the contact can go into a User-Agent (or, where none is
// required, is not given); otherwise why not.
std::string contactproblem(const std::string& contact, bool required);

// The User-Agent sent: the program, its version and the user's contact.
std::string useragent(const std::string& contact);

// Empty when the body is a whole listing that the import reads as `r`
// says; otherwise what is wrong with it.
std::string bodyproblem(std::string_view body, const fetchrequest& r,
                        const std::string& contenttype);

// Today's download of the request's URL, if it is kept.
std::optional<download> todays(const fetchrequest& r);

// Downloads the file, or takes today's kept file unless r.refresh.
download fetch(const fetchrequest& r);

}  // namespace import

#endif  // IMPORT_FETCH_H_
