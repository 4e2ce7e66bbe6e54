// A symbol directory as large as a current exchange's, made up for the size
// tests and the benchmark of the import: rows of the shape the exchanges
// publish (names with their security words and share classes, preferred and
// test issues, now and then a ticker given twice), from word lists and a
// fixed pseudo-random sequence, so that it is the same on every machine.

#ifndef TESTING_BIGFIXTURE_H_
#define TESTING_BIGFIXTURE_H_

#include <string>

namespace import {

struct bigfixture {
  std::string pipe;  // Symbol|Security Name|...|Test Issue|..., CR LF, footer
  std::string json;  // the same rows, test issues aside, as company-ticker JSON
  int records = 0;   // rows that make a record
  int preferred = 0;
  int testissues = 0;
  int repeated = 0;
};

// The directory of rows that make `records` records, and the rest.
bigfixture makebigfixture(int records);

}  // namespace import

#endif  // TESTING_BIGFIXTURE_H_
