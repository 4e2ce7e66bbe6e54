// listing-fetch: downloads today's listing file, from a public source by
// name or from any URL, and keeps it as DIR/<name>-<date>.<ext> for
// listing-import.  A failed download writes nothing.

#include <CLI/CLI.hpp>
#include <curl/curl.h>
#include <stdio.h>

#include <string>

#include "import/fetch.h"

// Options are parsed into r and a few strings, checked, and merged into the request that fetch
// gets. Usage errors return 2 before anything is downloaded; a failure in fetch returns 1.
int main(int argc, char** argv) {
  CLI::App app{"Downloads a listing file for listing-import.", "listing-fetch"};
  std::string sourcename, url, contact, word = "WORD";
  import::fetchrequest r;
  // Set before parsing, as CLI11 leaves a bound variable alone when its option is not given.
  r.dir = "build/downloads";
  // The allowed names come from the table itself, so a --source that passes the check is one
  // sourcenamed finds.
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
                 "automated clients")
      ->envname("TICKERLOOKUP_CONTACT")
      ->option_text("EMAIL");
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
  app.add_option("--timeout", r.timeout, "seconds for the whole download (default: 300)")
      ->check(CLI::PositiveNumber)
      ->option_text("SECONDS");
  app.footer("Sources (--source NAME, format, URL):\n" + import::sourcetable() +
             "\n"
             "Prints the kept file's path, the URL and the listing's date (the server's\n"
             "Last-Modified, or today's), one a line.  A file downloaded today is taken\n"
             "again unless --refresh.\n"
             "Exit status: 0 done, 1 the download failed (nothing written), 2 bad usage.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints the help or the error and returns 0 for --help; CLI11's other codes all become
    // 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (sourcename.empty() && url.empty()) {
    fprintf(stderr, "listing-fetch: give --source NAME or --url URL (--help lists the sources)\n");
    return 2;
  }
  // Checked before fetch looks for a kept file, so a contact is needed even when nothing will be
  // downloaded.
  std::string problem = import::contactproblem(contact);
  if (!problem.empty()) {
    fprintf(stderr,
            "listing-fetch: %s; give one with --contact EMAIL or the TICKERLOOKUP_CONTACT "
            "environment variable\n",
            problem.c_str());
    return 2;
  }

  // libcurl's global setup comes before its first easy handle, which fetch makes.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // The pointer cannot be null here: an empty source name with no URL has returned above, and the
  // parser refuses unknown names. `what` keeps the URL for the failure message.
  std::string what = url.empty() ? import::sourcenamed(sourcename)->url : url;
  import::fetchrequest given = r;
  try {
    // The assignment replaces the whole request, including the fields the options were parsed
    // into; `given` holds those so they can be put back below. An option newly bound to r must be
    // copied back there too.
    r = url.empty() ? import::requestfor(*import::sourcenamed(sourcename))
                    : import::requestforurl(url);
  } catch (const import::fetcherror& e) {
    fprintf(stderr, "listing-fetch: %s\n", e.what());
    return 2;
  }
  r.dir = given.dir, r.refresh = given.refresh, r.maxsize = given.maxsize;
  r.connecttimeout = given.connecttimeout, r.timeout = given.timeout;
  r.contact = contact;
  try {
    import::download d = import::fetch(r);
    if (d.reused)
      fprintf(stderr, "Taking %s, downloaded today (--refresh downloads it again).\n",
              d.path.c_str());
    else
      fprintf(stderr, "Downloaded %s (dated %s) as %s.\n", d.url.c_str(), d.date.c_str(),
              d.path.c_str());
    // The three result lines go to standard output and the messages to standard error, so a caller
    // can read the path, URL and date by themselves.
    printf("%s\n%s\n%s\n", d.path.c_str(), d.url.c_str(), d.date.c_str());
    return 0;
  } catch (const std::exception& e) {
    // One line gives the URL, the cause and the way round it; `word` is used nowhere else.
    fprintf(stderr,
            "listing-fetch: cannot download %s: %s; download it yourself and run "
            "./dev edition %s FILE\n",
            what.c_str(), e.what(), word.c_str());
    return 1;
  }
}
