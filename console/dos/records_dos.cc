// The record store of a DOS program (console/records.h): the records
// packed, 30 bytes each with nothing between them, as dos_listing writes
// them (dosrecords), and searched where they lie by the string instructions
// of scan_dos.S.  A .COM has them in its one 64 KB segment; an .EXE
// (FAR_RECORDS), too big for one, from the first byte of its image, ahead
// of that segment (dos_exe.ld), read through a segment register of their
// own.

#include "console/records.h"
#include "listings/record.h"

extern "C" int scanrecords(unsigned segment, unsigned offset, unsigned bytes,
                           const char* query, unsigned n);

#ifdef FAR_RECORDS
// The paragraph where the image begins, set by the start-up (dos_start_exe.S).
extern "C" unsigned short imagesegment;
#else
extern const char dosrecords[];
#endif

namespace {

// The records are scanned in windows of one segment each: 2,184 records,
// 65,520 bytes, a whole number of paragraphs, so that each window begins a
// segment.  No match crosses a record's end, so none crosses a window's.
constexpr int windowrecords = 2184;
constexpr unsigned windowparagraphs = windowrecords * record::width / 16;

#ifdef FAR_RECORDS
unsigned recordsegment() { return imagesegment; }
unsigned recordoffset() { return 0; }
#else
unsigned recordsegment() {
  unsigned short ds;
  asm("movw %%ds, %0" : "=r"(ds));
  return ds;
}
unsigned recordoffset() { return static_cast<unsigned>(reinterpret_cast<unsigned long>(dosrecords)); }
#endif

}  // namespace

int nextmatch(const listing& l, int from, const char* query, int n) {
  if (from >= l.count) return l.count;
  if (n == 0) return from;
  if (n > record::width) return l.count;
  while (from < l.count) {
    const int window = from / windowrecords;
    const int end = l.count < (window + 1) * windowrecords ? l.count : (window + 1) * windowrecords;
    const int at = scanrecords(recordsegment() + window * windowparagraphs,
                               recordoffset() + (from - window * windowrecords) * record::width,
                               (end - from) * record::width, query, n);
    if (at >= 0) return from + at;
    from = end;
  }
  return l.count;
}

#ifdef FAR_RECORDS
// Copies record i in from its segment, for the row that shows it.  Record
// i lies 30 * i bytes into the image: at the paragraph of that offset, and
// the rest of the offset within it.  A record may cross a 64 KB boundary of
// the image; a segment of its own always holds it whole.
const char* recordat(const listing&, int i) {
  static char record[record::width + 1];
  unsigned long at = static_cast<unsigned long>(i) * record::width;
  unsigned offset = static_cast<unsigned>(at & 15);
  char* to = record;
  int n = record::width;
  asm volatile(
      "movw %w[segment], %%fs\n\t"
      "rep movsb %%fs:(%%esi), %%es:(%%edi)"
      : "+S"(offset), "+D"(to), "+c"(n)
      : [segment] "r"(imagesegment + static_cast<unsigned>(at >> 4))
      : "memory");
  return record;
}
#else
const char* recordat(const listing&, int i) { return dosrecords + i * record::width; }
#endif
