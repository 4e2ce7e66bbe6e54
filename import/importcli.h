// The import's options, declared once for listing-import and
// listing-edition: the same names, help and Source line of options, so
// that the same options make the same edition either way.

#ifndef IMPORT_IMPORTCLI_H_
#define IMPORT_IMPORTCLI_H_

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "import/rows.h"

namespace import {

struct importcli {
  readoptions o;
  std::string format = "detect";
  std::string exchange;
  CLI::Option* exchangeoption = nullptr;
  std::vector<std::string> securities;
};

// Adds --format, --symbol-column, --name-column, --exchange,
// --all-securities and --securities (import/options.h), in that order.
void addimportoptions(CLI::App& app, importcli& c);

// The reading options of the parsed command line, for the file named `file`
// ("-" for standard input); reads the --securities files.
readoptions readingfor(const importcli& c, const std::string& file);

// The options given, as on a command line, but those that name where the
// import writes or where the file came from: what it takes to make the same
// edition from the file.  The tool's own options go in too (listing-
// import's --word), but for these.
std::string importoptions(const CLI::App& app);

}  // namespace import

#endif  // IMPORT_IMPORTCLI_H_
