// The yardstick for the programs' speed through pipes: the same session as
// kolt's on scripted input, written as a plain C program would write it,
// with stdio and memmem, over the same records and texts.  It is not one of
// the programs and keeps nothing of theirs but the data; it does not show
// its output before a wait, since stdio holds back output to a pipe.
//
// Run it as kolt is run: plainlookup < SESSION > OUT.  The bench/compare
// script times the two on the same sessions.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "console/texts.h"
#include "listings/listing.h"

static void writerow(const char* record) {
  fputs(rowleft, stdout);
  fwrite(record, 1, rowseparatorpos, stdout);
  fputs(rowseparator, stdout);
  fwrite(record + rowseparatorpos, 1, 30 - rowseparatorpos, stdout);
  fputs(rowright, stdout);
}

int main() {
  const listing& edition = edition_KOLT;
  fputs(bannerhead, stdout);
  fputs(edition.exchange, stdout);
  fputs(bannertail, stdout);

  char* line = NULL;
  size_t capacity = 0;
  for (;;) {
    fputs(prompttext, stdout);
    ssize_t n = getline(&line, &capacity, stdin);
    if (n > 0 && line[n - 1] == '\n') {
      n--;
      if (n > 0 && line[n - 1] == '\r') n--;
    }
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; i++)
      if (line[i] >= 'a' && line[i] <= 'z') line[i] -= 'a' - 'A';

    int c = 0;
    fputs(tablehead, stdout);
    for (int i = 0; i < edition.count && c != 27 && c != EOF; i++) {
      if (!memmem(edition.namentick[i], 30, line, n)) continue;
      writerow(edition.namentick[i]);
      c = getchar();
    }
    fputs(tablefoot, stdout);
  }
  fputs(farewell, stdout);
  free(line);
  return 0;
}
