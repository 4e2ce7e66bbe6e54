/*
 * Builds C++ source text for one edition from its records and their provenance, and returns it as
 * a string without writing a file. The provenance is first reduced to a single line, which the
 * longer text embeds in its opening comment, so both describe the same import. Text from outside
 * is filtered before it enters a comment, since a stray line end would turn the rest into code.
 */
#include "import/editionsource.h"

#include <time.h>

#include <cstring>

#include "import/text.h"
#include "listings/record.h"

namespace import {

namespace {

// The text made fit for a // comment line: a control character or a
// backslash, which could end the line or join the next to it, becomes '_'.
std::string commenttext(std::string s) {
  // The cast keeps bytes from 0x80 up, such as UTF-8 letters, which a signed char would make
  // negative and so less than ' '.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < ' ' || c == '\\' || c == 0x7f) c = '_';
  return s;
}

}  // namespace

std::string sourceline(const provenance& p) {
  // The file's own name: where it was kept is the importer's business.
  std::string s = "imported from ";
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept;
  // "in/symbols.txt" gives "symbols.txt".
  s += p.file == "-" ? "standard input" : p.file.substr(p.file.rfind('/') + 1);
  s += "; " + grouped(p.size) + (p.size == 1 ? " byte" : " bytes") + "; SHA-256 " + p.sha256;
  if (!p.url.empty()) s += "; downloaded from " + p.url;
  if (!p.date.empty()) s += "; dated " + p.date;
  // Zero is a real time, the start of 1970; only negative values mean none. A time that gmtime_r
  // cannot convert is left out too.
  if (p.modified >= 0) {
    time_t t = static_cast<time_t>(p.modified);
    struct tm utc;
    char when[32];
    if (gmtime_r(&t, &utc) && strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc))
      s += std::string("; modified ") + when;
  }
  s += "; options " + (p.options.empty() ? std::string("none") : p.options);
  return printable(s);
}

std::string editionsource(const std::string& word, const provenance& from,
                          const std::vector<std::string>& records) {
  // The file's own name, in characters that cannot end the comment.
  std::string name =
      from.file == "-" ? "standard input" : from.file.substr(from.file.rfind('/') + 1);
  // The test for 0 is needed because strchr also finds the string's terminator, which would let a
  // NUL through.
  for (char& c : name)
    if (!(record::isletter(c) || record::isdigit(c) || (c >= 'a' && c <= 'z') ||
          (c != 0 && strchr(" ._-", c))))
      c = '_';
  std::string s =
      "// The " + word + " edition's listing, imported from " + name + " by\n"
      "// listing-import: one 30-character record per company (name field, then\n"
      "// ticker field), in ticker order.  Import the file again to change it;\n"
      "// the build checks every record against the rules in record.h.\n";
  // The date appears here only with a URL, whereas sourceline gives it on its own as well.
  if (!from.url.empty())
    s += "// Downloaded from " + commenttext(from.url) +
         (from.date.empty() ? "" : ", dated " + commenttext(from.date)) + ".\n";
  s += "// The file, its size, SHA-256 and time, and the import's options:\n"
       "// Source: " + sourceline(from) + "\n"
       "\n"
       "#include \"listings/listing.h\"\n"
       "#include \"listings/record.h\"\n"
       "\n"
       "namespace {\n"
       "\n"
       "constexpr const char* const namentick[] = {\n";
  // Records go in unescaped and in the order given, so they must hold no quote or backslash.
  for (const std::string& r : records) s += "    \"" + r + "\",\n";
  // The word becomes part of the identifier edition_WORD, so it must have only characters valid
  // there.
  s += "};\n"
       "\n"
       "static_assert(record::tableok(namentick), \"a " + word + " record breaks a rule\");\n"
       "\n"
       "}  // namespace\n"
       "\n"
       "// extern: a const object at namespace scope is otherwise private to this file.\n"
       "extern const listing edition_" + word + " = {\"" + word + "\", namentick,\n"
       "                                     sizeof namentick / sizeof namentick[0]};\n";
  return s;
}

}  // namespace import
