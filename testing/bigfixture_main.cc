// Writes the made-up symbol directory of testing/bigfixture.h for the size
// tests: the rows that make RECORDS records, and the rest; with --json the
// same rows as the regulator's company-ticker JSON (bench/web_make.mjs).
//
//   bigfixture RECORDS OUT [--json]

#include <fstream>
#include <iostream>
#include <string>

#include "testing/bigfixture.h"

int main(int argc, char** argv) {
  bool json = argc == 4 && std::string(argv[3]) == "--json";
  if (argc != 3 && !json) {
    std::cerr << "usage: bigfixture RECORDS OUT [--json]\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary);
  import::bigfixture f = import::makebigfixture(std::stoi(argv[1]));
  out << (json ? f.json : f.pipe);
  out.close();
  return out ? 0 : 1;
}
