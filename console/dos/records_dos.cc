// The records of a DOS .EXE: too many for the program's one 64 KB segment,
// they lie packed, 30 bytes each, from the first byte of its image, ahead of
// that segment (dos_exe.ld), and are read through the FS segment register.

#include "console/terminal.h"
#include "listings/record.h"

// The paragraph where the image begins, set by the start-up (dos_start_exe.S).
extern "C" unsigned short imagesegment;

namespace {

// Copies n bytes from segment:offset to near memory.
void farread(unsigned segment, unsigned offset, char* to, int n) {
  asm volatile(
      "movw %w[segment], %%fs\n\t"
      "rep movsb %%fs:(%%esi), %%es:(%%edi)"
      : "+S"(offset), "+D"(to), "+c"(n)
      : [segment] "r"(segment)
      : "memory");
}

}  // namespace

// Record i lies 30 * i bytes into the image: at the paragraph of that
// offset, and the rest of the offset within it.  A record may cross a 64 KB
// boundary of the image; a segment of its own always holds it whole.
const char* termrecord(const listing&, int i) {
  static char record[record::width + 1];
  unsigned long at = static_cast<unsigned long>(i) * record::width;
  farread(imagesegment + static_cast<unsigned>(at >> 4),
          static_cast<unsigned>(at & 15), record, record::width);
  return record;
}
