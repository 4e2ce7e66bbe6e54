/*
 * Quotes, checks, counts and cleans short strings, and encodes code points as UTF-8. The functions
 * share no state: they return new values, except appendutf8, which extends the caller's string.
 * uppercased goes by ASCII range, so no locale changes its result.
 */
#include "import/text.h"

#include <stdexcept>

#include "listings/record.h"

namespace import {

std::string shellword(const std::string& word) {
  if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                              "0123456789._-/") == std::string::npos)
    return word;
  // An empty word comes here too, as '' keeps it an argument. A quote closes the string, adds \'
  // and opens it again: it's becomes 'it'\''s'.
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::optional<std::string> editionword(std::string_view given) {
  if (given.size() != 4) return std::nullopt;
  std::string word = uppercased(std::string(given));
  for (char c : word)
    if (!record::isletter(c) && !record::isdigit(c)) return std::nullopt;
  return word;
}

std::string grouped(size_t n) {
  std::string digits = std::to_string(n);
  std::string s;
  for (size_t i = 0; i < digits.size(); i++) {
    // Counts the digits left, this one included: 12345 gets its comma at i = 2, where 5 - 2 = 3.
    if (i > 0 && (digits.size() - i) % 3 == 0) s += ',';
    s += digits[i];
  }
  return s;
}

std::string counted(size_t n, const char* one, const char* many) {
  return grouped(n) + " " + (n == 1 ? one : many);
}

std::string trimmed(std::string_view s) {
  size_t first = s.find_first_not_of(' ');
  // Empty or all-blank text ends here, since substr(npos) would throw.
  if (first == std::string_view::npos) return "";
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string uppercased(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  return s;
}

void appendutf8(std::string& s, uint32_t code) {
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    // U+00E9 gives C3 A9.
    s += static_cast<char>(0xC0 | code >> 6);
    s += static_cast<char>(0x80 | (code & 63));
  } else if (code < 0x10000) {
    s += static_cast<char>(0xE0 | code >> 12);
    s += static_cast<char>(0x80 | (code >> 6 & 63));
    s += static_cast<char>(0x80 | (code & 63));
  } else {
    s += static_cast<char>(0xF0 | code >> 18);
    s += static_cast<char>(0x80 | (code >> 12 & 63));
    s += static_cast<char>(0x80 | (code >> 6 & 63));
    s += static_cast<char>(0x80 | (code & 63));
  }
}

std::string oneline(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

std::string printable(std::string s) {
  for (char& c : s)
    if (c < ' ' || c > '~' || c == '\\') c = '?';
  return trimmed(s);
}

}  // namespace import
