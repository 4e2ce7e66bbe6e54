// The small text helpers the import's programs share: shell quoting, an
// edition's word, counts as the summaries write them, fields made fit for a
// line of their own, a character's UTF-8; and the digest, declared here but
// made apart (sha256.cc with OpenSSL, sha256_win32.cc with Windows' CNG),
// which the browser's import does without.

#ifndef IMPORT_TEXT_H_
#define IMPORT_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace import {

// The SHA-256 of the bytes, in lower-case hexadecimal.
std::string sha256hex(std::string_view bytes);

// The word as a shell takes it: as it is, or in single quotes where it has
// more than letters, digits and ._-/ (a blank, a quote).
std::string shellword(const std::string& word);

// The exchange word in upper case when it is four letters or digits, the
// room banner line 4 has for it; otherwise nothing.
std::optional<std::string> editionword(std::string_view given);

// 12345 as "12,345".
std::string grouped(size_t n);

// "1 row", "12,345 rows".
std::string counted(size_t n, const char* one, const char* many);

// The text without the blanks it begins and ends with.
std::string trimmed(std::string_view s);

// The text with a to z in capitals, and nothing else changed.
std::string uppercased(std::string s);

// The UTF-8 of one code point (below U+110000), added to s.
void appendutf8(std::string& s, uint32_t code);

// A field on one line, whatever the file had in it: a tab or line end is a
// blank.
std::string oneline(std::string s);

// The text in printable ASCII, for a comment line and the packages' texts
// (DOS shows code page 437): anything else, a line end above all, is '?',
// and so is a backslash, which would join a comment to the next line; the
// blanks it begins and ends with are left out.
std::string printable(std::string s);

}  // namespace import

#endif  // IMPORT_TEXT_H_
