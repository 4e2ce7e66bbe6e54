// listing-edition in the browser: the site's edition maker (console/web/
// make.html.in) hands this the visitor's listing file and gets back what
// listing-edition makes of it: the summary or the error (with its exit
// status), the review, the edition's web page as one .html file, and each
// platform's program, filled from the stubs the page carries.  The same
// import and the same filling as the native tools', compiled to
// WebAssembly; nothing leaves the page.
//
// The page writes each stub once (webstub), then for each file the file
// and the options into buffers this module allocates (webbuffer), calls
// webmake, and reads each result with webresult(k) and webresultsize(k):
// 0 the exit status ("0", "1" or "2"), 1 the summary and the notes of
// programs left out, or the error, 2 the review, 3 the page, 4 the rows
// whose names hold a character the browser may spell otherwise than ICU
// (import/latin.h), a line each, then the programs: 5 the POSIX program,
// 6 the Windows program, 7 the DOS program, each empty where its stub is
// not there or the edition is past its limit, and 8 the DOS program's name.

#include <emscripten.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "import/edition.h"
#include "import/editionsource.h"
#include "import/fill.h"
#include "import/latin.h"
#include "import/report.h"
#include "import/text.h"
#include "import/webpage.h"

namespace {

enum { status, told, review, page, context, posix, windows, dos, dosname, results_ };
std::vector<std::string> results(results_);

// The stubs, by their names in the stubs' folder.
const char* const stubnames[] = {"web.stub", "posix", "windows.exe", "dos.com", "dos.exe"};
std::string stubs[5];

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

struct failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Bad usage, status 2 as listing-edition's, where every other failure is 1.
struct badusage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The edition's word, in capitals.
std::string wordof(const std::string& options) {
  const std::string given = option(options, "word");
  std::optional<std::string> word = import::editionword(given);
  if (!word)
    throw badusage(given.empty()
                       ? "name the edition's word (four letters or digits)"
                       : "bad edition word \"" + given +
                             "\": it is four letters or digits, as banner line 4 has room for four");
  return *word;
}

// How the file is read: the options of the page's form, as listing-
// import's command line gives them.
import::readoptions readingof(const std::string& options, const std::string& file) {
  import::readoptions o;
  o.file = file;
  std::optional<import::format> f = import::formatnamed(option(options, "format"));
  if (!f) throw badusage("bad format \"" + option(options, "format") + "\"");
  o.fmt = *f;
  bool exchange;
  std::string code = option(options, "exchange", &exchange);
  if (exchange) o.exchange = code;
  o.allsecurities = option(options, "allsecurities") == "1";
  o.symbolcolumn = option(options, "symbolcolumn");
  o.namecolumn = option(options, "namecolumn");
  return o;
}

// Each platform's program from its stub, as listing-edition makes them: a
// damaged stub fails the whole, an edition past a program's limit leaves
// that program out, and says so in `notes`.
struct making {
  const std::string word;     // in capitals
  const std::string program;  // in lower case, the programs' name
  const import::edition& e;
  std::string notes;

  void make(fill::form form, int stub, int into, const std::string& out) {
    try {
      results[into] = fill::fillstub(form, stubs[stub], word, e.records);
    } catch (const fill::stuberror& x) {
      throw failure(std::string(stubnames[stub]) + ": " + x.what());
    } catch (const fill::limiterror& x) {
      notes += std::string(x.what()) + "; " + out + " is left out.\n";
    }
  }

  // A .COM where the edition fits one, else a .EXE; its name beside it,
  // which the page offers it as.
  void dosprogram() {
    unsigned long most = 0;
    try {
      most = fill::stubmost(fill::form::com, stubs[3]);
    } catch (const fill::stuberror& x) {
      throw failure(std::string(stubnames[3]) + ": " + x.what());
    }
    if (e.records.size() <= most) {
      results[dosname] = word + ".COM";
      make(fill::form::com, 3, dos, results[dosname]);
    } else if (!stubs[4].empty()) {
      results[dosname] = word + ".EXE";
      make(fill::form::exe, 4, dos, results[dosname]);
    }
    if (results[dos].empty()) results[dosname].clear();
  }

  void programs() {
    if (!stubs[1].empty()) make(fill::form::elf, 1, posix, program);
    if (!stubs[2].empty()) make(fill::form::pe, 2, windows, program + ".exe");
    if (!stubs[3].empty()) dosprogram();
  }

  void fillpage(const import::provenance& from) {
    try {
      results[page] = webpage::single(stubs[0], {word, e.records,
                                                 webpage::origin(import::sourceline(from))});
    } catch (const webpage::damaged& x) {
      throw failure(std::string(stubnames[0]) + ": " + x.what());
    }
  }
};

// What the page shows of the edition: the summary as listing-import's with
// --review, the review named as the page offers it for download; and the
// rows whose names the browser may spell otherwise.
void tell(const making& m) {
  results[review] = import::reviewlist(m.e);
  const std::string reviewname = m.program + "-review.tsv";
  results[told] = import::summary(m.e, reviewname) + "\n" + m.notes +
                  "What became of each row: " + reviewname + ".\n";
  for (const import::reviewrow& r : m.e.review)
    if (import::spelledincontext(r.name)) results[context] += r.where + "\t" + r.name + "\n";
}

void fail(const char* code, const char* why) {
  for (std::string& r : results) r.clear();
  results[status] = code;
  results[told] = why;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* webbuffer(size_t n) { return static_cast<char*>(malloc(n + 1)); }

EMSCRIPTEN_KEEPALIVE void webfree(char* p) { free(p); }

EMSCRIPTEN_KEEPALIVE const char* webresult(int k) { return results[k].data(); }

EMSCRIPTEN_KEEPALIVE size_t webresultsize(int k) { return results[k].size(); }

// Stub k of stubnames, kept for every edition made after.
EMSCRIPTEN_KEEPALIVE void webstub(int k, const char* bytes, size_t size) {
  stubs[k].assign(bytes, size);
}

EMSCRIPTEN_KEEPALIVE void webmake(const char* text, size_t size, const char* optiontext) {
  for (std::string& r : results) r.clear();
  const std::string options(optiontext);
  const std::string file = option(options, "file");
  try {
    const std::string word = wordof(options);
    const import::readoptions o = readingof(options, file);
    import::edition e = import::importlisting(std::string_view(text, size), o);
    const import::limits limits = {LISTING_MOST_RECORDS, DOS_EXE_RECORDS};
    import::requirelimits(e, limits, o.file);
    import::provenance from;
    from.file = file;
    from.size = size;
    std::string program = word;
    for (char& c : program)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    making m{word, program, e, {}};
    m.programs();
    m.fillpage(from);
    tell(m);
    results[status] = "0";
  } catch (const badusage& e) {
    fail("2", e.what());
  } catch (const std::exception& e) {
    fail("1", e.what());
  }
}

}  // extern "C"
