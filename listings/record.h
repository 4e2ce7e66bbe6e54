// The listing record: one company as a 30-character text, a 25-character name
// field followed by a 5-character ticker field, both upper case, left-aligned
// and filled with blanks.  A name longer than 25 characters is cut, so it runs
// straight into the ticker ("ZENITH NATIONAL INSURANCEZNT  ").
//
// The rules below are constexpr so that each edition's table is checked when
// it is compiled; the listing test runs the same rules and names every record
// that breaks one.

#ifndef LISTINGS_RECORD_H_
#define LISTINGS_RECORD_H_

namespace record {

constexpr int namewidth = 25;
constexpr int tickerwidth = 5;
constexpr int width = namewidth + tickerwidth;

constexpr bool isletter(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool isdigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool isallowed(char c) {
  return isletter(c) || isdigit(c) || c == ' ' || c == '&' || c == '\'' ||
         c == '(' || c == ')' || c == '-' || c == '.' || c == '/';
}

constexpr int length(const char* s) {
  int n = 0;
  while (s[n] != '\0') n++;
  return n;
}

// The rule that a record on its own breaks, or nullptr if it keeps them all.
constexpr const char* fault(const char* r) {
  if (length(r) != width) return "is not 30 characters long";
  for (int i = 0; i < width; i++)
    if (!isallowed(r[i]))
      return "has a character other than blank & ' ( ) - . / 0-9 A-Z";
  if (r[0] == ' ') return "begins with a blank";
  const char* ticker = r + namewidth;
  if (ticker[0] == ' ') return "has a ticker field that begins with a blank";
  // Letters and full stops, then only fill blanks.
  int i = 0;
  while (i < tickerwidth && (isletter(ticker[i]) || ticker[i] == '.')) i++;
  while (i < tickerwidth && ticker[i] == ' ') i++;
  if (i != tickerwidth)
    return "has a ticker that is not letters and full stops filled with blanks";
  return nullptr;
}

// Byte order of two ticker fields over all five characters, fill included,
// so that "Y    " < "Z    " < "ZE   " and "BF.B " < "BFC  ".
constexpr int tickerorder(const char* a, const char* b) {
  for (int i = namewidth; i < width; i++)
    if (a[i] != b[i])
      return static_cast<unsigned char>(a[i]) <
                     static_cast<unsigned char>(b[i])
                 ? -1
                 : 1;
  return 0;
}

// The rule that a record breaks by its place after the one before it.
constexpr const char* orderfault(const char* prev, const char* r) {
  int order = tickerorder(prev, r);
  if (order == 0) return "repeats the ticker of the record before it";
  if (order > 0) return "has a ticker that sorts before the record before it";
  return nullptr;
}

// The first rule that record i of the table breaks, alone or by its order.
constexpr const char* faultat(const char* const* recs, int i) {
  if (const char* f = fault(recs[i])) return f;
  if (i > 0 && fault(recs[i - 1]) == nullptr) return orderfault(recs[i - 1], recs[i]);
  return nullptr;
}

// Compile-time failure that names the record: the compiler reports the rule
// text in the call below and the 1-based record number as the subscript that
// is outside the bounds of `record_number`.
constexpr char record_number[1] = {};
constexpr bool breaks(const char* rule, int i) {
  return rule[0] != '\0' && record_number[i + 1] != '\0';
}

template <int n>
constexpr bool tableok(const char* const (&recs)[n]) {
  for (int i = 0; i < n; i++)
    if (const char* rule = faultat(recs, i)) return breaks(rule, i);
  return true;
}

}  // namespace record

#endif  // LISTINGS_RECORD_H_
