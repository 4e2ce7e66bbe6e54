// listing-fetch: downloads today's listing file, from a public source by
// name or from any URL, and keeps it in DIR for listing-import.  A failed
// download writes nothing.

#include <CLI/CLI.hpp>
#include <curl/curl.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "import/fetch.h"
#include "import/rows.h"
#include "import/text.h"
#include "import/url.h"
#include "tickerlookup_version.h"

namespace {

// How the import will read the file, from its options as ./dev edition
// passes them on: its format and columns, as listing-import takes them.
import::readoptions readingof(const std::vector<std::string>& importargs) {
  CLI::App app;
  app.allow_extras();
  std::string format = "detect";
  import::readoptions o;
  app.add_option("-f,--format", format);
  app.add_option("--symbol-column", o.symbolcolumn);
  app.add_option("--name-column", o.namecolumn);
  std::vector<std::string> args(importargs.rbegin(), importargs.rend());
  try {
    app.parse(args);
  } catch (const CLI::ParseError&) {
    // The import itself says what is wrong with its options.
  }
  if (auto f = import::formatnamed(format)) o.fmt = *f;
  return o;
}

// The certificates curl's own program trusts instead of the system's.
std::string cacertfromenvironment() {
  for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"})
    if (const char* v = getenv(name); v && *v) return v;
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Downloads a listing file for listing-import.", "listing-fetch"};
  app.set_version_flag("--version", "listing-fetch (tickerlookup) " TICKERLOOKUP_VERSION,
                       "print the version and exit");
  std::string sourcename, url, contact, word = "WORD";
  std::vector<std::string> importargs;
  import::fetchrequest r;
  r.dir = "build/downloads";
  r.cacert = cacertfromenvironment();
  std::vector<std::string> names;
  for (const import::source& s : import::sources()) names.push_back(s.name);
  CLI::Option* sourceoption =
      app.add_option("--source", sourcename, "the public source to download (below)")
          ->check(CLI::IsMember(names))
          ->option_text("NAME");
  app.add_option("--url", url, "download this URL instead (a mirror, a file server)")
      ->option_text("URL")
      ->excludes(sourceoption);
  app.add_option("--contact", contact,
                 "an e-mail address for the User-Agent, which the regulator asks of "
                 "automated clients (its sources require one)")
      ->envname("TICKERLOOKUP_CONTACT")
      ->option_text("EMAIL");
  app.add_option("--cacert", r.cacert,
                 "trust the certificates of this file (PEM), a private CA's say, instead of "
                 "the system's (default: $CURL_CA_BUNDLE, else $SSL_CERT_FILE)")
      ->option_text("FILE");
  bool list = false;
  app.add_flag("--list", list, "print the sources' names, one a line, and download nothing");
  bool forsecurities = false;
  app.add_flag("--securities", forsecurities,
               "the file is for the import's --securities: read as its own format, and the "
               "advice after a failure says to give it so");
  app.add_flag("--refresh", r.refresh, "download again even if today's file is kept");
  app.add_option("--dir", r.dir, "where downloads are kept (default: build/downloads)")
      ->option_text("DIR");
  app.add_option("--word", word, "the edition's word, for the advice after a failure")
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
  app.add_option("IMPORT_OPTIONS", importargs,
                 "after --, the import's options: the file is read as they say before it is "
                 "kept, and the advice after a failure repeats them");
  app.footer("Sources (--source NAME, format, URL):\n" + import::sourcetable() +
             "\n"
             "Keeps the file as DIR/<source or url-HASH>/<name>-<date>.<ext> and prints its\n"
             "path, the URL as recorded (no user name or password, query values as ...)\n"
             "and the listing's date (the server's Last-Modified, or today's), one a line.\n"
             "A file downloaded today from the same URL is taken again unless --refresh.\n"
             "Exit status: 0 done, 1 the download failed (nothing written), 2 bad usage.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (list) {
    for (const std::string& n : names) printf("%s\n", n.c_str());
    return 0;
  }
  if (sourcename.empty() && url.empty()) {
    fprintf(stderr, "listing-fetch: give --source NAME or --url URL (--help lists the sources)\n");
    return 2;
  }

  curl_global_init(CURL_GLOBAL_DEFAULT);
  import::fetchrequest given = r;
  try {
    r = url.empty() ? import::requestfor(*import::sourcenamed(sourcename))
                    : import::requestforurl(url);
  } catch (const import::fetcherror& e) {
    fprintf(stderr, "listing-fetch: %s\n", e.what());
    return 2;
  }
  std::string problem = import::contactproblem(contact, r.needscontact);
  if (!problem.empty()) {
    fprintf(stderr,
            "listing-fetch: %s; give one with --contact EMAIL or the TICKERLOOKUP_CONTACT "
            "environment variable\n",
            problem.c_str());
    return 2;
  }
  r.dir = given.dir, r.refresh = given.refresh, r.maxsize = given.maxsize;
  r.connecttimeout = given.connecttimeout, r.timeout = given.timeout;
  r.cacert = given.cacert;
  r.contact = contact;
  // A file of security names is read as its source's format whatever the
  // import's options say of the listing.
  import::readoptions reading = forsecurities ? import::readoptions() : readingof(importargs);
  if (reading.fmt != import::format::detect) r.reading.fmt = reading.fmt;
  r.reading.symbolcolumn = reading.symbolcolumn;
  r.reading.namecolumn = reading.namecolumn;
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
    std::string again = "run ./dev edition " + word + " FILE";
    for (const std::string& a : importargs) again += " " + import::shellword(a);
    if (forsecurities) again = "give it to ./dev edition " + word + " as --securities FILE";
    fprintf(stderr, "listing-fetch: cannot download %s: %s; download it yourself and %s\n",
            import::shownurl(r.url).c_str(), e.what(), again.c_str());
    return 1;
  }
}
