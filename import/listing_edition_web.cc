// listing-edition in the browser: the site's edition maker (console/web/
// make.html.in) hands this the visitor's listing file and gets back what
// listing-import and listing-edition make of it: the summary or the error
// (with listing-import's exit status), the review, and the edition's web
// page as one .html file, filled from the web page stub.  The same import
// as the native tools', compiled to WebAssembly; nothing leaves the page.
//
// The page writes the file, the stub and the options into buffers this
// module allocates (webbuffer), calls webmake, and reads each result with
// webresult(k) and webresultsize(k): 0 the exit status ("0", "1" or "2"),
// 1 the summary and the build's notes, or the error, 2 the review, 3 the
// page, 4 the rows whose names hold a character the browser may spell
// otherwise than ICU (import/latin.h), a line each.

#include <ctype.h>
#include <emscripten.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "import/edition.h"
#include "import/editionsource.h"
#include "import/latin.h"
#include "import/report.h"
#include "import/text.h"
#include "import/webpage.h"

namespace {

std::vector<std::string> results(5);

// The options as lines, NAME=VALUE: file, word, format, exchange,
// allsecurities, symbolcolumn, namecolumn.
std::string option(const std::string& options, const std::string& name, bool* given = nullptr) {
  std::string key = name + "=";
  for (size_t at = 0; at < options.size();) {
    size_t end = options.find('\n', at);
    if (end == std::string::npos) end = options.size();
    if (options.compare(at, key.size(), key) == 0) {
      if (given) *given = true;
      return options.substr(at + key.size(), end - at - key.size());
    }
    at = end + 1;
  }
  if (given) *given = false;
  return "";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* webbuffer(size_t n) { return static_cast<char*>(malloc(n + 1)); }

EMSCRIPTEN_KEEPALIVE void webfree(char* p) { free(p); }

EMSCRIPTEN_KEEPALIVE const char* webresult(int k) { return results[k].data(); }

EMSCRIPTEN_KEEPALIVE size_t webresultsize(int k) { return results[k].size(); }

EMSCRIPTEN_KEEPALIVE void webmake(const char* text, size_t size, const char* stub, size_t stubsize,
                                  const char* optiontext) {
  for (std::string& r : results) r.clear();
  const std::string options(optiontext);
  const std::string file = option(options, "file");
  try {
    const std::string given = option(options, "word");
    std::optional<std::string> word = import::editionword(given);
    if (!word) {
      results[0] = "2";
      results[1] = given.empty()
                       ? "name the edition's word (four letters or digits)"
                       : "bad edition word \"" + given +
                             "\": it is four letters or digits, as banner line 4 has room for four";
      return;
    }
    import::readoptions o;
    o.file = file;
    std::optional<import::format> f = import::formatnamed(option(options, "format"));
    if (!f) {
      results[0] = "2";
      results[1] = "bad format \"" + option(options, "format") + "\"";
      return;
    }
    o.fmt = *f;
    bool exchange;
    std::string code = option(options, "exchange", &exchange);
    if (exchange) o.exchange = code;
    o.allsecurities = option(options, "allsecurities") == "1";
    o.symbolcolumn = option(options, "symbolcolumn");
    o.namecolumn = option(options, "namecolumn");
    import::edition e = import::importlisting(std::string_view(text, size), o);
    const import::limits limits = {LISTING_MOST_RECORDS, DOS_EXE_RECORDS};
    import::requirelimits(e, limits, o.file);
    import::provenance from;
    from.file = file;
    from.size = size;
    webpage::edition page{*word, e.records, webpage::origin(import::sourceline(from))};
    results[3] = webpage::single(std::string_view(stub, stubsize), page);
    results[2] = import::reviewlist(e);
    // As listing-import's with --review, the review named as the page
    // offers it for download.
    std::string review = *word + "-review.tsv";
    for (char& c : review) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    results[1] = import::summary(e, review) + "\n" + import::limitnotes(e, limits) +
                 "What became of each row: " + review + ".\n";
    for (const import::reviewrow& r : e.review)
      if (import::spelledincontext(r.name)) results[4] += r.where + "\t" + r.name + "\n";
    results[0] = "0";
  } catch (const std::exception& e) {
    for (std::string& r : results) r.clear();
    results[0] = "1";
    results[1] = e.what();
  }
}

}  // extern "C"
