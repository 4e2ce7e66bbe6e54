// The names of the import's options, which listing-import and
// listing-edition take alike (import/importcli.h declares them for both),
// and which listing-fetch reads too: it reads the file as the import will,
// from the import's options that ./dev edition passes on to it.  And the
// tools' help on the formats.

#ifndef IMPORT_OPTIONS_H_
#define IMPORT_OPTIONS_H_

namespace import::importoption {

// As CLI11 takes them: the short name, if any, then the long.
constexpr const char* format = "-f,--format";
constexpr const char* symbolcolumn = "--symbol-column";
constexpr const char* namecolumn = "--name-column";
constexpr const char* exchange = "--exchange";
constexpr const char* allsecurities = "--all-securities";
constexpr const char* securities = "--securities";

// The formats the import reads, for the tools' --help.
constexpr const char* formatshelp =
    "Formats, told from the content or named with --format:\n"
    "  csv, pipe, tab  a table with a header row: the ticker column is the one\n"
    "                  headed Symbol, ACT Symbol or Ticker, the name column\n"
    "                  Company Name, Security Name, Name, Title or Company (any\n"
    "                  case); CR LF and a byte-order mark are fine.  CSV may\n"
    "                  quote as RFC 4180 has it; in pipe and tab files a quote\n"
    "                  is a character.  Rows with Test Issue Y are not listed;\n"
    "                  with --exchange, only rows whose Exchange (or Listing\n"
    "                  Exchange) is CODE are.\n"
    "  json            the company-ticker JSON: {\"0\":{\"ticker\":...,\"title\":...}}\n"
    "                  or {\"fields\":[...],\"data\":[[...]]}\n"
    "  records         30-character records, one per line, as the editions keep them\n";

}  // namespace import::importoption

#endif  // IMPORT_OPTIONS_H_
