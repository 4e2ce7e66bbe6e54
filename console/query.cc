#include "console/query.h"

#include "listings/record.h"

void upcase(char* query, int n) {
  for (int i = 0; i < n; i++)
    if (query[i] >= 'a' && query[i] <= 'z') query[i] -= 'a' - 'A';
}

// Most places in a record do not even hold the query's first byte, so that
// is tried before the rest.
bool contains(const char* record, const char* query, int n) {
  if (n == 0) return true;
  for (int start = 0; start + n <= record::width; start++) {
    if (record[start] != query[0]) continue;
    int i = 1;
    while (i < n && record[start + i] == query[i]) i++;
    if (i == n) return true;
  }
  return false;
}
