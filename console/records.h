// The listing's records as the query loop reads them: record i, and the
// next record that holds the query.  One implementation per way a program
// keeps its records, chosen by the build as the terminal is:
// records_table.cc where they lie in the program's data a pointer each (the
// POSIX and Windows programs), records_packed.cc where they lie packed, 30
// bytes each with nothing between them (the web page), and
// dos/records_dos.cc for the DOS programs, whose records may lie beyond the
// program's own 64 KB segment.

#ifndef CONSOLE_RECORDS_H_
#define CONSOLE_RECORDS_H_

#include "listings/listing.h"

// Record i of the listing, 30 characters and a NUL, readable until the next
// call.  Where the records lie with a NUL each that is the record itself;
// where they are packed, the call copies record i out.
const char* recordat(const listing& l, int i);

// The index of the first record of the listing, from record `from` on, that
// holds the n bytes of the query as one run: name field, fill and ticker
// field taken as one text, but never running on into the next record.  The
// listing's count if none does.  A blank query (n 0) is in every record.
int nextmatch(const listing& l, int from, const char* query, int n);

#endif  // CONSOLE_RECORDS_H_
