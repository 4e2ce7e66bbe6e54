// An edition's web page without a compiler: the page built once with no
// records (the web stub, build/stubs/web.stub), filled with an edition's
// records, word and origin.  What comes out is the page the build compiles
// for that edition, file for file, but for the program's script: there the
// records are a string the program copies into its memory as it starts,
// where the compiled page has them in its WebAssembly's data.
//
// The stub is one file of named parts, so that a tool carries one file for
// the whole page:
//
//   tickerlookup web page stub\n
//   KIND SIZE NAME\n  then SIZE bytes, then \n      (once per part)
//   end\n
//
// KIND is "file" (copied as it is), "template" (the page's @WORD@,
// @COUNT_TEXT@, @ORIGIN@ and @PROGRAM@ filled in, as the build fills
// index.html.in) or "program" (the program's script, whose one
// "@EDITION@" string is where the records go).  Names are filled in too:
// the program is @PROGRAM@.js.  The parser is this file's own, and refuses
// a stub that is cut or whose parts do not add up with webpage::damaged.

#ifndef IMPORT_WEBPAGE_H_
#define IMPORT_WEBPAGE_H_

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace webpage {

// A stub that is not one, cut short, or whose place for the records is not
// there (or not there once).  The message says which.
struct damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct file {
  std::string name;   // inside the page's folder: "index.html", "kolt.js"
  std::string bytes;
};

// What the page shows of its edition.
struct edition {
  std::string word;                  // four letters or digits, any case
  std::vector<std::string> records;  // 30 characters each, in ticker order
  std::string origin;                // the line under the terminal (origin())
};

// The page's folder, web/<word>/: every file of it, as the build makes it
// for the same edition (but the compressed copies, which a static host can
// do without), for a folder with no site around it: a user hosts it alone,
// so the page has no link up to a page of every edition, and its service
// worker's page for a visit with no network none either.  Without that
// link the page registers its own worker only, not the site's.  Throws damaged for a bad stub, std::invalid_argument for a
// word that is not four letters or digits or a record that is not 30
// characters of a record's.
std::vector<file> folder(std::string_view stub, const edition& e);

// The names of the files folder() writes for an edition of this word, as
// the stub has them.  Throws damaged as folder() does.
std::vector<std::string> names(std::string_view stub, const std::string& word);

// The same page as one .html file that works alone, opened from anywhere:
// the style sheets, scripts, font and icon inside it.  There is no web app
// manifest or service worker in it, which a file alone cannot have.
std::string single(std::string_view stub, const edition& e);

// The line under the terminal from an edition's Source line
// (import::sourceline): its parts but the size, SHA-256, time and options,
// as the build shows a compiled edition's.  "imported from symbols.txt".
std::string origin(const std::string& sourceline);

}  // namespace webpage

#endif  // IMPORT_WEBPAGE_H_
