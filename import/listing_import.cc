// listing-import: makes an edition source, listings/WORD.cc, from a listing
// file: an exchange's symbol directory, the regulator's company-ticker JSON,
// or record lines kept by hand.  A failed import writes nothing.

#include <CLI/CLI.hpp>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "import/edition.h"
#include "import/editionsource.h"
#include "import/importcli.h"
#include "import/options.h"
#include "import/outfile.h"
#include "import/report.h"
#include "import/text.h"
#include "import/url.h"
#include "tickerlookup_version.h"

namespace {

// What --help says after the formats.
constexpr const char* afterformats =
    "\n"
    "Prints a summary of a few lines: the records made, the rows not listed by\n"
    "reason, and where the review is (on standard error when the edition goes to\n"
    "standard output); the rows themselves are in --review FILE.  A regular\n"
    "OUT is replaced whole, through a symbolic link too; a device or FIFO is\n"
    "written through.\n"
    "Exit status: 0 done, 1 the import failed (nothing written), 2 bad usage.";

// What the build can compile: the figures are the build's own (CMakeLists.txt
// and cmake/dos.cmake), given when this program is compiled.
#ifndef DOS_EXE_RECORDS
#define DOS_EXE_RECORDS 0  // no DOS programs are built
#endif
constexpr import::limits buildlimits = {LISTING_MOST_RECORDS, DOS_EXE_RECORDS};

struct failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether the path is the file standard output goes to: a summary printed
// there would be mixed into it.
bool isstdout(const std::string& path) {
  if (path == "-") return true;
  struct stat a, b;
  return !path.empty() && stat(path.c_str(), &a) == 0 && fstat(STDOUT_FILENO, &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether two paths the import writes name one file: the same path, the
// same file through a link, or (for files not there yet) the same name in
// the same folder.  Standard output ("-") is its own file.
bool samefile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  if (isstdout(a) && isstdout(b)) return true;
  struct stat x, y;
  if (stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0)
    return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
  auto absolute = [](const std::string& p) {
    size_t slash = p.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    char* real = realpath(folder.c_str(), nullptr);
    std::string s = real ? std::string(real) : folder;
    free(real);
    return s + "/" + p.substr(slash + 1);
  };
  return absolute(a) == absolute(b);
}

// Whether the output is in a folder named listings, where the build reads
// the edition sources.  Anywhere else the file's name is the user's choice.
bool inlistings(const std::string& output) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(output, error);
  return !error && path.parent_path().filename() == "listings";
}

// The edition's word: given, or the name of the file written (NOWX.cc).
// The build takes listings/WORD.cc for the edition WORD, so an output there
// named like one (in any case) must be the word's own, in capitals: a
// nowx.cc would be left out of the build, and an ABCD.cc holding NOWX's
// listing would stop it.
std::string wordfor(const std::string& given, const std::string& output) {
  std::string base = output.substr(output.rfind('/') + 1);
  std::optional<std::string> named;
  if (base.size() > 3 && base.compare(base.size() - 3, 3, ".cc") == 0)
    named = import::editionword(base.substr(0, base.size() - 3));
  std::string word;
  if (!given.empty()) {
    auto w = import::editionword(given);
    if (!w)
      throw failure("bad edition word \"" + given +
                    "\": it is four letters or digits, as banner line 4 has room for four");
    word = *w;
  } else if (named) {
    word = *named;
  } else {
    throw failure("name the edition's word with --word (four letters or digits); "
                  "it cannot be told from the output \"" + output + "\"");
  }
  if (named && base != word + ".cc" && inlistings(output))
    throw failure("the output " + output + " would not be the " + word +
                  " edition's source: the build takes WORD.cc, the word in capitals, "
                  "for the edition WORD; write it as " +
                  output.substr(0, output.size() - base.size()) + word + ".cc");
  return word;
}

// What the command line asks for.
struct command {
  std::string file, output = "-", word, skipped, review;
  std::string originurl, origindate;
  import::importcli import;
};

void addoptions(CLI::App& app, command& c) {
  app.set_version_flag("--version", "listing-import (tickerlookup) " TICKERLOOKUP_VERSION,
                       "print the version and exit");
  app.add_option("FILE", c.file, "the listing file, or - for standard input")->required();
  app.add_option("-o,--output", c.output,
                 "the edition source to write, e.g. listings/NOWX.cc (default: standard output)")
      ->option_text("OUT");
  app.add_option("-w,--word", c.word,
                 "the exchange word banner line 4 shows: four letters or digits "
                 "(default: OUT's name, NOWX for NOWX.cc)")
      ->option_text("WORD");
  import::addimportoptions(app, c.import);
  app.add_option("--origin-url", c.originurl,
                 "the URL the file was downloaded from, for the edition's opening comment")
      ->option_text("URL");
  app.add_option("--origin-date", c.origindate, "the date of the downloaded file, likewise")
      ->option_text("DATE");
  app.add_option("--skipped", c.skipped,
                 "write each row not listed to this file: where it is, why, its ticker and name")
      ->option_text("FILE");
  app.add_option("--review", c.review,
                 "write every row to this file, in the file's order: where it is, its ticker "
                 "and name, the record's name and ticker or why none, and the rules that "
                 "decided")
      ->option_text("FILE");
  app.footer(std::string(import::importoption::formatshelp) + afterformats);
}

// Two of the import's files in one would leave only the last written.
void requireownfiles(const command& c) {
  const std::pair<const char*, const std::string*> outputs[] = {
      {"-o", &c.output}, {"--skipped", &c.skipped}, {"--review", &c.review}};
  for (size_t i = 0; i < 3; i++)
    for (size_t j = i + 1; j < 3; j++)
      if (samefile(*outputs[i].second, *outputs[j].second))
        throw failure(std::string(outputs[i].first) + " and " + outputs[j].first +
                      " name the same file, " + *outputs[j].second + "; give each its own");
}

// Where the edition came from: the file as read, and the options.
import::provenance provenanceof(const command& c, const std::string& text, const CLI::App& app) {
  import::provenance from;
  from.file = c.file;
  from.size = text.size();
  from.sha256 = import::sha256hex(text);
  struct stat st;
  if (c.file != "-" && stat(c.file.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    from.modified = st.st_mtime;
  // Whoever passes a URL, no password or key of it is written.
  from.url = import::shownurl(c.originurl);
  from.date = c.origindate;
  from.options = import::importoptions(app);
  return from;
}

// Writes the edition and the lists asked for, then the summary.  Every file
// is written out before any is put in place, the edition first: when
// anything fails, none is.
void write(const command& c, const std::string& word, const import::edition& e,
           const import::provenance& from) {
  import::outfile edition(c.output, import::editionsource(word, from, e.records));
  std::optional<import::outfile> list, reviewed;
  if (!c.skipped.empty()) list.emplace(c.skipped, import::skippedlist(e));
  if (!c.review.empty()) reviewed.emplace(c.review, import::reviewlist(e));
  edition.commit();
  if (list) list->commit();
  if (reviewed) reviewed->commit();
  FILE* report =
      isstdout(c.output) || isstdout(c.skipped) || isstdout(c.review) ? stderr : stdout;
  // A few lines that fit a screen: the counts, the build's limits, and
  // where the review is; the rows themselves are the review's.
  std::string said = import::summary(e, c.review) + "\n" + import::limitnotes(e, buildlimits);
  if (!c.review.empty()) said += "What became of each row: " + c.review + ".\n";
  fputs(said.c_str(), report);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Makes an edition source (listings/WORD.cc) from a listing file.",
               "listing-import"};
  command c;
  addoptions(app, c);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }

  // A file-size limit ends a write with EFBIG, which is reported like any
  // other failure, rather than the program with a signal.
  signal(SIGXFSZ, SIG_IGN);
  try {
    std::string word;
    try {
      requireownfiles(c);
      word = wordfor(c.word, c.output);
    } catch (const failure& e) {
      fprintf(stderr, "listing-import: %s\n", e.what());
      return 2;
    }
    const import::readoptions o = import::readingfor(c.import, c.file);
    std::string text = import::readall(c.file);
    import::edition e = import::importlisting(text, o);
    import::requirelimits(e, buildlimits, o.file);
    write(c, word, e, provenanceof(c, text, app));
    return 0;
  } catch (const std::exception& e) {
    fprintf(stderr, "listing-import: %s\n", e.what());
    return 1;
  }
}
