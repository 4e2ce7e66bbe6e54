// The yardstick for the programs' speed through pipes: the same session as
// kolt's on scripted input, written as a plain C program would write it,
// with stdio and memmem, over the same records and texts.  It is not one of
// the programs and keeps nothing of theirs but the data; it does not show
// its output before a wait, since stdio holds back output to a pipe.
//
// Run it as kolt is run: plainlookup < SESSION > OUT.  The bench/compare
// script times the two on the same sessions.  Built with EDITION, it carries
// that edition instead of KOLT.
//
// plainlookup --memchr-floor < SESSION is the floor of a session of misses:
// the same input and output, but each query's search is one memchr over the
// records packed, for a byte none of them holds, so it lists nothing.

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "console/texts.h"
#include "listings/listing.h"

#ifndef EDITION
#define EDITION edition_KOLT
#endif
extern const listing EDITION;

static void writerow(const char* record) {
  fputs(rowleft, stdout);
  fwrite(record, 1, rowseparatorpos, stdout);
  fputs(rowseparator, stdout);
  fwrite(record + rowseparatorpos, 1, 30 - rowseparatorpos, stdout);
  fputs(rowright, stdout);
}

int main(int argc, char** argv) {
  const listing& edition = EDITION;
  char* packed = NULL;
  if (argc > 1 && strcmp(argv[1], "--memchr-floor") == 0) {
    packed = static_cast<char*>(malloc(edition.count * 30));
    for (int i = 0; i < edition.count; i++) memcpy(packed + i * 30, edition.namentick[i], 30);
  }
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
    // The barrier keeps the compiler from making one memchr of them all;
    // the records hold no byte 1, so the search always runs to their end.
    asm volatile("" : : "r"(packed) : "memory");
    if (packed && memchr(packed, 1, edition.count * 30)) abort();
    for (int i = packed ? edition.count : 0; i < edition.count && c != 27 && c != EOF; i++) {
      if (!memmem(edition.namentick[i], 30, line, n)) continue;
      writerow(edition.namentick[i]);
      c = getchar();
    }
    fputs(tablefoot, stdout);
  }
  fputs(farewell, stdout);
  free(line);
  free(packed);
  return 0;
}
