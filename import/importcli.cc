/*
 * Declares the import's options on a CLI11 app and turns what was parsed into the settings the
 * file readers take. The options write straight into the caller's importcli, so it must stay in
 * place until parsing is done; only then do readingfor and importoptions see the values. The first
 * builds the reading options for one file, the second spells the given options out again as text.
 */
#include "import/importcli.h"

#include "import/edition.h"
#include "import/options.h"
#include "import/outfile.h"
#include "import/text.h"

namespace import {

void addimportoptions(CLI::App& app, importcli& c) {
  app.add_option(importoption::format, c.format, "csv, pipe, tab, json or records (default: told from the content)")
      ->check(CLI::IsMember({"detect", "csv", "pipe", "tab", "json", "records"}))
      ->option_text("FORMAT");
  app.add_option(importoption::symbolcolumn, c.o.symbolcolumn, "the header of the ticker column")
      ->option_text("HEADER");
  app.add_option(importoption::namecolumn, c.o.namecolumn, "the header of the name column")
      ->option_text("HEADER");
  // Kept because the string alone cannot tell an absent --exchange from an empty one.
  c.exchangeoption =
      app.add_option(importoption::exchange, c.exchange, "list only the rows of this exchange")
          ->option_text("CODE");
  app.add_flag(importoption::allsecurities, c.o.allsecurities,
               "list preferred issues, warrants, units, rights, notes and bonds too, each "
               "with its note (PFD A, WT, UN, RT, NT) where a class has -CL A");
  app.add_option(importoption::securities, c.securities,
                 "a symbol directory whose security names tell the kind and class of the "
                 "regulator's tickers (GOOG's Class C); may be given more than once")
      ->option_text("FILE");
}

readoptions readingfor(const importcli& c, const std::string& file) {
  readoptions o = c.o;
  o.file = file == "-" ? "standard input" : file;
  // Dereferenced unchecked: each name the IsMember list admits, and the default, must be one
  // formatnamed knows.
  o.fmt = *formatnamed(c.format);
  // True only if the option was given; addimportoptions must have set the pointer, which starts
  // out null.
  if (*c.exchangeoption) o.exchange = c.exchange;
  for (const std::string& f : c.securities) readsecuritynames(readall(f), f, o.securitynames);
  return o;
}

std::string importoptions(const CLI::App& app) {
  std::string s;
  for (const CLI::Option* opt : app.get_options()) {
    if (opt->count() == 0 || opt->get_positional() || opt->get_lnames().empty()) continue;
    const std::string& name = opt->get_lnames().front();
    // Where the import writes, and where the file came from (given apart):
    // listing-import's outputs and origin, listing-edition's download and
    // platforms.
    if (name == "output" || name == "skipped" || name == "review" || name == "help" ||
        name == "version" || name == "origin-url" || name == "origin-date" ||
        name == "source" || name == "url" || name == "contact" || name == "cacert" ||
        name == "refresh" || name == "platform")
      continue;
    s += (s.empty() ? "--" : " --") + name;
    // A flag takes no value, yet its results hold one such as "true", which must not be written.
    if (opt->get_items_expected_max() == 0) continue;
    // The name is written once, its values after it. With no slash rfind gives npos, and npos + 1
    // wraps to 0, which keeps the whole value.
    for (std::string v : opt->results()) {
      // A file by its own name, as the listing's file is: where it was kept
      // (a home folder, a download folder) is the importer's business.
      if (name == "securities") v = v.substr(v.rfind('/') + 1);
      s += " " + shellword(v);
    }
  }
  return s;
}

}  // namespace import
