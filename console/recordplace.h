// The place in a prebuilt program (a stub) where listing-edition writes an
// edition's records, so that a program is made without a compiler.
//
// Two parts, both found by the tool by their marks:
//   - the place itself, in the program's read-only data: the listing the
//     query loop reads (its exchange word and count), the mark, and what
//     this form of program holds at most;
//   - the records, 30 bytes each, packed as the scan takes them: in the
//     program's last loaded section, `.records`, after a mark of their own,
//     so that growing it moves nothing the program addresses.  A DOS .EXE
//     keeps its records at its image's start instead (dos_exe.ld), where the
//     tool puts them ahead of the one segment of code and data.
//
// In a stub the count is 0 and the word blank; the tool writes both.  The
// layout is fixed: the listing first (three pointer-sized words), then the
// mark, then 32-bit fields; import/fill.cc reads it so for the pointer size
// of each format.

#ifndef CONSOLE_RECORDPLACE_H_
#define CONSOLE_RECORDPLACE_H_

#include "listings/listing.h"

// 15 characters and the NUL: a mark no program text holds by chance.
#define RECORDPLACE_MARK "tickerlookup:pl"
#define RECORDS_MARK "tickerlookup:rs"

struct recordplace {
  listing edition;                 // exchange points at word
  char mark[16];                   // RECORDPLACE_MARK
  unsigned int most;               // the most records this program takes
  unsigned int reserved;           // 0
  const unsigned short* memory;    // a .COM's word of the memory it needs, else null
  char word[8];                    // the exchange word, four characters, NULs after
};

#endif  // CONSOLE_RECORDPLACE_H_
