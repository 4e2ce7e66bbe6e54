// Writes the made-up symbol directory of testing/bigfixture.h for the size
// tests: the rows that make RECORDS records, and the rest.
//
//   bigfixture RECORDS OUT

#include <fstream>
#include <iostream>
#include <string>

#include "testing/bigfixture.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bigfixture RECORDS OUT\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << import::makebigfixture(std::stoi(argv[1])).pipe;
  out.close();
  return out ? 0 : 1;
}
