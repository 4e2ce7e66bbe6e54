// Writes a large listing source for the size tests: COUNT records of the
// listings' own form (company names of real shape, abbreviated in the
// listings' style, unique tickers in ticker order), as a source like
// KOLT.cc, so that the compiler checks it by the same rules.
//
//   synthetic_listing WORD COUNT OUT.cc
//
// The records are made from word lists by a fixed pseudo-random sequence, so
// the same arguments always give the same file.  The edition is made for the
// tests only and is never installed.

#include <stdint.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "testing/fixturesequence.h"

namespace {

const char* const places[] = {
    "AMERICAN", "PACIFIC",  "ATLANTIC",  "CENTRAL",  "FIRST",     "GENERAL",
    "NATIONAL", "UNITED",   "WESTERN",   "EASTERN",  "NORTHERN",  "SOUTHERN",
    "CONTINENTAL", "INTERNATIONAL", "MIDLAND", "COASTAL", "SUMMIT", "PIONEER",
    "LIBERTY",  "HERITAGE", "FRONTIER",  "CAPITAL",  "PIEDMONT",  "OHIO",
    "TEXAS",    "CAROLINA", "KEYSTONE",  "GULF",     "PRAIRIE",   "HUDSON",
    "DELTA",    "SIERRA",   "CASCADE",   "ALLIED",   "STANDARD",  "COMMONWEALTH",
    "BAY STATE", "GREAT LAKES", "NEW ENGLAND", "ROCKY MOUNTAIN", "MID-AMERICA",
    "TRI-STATE", "O'BRIEN",  "CROSBY (PHILIP)", "SMITH (A.O.)", "JOHNSON",
    "MILLER",   "HARRIS",   "WALKER",    "BAKER",    "TURNER",    "PARKER",
};

const char* const trades[] = {
    "ELECTRIC", "GAS",       "OIL",        "STEEL",     "MINING",    "FOODS",
    "BANCORP",  "INSURANCE", "REALTY",     "MEDICAL",   "ELECTRONICS",
    "CHEMICAL", "PAPER",     "MOTOR",      "AIRLINES",  "RESOURCES", "INDUSTRIES",
    "SYSTEMS",  "TECHNOLOGIES", "SAVINGS & LOAN", "TELEPHONE", "PETROLEUM",
    "HOMES",    "STORES",    "TEXTILES",   "MACHINERY", "INSTRUMENTS", "SUPPLY",
    "ENERGY",   "WATER",     "CABLE",      "HEALTH CARE", "PHARMACEUTICAL",
    "BROADCASTING", "PUBLISHING", "FREIGHT", "SHIPPING", "LUMBER", "GOLD MINES",
    "LAND",     "INVESTORS", "MTG & RLTY", "TIRE & RUBBER", "GLASS", "CEMENT",
};

const char* const forms[] = {
    "INC", "CORP", "CO", "LTD", "HOLDINGS INC", "GROUP INC", "& CO", "TRUST",
    "FUND INC", "LP", "-ADR", "PLC", "CORP-DEL", "INC-DEL", "& SONS", "A/S",
    "SER 85", "SER 86", "PTNRS", "ASSOCIATES",
};

// A ticker of 1 to 5 characters, as often of each length as the listings
// have them; a class ticker is a symbol, a full stop and a class letter.
std::string ticker(fixturesequence& s) {
  size_t kind = s.below(100);
  if (kind < 1) return s.letters(1);
  if (kind < 8) return s.letters(2);
  if (kind < 70) return s.letters(3);
  if (kind < 94) return s.letters(4);
  return s.letters(2 + s.below(2)) + "." + static_cast<char>('A' + s.below(3));
}

// Fits the text to `width` characters: cut, or filled with blanks.
std::string field(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// A name of two to four words; some are longer than the name field and are
// cut, so that they run straight into the ticker.  A class ticker's name
// carries the class note.
std::string name(fixturesequence& s, const std::string& tick) {
  std::string n = s.pick(places);
  n += " ";
  n += s.pick(trades);
  if (s.below(4) == 0) {
    n += " ";
    n += s.pick(trades);
  }
  size_t dot = tick.find('.');
  if (dot != std::string::npos) return field(field(n, 17) + " -CL " + tick[dot + 1], 25);
  n += " ";
  n += s.pick(forms);
  return field(n, 25);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: synthetic_listing WORD COUNT OUT.cc\n";
    return 2;
  }
  const std::string word = argv[1];
  const size_t count = std::stoul(argv[2]);
  fixturesequence s(2463534242u);
  // Tickers padded to their five characters sort as the listings do: the
  // fill blank before the full stop before the letters.
  std::set<std::string> tickers;
  while (tickers.size() < count) tickers.insert(field(ticker(s), 5));

  std::ofstream out(argv[3], std::ios::binary);
  out << "// A listing made up for the size tests by synthetic_listing: " << count
      << " records\n// of real shape.  Not a real exchange's listing.\n\n"
         "#include \"listings/listing.h\"\n#include \"listings/record.h\"\n\n"
         "namespace {\n\nconstexpr const char* const namentick[] = {\n";
  for (const std::string& t : tickers) out << "    \"" << name(s, t) << t << "\",\n";
  out << "};\n\nstatic_assert(record::tableok(namentick), \"a " << word
      << " record breaks a rule\");\n\n}  // namespace\n\n"
         "extern const listing edition_"
      << word << " = {\"" << word << "\", namentick,\n    sizeof namentick / sizeof namentick[0]};\n";
  out.close();
  return out ? 0 : 1;
}
