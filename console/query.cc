#include "console/query.h"

#include "listings/record.h"

void upcase(char* query, int n) {
  for (int i = 0; i < n; i++)
    if (query[i] >= 'a' && query[i] <= 'z') query[i] -= 'a' - 'A';
}

bool contains(const char* record, const char* query, int n) {
  for (int start = 0; start + n <= record::width; start++) {
    int i = 0;
    while (i < n && record[start + i] == query[i]) i++;
    if (i == n) return true;
  }
  return false;
}
