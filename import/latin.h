// A name transliterated to ASCII (import::toascii, names.h) is ICU's
// "Any-Latin; Latin-ASCII" where the import runs natively (latin.cc).  The
// browser's import has no ICU: it spells each character as ICU spells it
// alone, from a table the build makes with ICU (latin_table.cc, read by
// latin_web.cc).  Most characters ICU spells the same wherever they are;
// those it spells by their neighbours (a Han character's blank between
// syllables, a kana's small ya, a combining mark, the scripts they belong
// to) the table marks, and a name that holds one may come out otherwise.

#ifndef IMPORT_LATIN_H_
#define IMPORT_LATIN_H_

#include <string_view>

namespace import {

// Whether the name holds a character this import's toascii may spell
// otherwise than in a name where ICU reads its neighbours: never with ICU.
bool spelledincontext(std::string_view utf8);

}  // namespace import

#endif  // IMPORT_LATIN_H_
