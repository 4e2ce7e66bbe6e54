// The rows of the result table, written as the query loop writes one for
// each match; the benchmark writes whole listings through it too.

#ifndef CONSOLE_TABLE_H_
#define CONSOLE_TABLE_H_

// Writes the record as one row: rowleft, the record with rowseparator put in
// by inschar, rowright.
void writerow(const char* record);

#endif  // CONSOLE_TABLE_H_
