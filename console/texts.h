// Everything the program writes, byte for byte, in code page 437, and
// `inschar`, which composes a result row from a record.

#ifndef CONSOLE_TEXTS_H_
#define CONSOLE_TEXTS_H_

// The banner is written as bannerhead, the edition's four-letter exchange
// word, bannertail: ten lines of 78 characters forming one box.
extern const char bannerhead[];
extern const char bannertail[];

extern const char prompttext[];
extern const char farewell[];

// The result table: head, one row per match, foot.  A row is rowleft, the
// record with rowseparator inserted after its name field, rowright.
extern const char tablehead[];
extern const char rowleft[];
extern const char rowseparator[];
extern const char rowright[];
extern const char tablefoot[];

// Where rowseparator goes: after the 25-character name field.
constexpr int rowseparatorpos = 25;

// The lengths of the row's texts, which are written for every match, so
// that a row is written without counting them.
constexpr int rowleftlength = 1;
constexpr int rowseparatorlength = 3;
constexpr int rowrightlength = 2;

// Length of a NUL-terminated text.
int textlength(const char* s);

// Returns the first `pos` characters of `oldstring`, then `instring`, then the
// rest of `oldstring`: at most 80 characters, one screen line; anything past
// that is cut.  `pos` must lie between 0 and the length of `oldstring`.  The
// result lives in a buffer of its own that the next call overwrites.
const char* inschar(const char* instring, const char* oldstring, int pos);

#endif  // CONSOLE_TEXTS_H_
