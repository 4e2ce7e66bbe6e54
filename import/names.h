// From the ticker and company name a file gives to a record's fields.

#ifndef IMPORT_NAMES_H_
#define IMPORT_NAMES_H_

#include <string>
#include <string_view>

namespace import {

// Why a ticker cannot be a record's.
enum class tickerfault { none, empty, toolong, badcharacter };
const char* tickerfaulttext(tickerfault f);

// The ticker as a record writes it: upper case, with the class separator of
// any source (BRK.B, BRK-B, BRK/B, BRK B) as a full stop.  It is letters,
// single full stops between them, and 1 to 5 characters; the other symbols
// (preferred issues' BAC$K, indexes' ^DJI, units' ACAH.U) cannot be written
// as a record's ticker, and `fault` says why.
std::string recordticker(std::string_view given, tickerfault* fault);

// The share class a ticker names after its full stop ('B' for BRK.B), or 0.
char tickerclass(const std::string& ticker);

// The name as a record writes it, at most 25 characters and maybe empty:
// transliterated to ASCII, upper case, other characters dropped or made a
// blank, blanks folded; the security words of symbol files dropped, the
// legal forms abbreviated (CORP, INC, CO, LTD), and a share class written as
// the note "  -CL A" (from the name, or else from the ticker's class).
std::string recordname(std::string_view utf8, char classfromticker);

// The name transliterated to ASCII (Latin letters without their marks,
// ß as ss, Æ as AE, ’ as '); what has no ASCII form is left as it is.
std::string toascii(std::string_view utf8);

}  // namespace import

#endif  // IMPORT_NAMES_H_
