// The search of a listing for a query: the one step of the query loop whose
// cost grows with the listing, so each platform does it as fast as its
// machine allows.  console/scan.cc is the scan of the hosted programs
// (POSIX, Windows, the web page); the DOS programs have theirs in assembly
// (dos/scan_dos.S), over the records where the program keeps them.

#ifndef CONSOLE_SCAN_H_
#define CONSOLE_SCAN_H_

// The index of the first of `count` records packed one after the other,
// record::width bytes each with nothing between them, from record `from`
// on, that holds the n bytes of the query as one run: name field, fill and
// ticker field taken as one text, but never running on into the next
// record.  `count` if none does.  A blank query (n 0) is in every record.
// The record stores' nextmatch (records.h) is this over their records.
int nextpacked(const char* records, int count, int from, const char* query, int n);

// The scan that nextpacked uses: way k of those this build has on this
// processor, the fastest first (0, which it uses unless told), for the
// tests to try each.  Returns the way's name ("avx2", "sse2", "words"), or
// null when there are not k + 1 ways.
const char* usescan(int k);

#endif  // CONSOLE_SCAN_H_
