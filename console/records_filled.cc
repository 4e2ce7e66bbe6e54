// The records of a stub: a program built without an edition, whose records
// listing-edition writes in later (console/recordplace.h).  The listing the
// query loop reads is the place's, filled_edition; the records lie packed
// after the mark that begins the `.records` section, the last the program
// loads, so the tool grows that section alone.
//
// The POSIX and Windows stubs search them through the packed record store
// (records_packed.cc); the DOS ones (FILLED_DOS, with FAR_RECORDS for an
// .EXE) through records_dos.cc: a .COM's as dosrecords, an .EXE's at the
// start of its image.  FILLED_MOST is the most records the form takes,
// which the tool checks.

#include "console/recordplace.h"

#ifndef FILLED_MOST
#error "FILLED_MOST: the most records this form of program takes"
#endif

#if defined(FILLED_DOS) && !defined(FAR_RECORDS)
// The paragraphs of memory the .COM checks for at its start (dos_start.S):
// the tool writes the filled program's figure there.
extern "C" const unsigned short memoryparagraphs;
#define MEMORY_WORD &memoryparagraphs
#else
#define MEMORY_WORD nullptr
#endif

extern const recordplace filledplace;
extern const recordplace filledplace = {
    {filledplace.word, nullptr, 0}, RECORDPLACE_MARK, FILLED_MOST, 0, MEMORY_WORD, {}};
// The listing is the place's first member.
extern const listing filled_edition __attribute__((alias("filledplace")));

#ifndef FAR_RECORDS
#if defined(FILLED_DOS)
#define RECORDS_SYMBOL "dosrecords"
#else
#define RECORDS_SYMBOL "filledrecords"
#endif
#ifdef _WIN32
#define RECORDS_FLAGS "dr"
#else
#define RECORDS_FLAGS "a"
#endif
// In assembly, so that the records' symbol is the byte after the mark;
// the compiler names its own section before anything it emits.
asm(".section .records,\"" RECORDS_FLAGS "\"\n"
    "\t.ascii \"" RECORDS_MARK "\\0\"\n"
    "\t.globl " RECORDS_SYMBOL "\n" RECORDS_SYMBOL ":\n"
    "\t.text\n");
#endif

#ifndef FILLED_DOS
extern "C" const char filledrecords[];
// The block the record store (records_packed.cc) searches.
extern const char* const packedrecords = filledrecords;
#endif
