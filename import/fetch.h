// Downloading today's listing file: the public sources by name, the checks
// that tell a whole listing from an error page or a cut-off body, and the
// download kept under a dated name, written whole or not at all.

#ifndef IMPORT_FETCH_H_
#define IMPORT_FETCH_H_

#include <stdexcept>
#include <string>
#include <string_view>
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

// The request for a source by name, or for any URL: `settings` (where files
// are kept, the limits, the certificates) with what is downloaded and how
// the import reads it.  Throws fetcherror for a URL that is not http(s) or
// that holds a user name or password.
fetchrequest requestfor(const source& s, fetchrequest settings = {});
fetchrequest requestforurl(const std::string& url, fetchrequest settings = {});

// Empty when the contact can go into a User-Agent (or, where none is
// required, is not given); otherwise why not.
std::string contactproblem(const std::string& contact, bool required);

// Empty when the body is a whole listing that the import reads as `r`
// says; otherwise what is wrong with it.
std::string bodyproblem(std::string_view body, const fetchrequest& r,
                        const std::string& contenttype);

// Downloads the file, or takes today's kept file unless r.refresh.
download fetch(const fetchrequest& r);

}  // namespace import

#endif  // IMPORT_FETCH_H_
