// listing-fetch: downloads today's listing file, from a public source by
// name or from any URL, and keeps it in DIR for listing-import.  A failed
// download writes nothing.

#include <CLI/CLI.hpp>
#include <curl/curl.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "import/clifailure.h"
#include "import/fetch.h"
#include "import/options.h"
#include "import/rows.h"
#include "import/text.h"
#include "import/url.h"
#include "tickerlookup_version.h"

namespace {

// What the command line asks for.  The request's own settings (where files
// are kept, the limits, the certificates) are bound to it as the options
// are read; what is downloaded is known only once they are, and completes
// it then (requestfor, requestforurl).
struct command {
  std::string sourcename, url, contact, word = "WORD";
  std::vector<std::string> importargs;  // the import's options, after --
  bool list = false;
  bool forsecurities = false;
  import::fetchrequest request;
};

// The import's options, as ./dev edition passes them on, read into how the
// file will be read: its format and columns, as listing-import takes them.
void readas(const std::vector<std::string>& importargs, import::readoptions& o) {
  CLI::App app;
  app.allow_extras();
  std::string format = "detect";
  app.add_option(import::importoption::format, format);
  app.add_option(import::importoption::symbolcolumn, o.symbolcolumn);
  app.add_option(import::importoption::namecolumn, o.namecolumn);
  std::vector<std::string> args(importargs.rbegin(), importargs.rend());
  try {
    app.parse(args);
  } catch (const CLI::ParseError&) {
    // The import itself says what is wrong with its options.
  }
  if (auto f = import::formatnamed(format); f && *f != import::format::detect) o.fmt = *f;
}

// The certificates curl's own program trusts instead of the system's.
std::string cacertfromenvironment() {
  for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"})
    if (const char* v = getenv(name); v && *v) return v;
  return "";
}

std::vector<std::string> sourcenames() {
  std::vector<std::string> names;
  for (const import::source& s : import::sources()) names.push_back(s.name);
  return names;
}

void addoptions(CLI::App& app, command& c) {
  import::fetchrequest& r = c.request;
  app.set_version_flag("--version", "listing-fetch (tickerlookup) " TICKERLOOKUP_VERSION,
                       "print the version and exit");
  CLI::Option* sourceoption =
      app.add_option("--source", c.sourcename, "the public source to download (below)")
          ->check(CLI::IsMember(sourcenames()))
          ->option_text("NAME");
  app.add_option("--url", c.url, "download this URL instead (a mirror, a file server)")
      ->option_text("URL")
      ->excludes(sourceoption);
  app.add_option("--contact", c.contact,
                 "an e-mail address for the User-Agent, which the regulator asks of "
                 "automated clients (its sources require one)")
      ->envname("TICKERLOOKUP_CONTACT")
      ->option_text("EMAIL");
  app.add_option("--cacert", r.cacert,
                 "trust the certificates of this file (PEM), a private CA's say, instead of "
                 "the system's (default: $CURL_CA_BUNDLE, else $SSL_CERT_FILE)")
      ->option_text("FILE");
  app.add_flag("--list", c.list, "print the sources' names, one a line, and download nothing");
  app.add_flag("--securities", c.forsecurities,
               "the file is for the import's --securities: read as its own format, and the "
               "advice after a failure says to give it so");
  app.add_flag("--refresh", r.refresh, "download again even if today's file is kept");
  app.add_option("--dir", r.dir, "where downloads are kept (default: build/downloads)")
      ->option_text("DIR");
  app.add_option("--word", c.word, "the edition's word, for the advice after a failure")
      ->option_text("WORD");
  app.add_option("--max-size", r.maxsize, "refuse a file larger than this (default: 64 MiB)")
      ->check(CLI::PositiveNumber)
      ->option_text("BYTES");
  app.add_option("--connect-timeout", r.connecttimeout,
                 "seconds to find and reach the server (default: 30)")
      ->check(CLI::PositiveNumber)
      ->option_text("SECONDS");
  app.add_option("--timeout", r.timeout,
                 "seconds for the whole download, redirects included (default: 300)")
      ->check(CLI::PositiveNumber)
      ->option_text("SECONDS");
  app.add_option("IMPORT_OPTIONS", c.importargs,
                 "after --, the import's options: the file is read as they say before it is "
                 "kept, and the advice after a failure repeats them");
  app.footer("Sources (--source NAME, format, URL):\n" + import::sourcetable() +
             "\n"
             "Keeps the file as DIR/<source or url-HASH>/<name>-<date>.<ext> and prints its\n"
             "path, the URL as recorded (no user name or password, query values as ...)\n"
             "and the listing's date (the server's Last-Modified, or today's), one a line.\n"
             "A file downloaded today from the same URL is taken again unless --refresh.\n"
             "Exit status: 0 done, 1 the download failed (nothing written), 2 bad usage.");
}

// What to do once the download has failed: the import's command with the
// options given, or for a file of security names how to give it.
std::string advice(const command& c) {
  if (c.forsecurities) return "give it to ./dev edition " + c.word + " as --securities FILE";
  std::string again = "run ./dev edition " + c.word + " FILE";
  for (const std::string& a : c.importargs) again += " " + import::shellword(a);
  return again;
}

int fetch(const command& c) {
  const import::fetchrequest& r = c.request;
  try {
    import::download d = import::fetch(r);
    if (d.reused)
      fprintf(stderr, "Taking %s, downloaded today from %s (--refresh downloads it again).\n",
              d.path.c_str(), d.url.c_str());
    else
      fprintf(stderr, "Downloaded %s (dated %s) as %s.\n", d.url.c_str(), d.date.c_str(),
              d.path.c_str());
    printf("%s\n%s\n%s\n", d.path.c_str(), d.url.c_str(), d.date.c_str());
    return 0;
  } catch (const std::exception& e) {
    fprintf(stderr, "listing-fetch: cannot download %s: %s; download it yourself and %s\n",
            import::shownurl(r.url).c_str(), e.what(), advice(c).c_str());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Downloads a listing file for listing-import.", "listing-fetch"};
  command c;
  c.request.dir = "build/downloads";
  c.request.cacert = cacertfromenvironment();
  addoptions(app, c);
  import::tellfailuresbyname(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (c.list) {
    for (const std::string& n : sourcenames()) printf("%s\n", n.c_str());
    return 0;
  }
  if (c.sourcename.empty() && c.url.empty()) {
    fprintf(stderr, "listing-fetch: give --source NAME or --url URL (--help lists the sources)\n");
    return 2;
  }

  curl_global_init(CURL_GLOBAL_DEFAULT);
  import::fetchrequest& r = c.request;
  try {
    r = c.url.empty() ? import::requestfor(*import::sourcenamed(c.sourcename), r)
                      : import::requestforurl(c.url, r);
  } catch (const import::fetcherror& e) {
    fprintf(stderr, "listing-fetch: %s\n", e.what());
    return 2;
  }
  std::string problem = import::contactproblem(c.contact, r.needscontact);
  if (!problem.empty()) {
    fprintf(stderr,
            "listing-fetch: %s; give one with --contact EMAIL or the TICKERLOOKUP_CONTACT "
            "environment variable\n",
            problem.c_str());
    return 2;
  }
  r.contact = c.contact;
  // A file of security names is read as its source's format whatever the
  // import's options say of the listing.
  if (!c.forsecurities) readas(c.importargs, r.reading);
  return fetch(c);
}
