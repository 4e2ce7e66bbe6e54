// The query: the line the user typed, as it is matched against records
// (console/scan.h).

#ifndef CONSOLE_QUERY_H_
#define CONSOLE_QUERY_H_

// A query longer than a record can match nothing, so one byte more than a
// record is all the loop keeps of a line: enough to tell that it is too long.
constexpr int querycapacity = 31;

// Upper-cases the ASCII letters a to z in place; every other byte, including
// 128 to 255, stays as it is.
void upcase(char* query, int n);

#endif  // CONSOLE_QUERY_H_
