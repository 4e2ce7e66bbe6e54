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

// The rules a record can break.
enum rule {
  kept,
  wrongwidth,
  badcharacter,
  leadingblank,
  tickerleadingblank,
  badticker,
  repeatedticker,
  outoforder,
};

constexpr const char* ruletext(rule r) {
  switch (r) {
    case kept: break;
    case wrongwidth: return "is not 30 characters long";
    case badcharacter: return "has a character other than blank & ' ( ) - . / 0-9 A-Z";
    case leadingblank: return "begins with a blank";
    case tickerleadingblank: return "has a ticker field that begins with a blank";
    case badticker: return "has a ticker that is not letters and full stops filled with blanks";
    case repeatedticker: return "repeats the ticker of the record before it";
    case outoforder: return "has a ticker that sorts before the record before it";
  }
  return nullptr;
}

// The rule that a record on its own breaks, or `kept`.
constexpr rule fault(const char* r) {
  if (length(r) != width) return wrongwidth;
  for (int i = 0; i < width; i++)
    if (!isallowed(r[i])) return badcharacter;
  if (r[0] == ' ') return leadingblank;
  const char* ticker = r + namewidth;
  if (ticker[0] == ' ') return tickerleadingblank;
  // Letters and full stops, then only fill blanks.
  int i = 0;
  while (i < tickerwidth && (isletter(ticker[i]) || ticker[i] == '.')) i++;
  while (i < tickerwidth && ticker[i] == ' ') i++;
  if (i != tickerwidth) return badticker;
  return kept;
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
constexpr rule orderfault(const char* prev, const char* r) {
  int order = tickerorder(prev, r);
  if (order == 0) return repeatedticker;
  if (order > 0) return outoforder;
  return kept;
}

// The first rule that record i of the table breaks, alone or by its order.
constexpr rule faultat(const char* const* recs, int i) {
  if (rule f = fault(recs[i])) return f;
  if (i > 0 && fault(recs[i - 1]) == kept) return orderfault(recs[i - 1], recs[i]);
  return kept;
}

// Compile-time failure that names the record and the rule: the compiler
// reports the 1-based record number as the subscript that is outside the
// bounds of `record_number`, from within the function named for the rule.
constexpr char record_number[1] = {};
constexpr bool failat(int i) { return record_number[i + 1] != '\0'; }
constexpr bool record_is_not_30_characters_long(int i) { return failat(i); }
constexpr bool record_has_a_character_not_allowed(int i) { return failat(i); }
constexpr bool record_begins_with_a_blank(int i) { return failat(i); }
constexpr bool ticker_field_begins_with_a_blank(int i) { return failat(i); }
constexpr bool ticker_is_not_letters_and_full_stops(int i) { return failat(i); }
constexpr bool ticker_repeats_the_one_before(int i) { return failat(i); }
constexpr bool ticker_sorts_before_the_one_before(int i) { return failat(i); }

constexpr bool breaks(rule r, int i) {
  switch (r) {
    case kept: break;
    case wrongwidth: return record_is_not_30_characters_long(i);
    case badcharacter: return record_has_a_character_not_allowed(i);
    case leadingblank: return record_begins_with_a_blank(i);
    case tickerleadingblank: return ticker_field_begins_with_a_blank(i);
    case badticker: return ticker_is_not_letters_and_full_stops(i);
    case repeatedticker: return ticker_repeats_the_one_before(i);
    case outoforder: return ticker_sorts_before_the_one_before(i);
  }
  return true;
}

template <int n>
constexpr bool tableok(const char* const (&recs)[n]) {
  for (int i = 0; i < n; i++)
    if (rule r = faultat(recs, i)) return breaks(r, i);
  return true;
}

}  // namespace record

#endif  // LISTINGS_RECORD_H_
