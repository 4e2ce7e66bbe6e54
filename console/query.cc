/*
 * Folds a query's case in place, whatever the locale.
 */
#include "console/query.h"

void upcase(char* query, int n) {
  // No NUL is needed; n alone bounds it.
  for (int i = 0; i < n; i++)
    if (query[i] >= 'a' && query[i] <= 'z') query[i] -= 'a' - 'A';
}
