// listing-import: makes an edition source, listings/WORD.cc, from a listing
// file: an exchange's symbol directory, the regulator's company-ticker JSON,
// or record lines kept by hand.  A failed import writes nothing.

#include <CLI/CLI.hpp>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "import/edition.h"

namespace {

// Settles the edition's word, reads the whole input into memory, has importlisting turn it into
// records, and writes the results. The helpers report trouble by throwing, and main turns what
// they throw into a message and an exit status. The word comes before any input is read, so a
// usage error ends the run early. The summary is printed last, once the writes have succeeded.
constexpr const char* formats =
    "Formats, told from the content or named with --format:\n"
    "  csv, pipe, tab  a table with a header row: the ticker column is the one\n"
    "                  headed Symbol, ACT Symbol or Ticker, the name column\n"
    "                  Company Name, Security Name, Name, Title or Company (any\n"
    "                  case); RFC 4180 quotes, CR LF and a byte-order mark are\n"
    "                  fine.  Rows with Test Issue Y are not listed; with\n"
    "                  --exchange, only rows whose Exchange (or Listing Exchange)\n"
    "                  is CODE are.\n"
    "  json            the company-ticker JSON: {\"0\":{\"ticker\":...,\"title\":...}}\n"
    "                  or {\"fields\":[...],\"data\":[[...]]}\n"
    "  records         30-character records, one per line, as the editions keep them\n"
    "\n"
    "Prints a summary: the records made and the rows not listed, by reason.\n"
    "Exit status: 0 done, 1 the import failed (nothing written), 2 bad usage.";

// A type of its own lets main catch a bad word apart from other errors, while the base class still
// brings it to the general handler.
struct failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string errnotext() { return strerror(errno); }

// The text comes back byte for byte, as the file is opened in binary mode; an empty file gives an
// empty string, not a failure.
std::string readall(const std::string& file) {
  FILE* f = file == "-" ? stdin : fopen(file.c_str(), "rb");
  if (!f) throw failure("cannot read " + file + ": " + errnotext());
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  bool bad = ferror(f);
  // Taken before fclose, which may change errno.
  std::string why = errnotext();
  if (f != stdin) fclose(f);
  if (bad) throw failure("cannot read " + file + ": " + why);
  return text;
}

// Writes the file whole or not at all: into a new file beside it, renamed
// over it once every byte is written, so that an earlier file stays as it
// was when anything fails.  A file that holds the bytes already is left as
// it is, so that the build has nothing to do again.
void writewhole(const std::string& path, const std::string& bytes) {
  // Standard output cannot be renamed over, so the bytes go straight to it; the flush brings a
  // late write error out here.
  if (path == "-") {
    if (fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || fflush(stdout) != 0)
      throw failure("cannot write to standard output: " + errnotext());
    return;
  }
  struct stat st;
  // Comparing sizes first saves reading a file that cannot be equal, and the regular-file test
  // keeps a FIFO or device from being read.
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<size_t>(st.st_size) == bytes.size()) {
    try {
      if (readall(path) == bytes) return;
    } catch (const failure&) {
      // Unreadable: written anew below.
    }
  }
  // The new file goes in the target's own folder because rename cannot cross file systems:
  // listings/NOWX.cc gives listings/.NOWX.cc.XXXXXX, and a bare NOWX.cc gives .NOWX.cc.XXXXXX.
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string temp = dir + "." + path.substr(dir.size()) + ".XXXXXX";
  // mkstemp fills in the X's in place, so temp holds the real name from here on.
  int fd = mkstemp(temp.data());
  if (fd < 0) throw failure("cannot write " + path + ": " + errnotext());
  // The mask can be read only by setting it, so it is put back at once. mkstemp makes the file
  // private to its owner; with a mask of 022 the mode becomes 0644, as for an ordinary new file.
  mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0;
  // One write may take only part of the bytes, so the loop goes on from done; an interrupted call
  // is tried again.
  for (size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    done += ok ? n : 0;
  }
  // The bytes reach the disk before the rename makes them the file.
  ok = ok && fsync(fd) == 0;
  std::string why = errnotext();
  // close stands first so that it runs even after an earlier step failed.
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), path.c_str()) != 0) ok = false, why = errnotext();
  if (!ok) {
    unlink(temp.c_str());
    throw failure("cannot write " + path + ": " + why);
  }
}

// The edition's word: given, or the name of the file written (NOWX.cc).
std::string wordfor(const std::string& given, const std::string& output) {
  // A bad word given outright is an error; the output's name is not tried in its place.
  if (!given.empty()) {
    if (auto w = import::editionword(given)) return *w;
    throw failure("bad edition word \"" + given +
                  "\": it is four letters or digits, as banner line 4 has room for four");
  }
  // Without a slash, npos + 1 is 0 and the whole string is the base. NOWX.cc has 7 characters, so
  // the first 4 are tried as the word.
  std::string base = output.substr(output.rfind('/') + 1);
  if (base.size() > 3 && base.compare(base.size() - 3, 3, ".cc") == 0)
    if (auto w = import::editionword(base.substr(0, base.size() - 3))) return *w;
  throw failure("name the edition's word with --word (four letters or digits); "
                "it cannot be told from the output \"" + output + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Makes an edition source (listings/WORD.cc) from a listing file.",
               "listing-import"};
  std::string file, output = "-", word, format = "detect", exchange, skipped;
  import::readoptions o;
  app.add_option("FILE", file, "the listing file, or - for standard input")->required();
  app.add_option("-o,--output", output,
                 "the edition source to write, e.g. listings/NOWX.cc (default: standard output)")
      ->option_text("OUT");
  app.add_option("-w,--word", word,
                 "the exchange word banner line 4 shows: four letters or digits "
                 "(default: OUT's name, NOWX for NOWX.cc)")
      ->option_text("WORD");
  app.add_option("-f,--format", format, "csv, pipe, tab, json or records (default: told from the content)")
      ->check(CLI::IsMember({"detect", "csv", "pipe", "tab", "json", "records"}))
      ->option_text("FORMAT");
  app.add_option("--symbol-column", o.symbolcolumn, "the header of the ticker column")
      ->option_text("HEADER");
  app.add_option("--name-column", o.namecolumn, "the header of the name column")
      ->option_text("HEADER");
  CLI::Option* exchangeoption =
      app.add_option("--exchange", exchange, "list only the rows of this exchange")
          ->option_text("CODE");
  std::string originurl, origindate;
  app.add_option("--origin-url", originurl,
                 "the URL the file was downloaded from, for the edition's opening comment")
      ->option_text("URL");
  app.add_option("--origin-date", origindate, "the date of the downloaded file, likewise")
      ->option_text("DATE");
  app.add_option("--skipped", skipped,
                 "write each row not listed to this file: where it is, why, its ticker and name")
      ->option_text("FILE");
  app.footer(formats);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help also arrives as a ParseError, with exit code 0; any other code becomes 2.
    return app.exit(e) == 0 ? 0 : 2;
  }

  try {
    o.file = file == "-" ? "standard input" : file;
    // Dereferenced untested: the IsMember check has limited the names, so each name listed there
    // must be one formatnamed knows.
    o.fmt = *import::formatnamed(format);
    if (*exchangeoption) o.exchange = exchange;
    std::string w;
    // Caught here, a bad word exits with 2; from the outer handler it would be 1.
    try {
      w = wordfor(word, output);
    } catch (const failure& e) {
      fprintf(stderr, "listing-import: %s\n", e.what());
      return 2;
    }
    import::edition e = import::importlisting(readall(file), o);
    // The list first: if it cannot be written, neither is the edition.
    if (!skipped.empty()) writewhole(skipped, import::skippedlist(e));
    writewhole(output, import::editionsource(w, file, e.records, originurl, origindate));
    // Keeps the summary out of an edition sent to standard output.
    fprintf(output == "-" ? stderr : stdout, "%s\n", import::summary(e).c_str());
    return 0;
  } catch (const std::exception& e) {
    fprintf(stderr, "listing-import: %s\n", e.what());
    return 1;
  }
}
