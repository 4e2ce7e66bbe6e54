// Writes the made-up symbol directory of testing/bigfixture.h for the size
// tests: the rows that make RECORDS records, and the rest.
//
//   bigfixture [--json] RECORDS OUT
//
// With --json, the same rows as the regulator's company-ticker JSON.

#include <fstream>
#include <iostream>
#include <string>

#include "testing/bigfixture.h"

int main(int argc, char** argv) {
  const bool json = argc == 4 && std::string(argv[1]) == "--json";
  if (argc != 3 && !json) {
    std::cerr << "usage: bigfixture [--json] RECORDS OUT\n";
    return 2;
  }
  argv += json;
  std::ofstream out(argv[2], std::ios::binary);
  const import::bigfixture f = import::makebigfixture(std::stoi(argv[1]));
  out << (json ? f.json : f.pipe);
  out.close();
  return out ? 0 : 1;
}
