// Filling a stub: writing an edition's records into a program built without
// them (console/recordplace.h), which makes the edition's program with no
// compiler.  Plain C++ on bytes, no system or library call, so that the
// browser's edition maker builds the same code with emscripten.
//
// Each format is written here by hand, the little of it a fill touches: the
// program's headers are checked, the records' section grown at the end of
// what the program loads, and the place's count and word set.  A stub that
// is cut or damaged is refused with stuberror; an edition too big for the
// form with limiterror, which names the limit.

#ifndef IMPORT_FILL_H_
#define IMPORT_FILL_H_

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fill {

struct stuberror : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct limiterror : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class form {
  elf,  // the POSIX program: ELF, x86-64
  pe,   // the Windows program: PE32+, x86-64
  com,  // a DOS .COM
  exe,  // a DOS .EXE (MZ)
};

// The program made from the stub: the records, 30 characters each in ticker
// order, and the exchange word, four characters.
std::string fillstub(form f, std::string_view stub, const std::string& word,
                     const std::vector<std::string>& records);

// The most records the stub's form takes, as its place records it.
unsigned long stubmost(form f, std::string_view stub);

}  // namespace fill

#endif  // IMPORT_FILL_H_
