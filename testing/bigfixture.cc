#include "testing/bigfixture.h"

#include <stdint.h>

#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "testing/fixturesequence.h"

namespace import {

namespace {

const char* const places[] = {
    "Atlantic", "Pacific",  "Northern",  "Southern",   "Western",   "Eastern",
    "Summit",   "Granite",  "Harbor",    "Cedar",      "Pioneer",   "Liberty",
    "Frontier", "Keystone", "Meridian",  "Sterling",   "Heritage",  "Evergreen",
    "Bluewater", "Redwood", "Ironwood",  "Crestview",  "Lakeshore", "Ridgeway",
    "Prairie",  "Coastal",  "Highland",  "Riverbend",  "Stonebridge", "Beacon",
    "Compass",  "Horizon",  "Cornerstone", "Landmark", "Pinnacle",  "Sentinel",
    "Société Générale de", "Zürich",  "Nordisk",   "São Paulo", "Kraków",   "Bayerische",
};

const char* const trades[] = {
    "Energy",        "Bancorp",        "Therapeutics", "Semiconductor", "Foods",
    "Airlines",      "Insurance",      "Realty Trust", "Pharmaceuticals", "Technologies",
    "Biosciences",   "Logistics",      "Minerals",     "Capital",       "Financial",
    "Industries",    "Communications", "Software",     "Networks",      "Materials",
    "Chemicals",     "Resources",      "Utilities",    "Healthcare",    "Brands",
    "Entertainment", "Motors",         "Aerospace",    "Robotics",      "Water Works",
};

const char* const forms[] = {
    "Inc.", "Corporation", "Corp.", "Ltd.", "plc", "N.V.", "Holdings, Inc.", "Company",
    "Group, Inc.", "S.A.", "Limited", "Incorporated",
};

const char* const securities[] = {
    " - Common Stock",      " Common Stock",  " - Ordinary Shares",
    " - American Depositary Shares", " - Common Shares", "",
};

struct row {
  std::string ticker, name;
  bool test = false;
  // The company's key in the regulator's file: a preferred issue's is its
  // company's, a row given again has its own again; 0 is the row's own.
  size_t company = 0;
};

}  // namespace

bigfixture makebigfixture(int records) {
  bigfixture f;
  fixturesequence s(88172645u);
  std::set<std::string> used;
  std::vector<row> rows;
  // A ticker not given before; once the short ones run out (there are only
  // 26 of one letter), a longer one.
  auto fresh = [&](int length) {
    for (int tries = 1;; tries++) {
      std::string t = s.letters(length);
      if (used.insert(t).second) return t;
      if (tries % 20 == 0 && length < 5) length++;
    }
  };
  // Each word drawn in a statement of its own, as the order in which one
  // expression's operands are evaluated is the compiler's; the form before
  // the trade, and a row's security words before its company, keep the rows
  // GCC made when that order was left to it.
  auto company = [&] {
    std::string place = s.pick(places), form = s.pick(forms), trade = s.pick(trades);
    return place + " " + trade + " " + form;
  };
  while (f.records < records) {
    size_t kind = s.below(100);
    if (kind < 2) {
      rows.push_back({"Z" + fresh(4), "NASDAQ TEST STOCK", true});
      f.testissues++;
    } else if (kind < 5 && !rows.empty()) {
      // A preferred issue of the company before: a symbol no record takes.
      size_t of = rows.back().company ? rows.back().company : rows.size();
      rows.push_back({rows.back().ticker.substr(0, 3) + "$" + s.letters(1),
                      rows.back().name + " - Depositary Shares, each representing 1/1000th of "
                      "a 5.25% Non-Cumulative Preferred Stock, Series A",
                      false, of});
      f.preferred++;
    } else if (kind < 6 && rows.size() > 10) {
      rows.push_back(rows[rows.size() - 10]);  // given again, further on
      if (!rows.back().company) rows.back().company = rows.size() - 10;
      (rows.back().test ? f.testissues : rows.back().ticker.find('$') != std::string::npos
                                            ? f.preferred
                                            : f.repeated)++;
    } else if (kind < 10 && f.records + 2 <= records) {
      // A company with two classes of shares.
      std::string base = fresh(3), name = company();
      for (const char* c : {"A", "B"}) {
        rows.push_back({base + "." + c, name + " - Class " + c + " Common Stock"});
        f.records++;
      }
    } else {
      size_t l = s.below(100);
      std::string ticker = fresh(l < 2 ? 1 : l < 10 ? 2 : l < 60 ? 3 : l < 95 ? 4 : 5);
      std::string security = s.pick(securities);
      rows.push_back({ticker, company() + security});
      f.records++;
    }
  }

  f.pipe = "Symbol|Security Name|Market Category|Test Issue|Financial Status|Round Lot Size|"
           "ETF|NextShares\r\n";
  nlohmann::json json = nlohmann::json::object();
  for (size_t i = 0; i < rows.size(); i++) {
    const row& r = rows[i];
    f.pipe += r.ticker + "|" + r.name + "|Q|" + (r.test ? "Y" : "N") + "|N|100|N|N\r\n";
    // The regulator's file has no test issues.
    if (!r.test)
      json[std::to_string(json.size())] = {
          {"cik_str", 1000000 + (r.company ? r.company : i + 1)}, {"ticker", r.ticker},
          {"title", r.name}};
  }
  f.pipe += "File Creation Time: 0612202418:32|||||||\r\n";
  f.json = json.dump();
  return f;
}

}  // namespace import
