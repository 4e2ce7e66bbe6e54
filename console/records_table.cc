// The records where the listing has them, in the program's own data with a
// pointer each (listing::namentick), as the POSIX and Windows programs keep
// them.  The scan takes them packed, as one text: a copy made at the first
// search.

#include "console/records.h"
#include "console/scan.h"
#include "listings/record.h"

namespace {

constexpr int width = record::width;

// The listing's records packed, made at the first search of it; null if
// there is not the memory for them.  A program searches one listing; the
// tests make others, and may make one where another was.
const char* packed(const listing& l) {
  static listing of = {};
  static char* bytes = nullptr;
  if (__builtin_expect(bytes && of.namentick == l.namentick && of.count == l.count, 1))
    return bytes;
  __builtin_free(bytes);
  bytes = static_cast<char*>(__builtin_malloc(static_cast<unsigned long>(l.count) * width + 1));
  of = l;
  for (int i = 0; bytes && i < l.count; i++)
    __builtin_memcpy(bytes + static_cast<long>(i) * width, l.namentick[i], width);
  return bytes;
}

}  // namespace

const char* recordat(const listing& l, int i) { return l.namentick[i]; }

// Without the memory for a packed copy, each record is searched as a
// listing of one.
int nextmatch(const listing& l, int from, const char* query, int n) {
  if (const char* bytes = packed(l)) return nextpacked(bytes, l.count, from, query, n);
  for (; from < l.count; from++)
    if (nextpacked(l.namentick[from], 1, 0, query, n) == 0) return from;
  return l.count;
}
