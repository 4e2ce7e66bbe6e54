/*
 * Holds the program's fixed texts as code page 437 bytes and puts the separator into a record for
 * each result row. The row pieces have their lengths checked at compile time, because writerow
 * passes those constants on without counting. inschar builds its result in one static buffer, so a
 * caller must use it before the next call.
 */
#include "console/texts.h"

// Code page 437 box drawing, double lines.
#define V "\xBA"    // vertical
#define H1 "\xCD"   // horizontal
#define H2 H1 H1
#define H4 H2 H2
#define H6 H4 H2
#define H10 H4 H6
// 10 + 10 + 6 cells: the 25-character name field and the blank after it.
#define H26 H10 H10 H6

// V stays a literal of its own: in "\xBAAlthough" the A would be read as another hex digit.
const char bannerhead[] =
    "\xC9" H10 H10 H10 H10 H4 H4 H1 "\xAE" "Quillmarden" "\xAF" H10 H4 "\xBB\n"
    V "Although written in GNU C++ 12.2, this generic program should compile under " V "\n"
    V "any OS and any compiler. To find out the TICKER symbol or the name          " V "\n"
    V "of a company on the ";
const char bannertail[] =
    ", enter a fragment of the name (or ticker).         " V "\n"
    V "Hitting the space bar will advance you through all the choices that match.  " V "\n"
    V "Thus, a longer and more specific fragment of the name will return           " V "\n"
    V "results faster. Hit <ESC> if you want to return to a new search.            " V "\n"
    V "Send comments and suggestions to Quillmarden, via this project's issue list." V "\n"
    V "Oh yeah, and no guarantees are offered for the accuracy of the data.        " V "\n"
    "\xC8" H10 H10 H10 H10 H10 H10 H10 H6 "\xBC\n";

const char prompttext[] =
    "\n\nEnter a piece of the company name or ticker symbol\n"
    "   or <Enter> to exit program > ";

const char farewell[] = "\nGood bye.\n";

const char tablehead[] =
    "\xC9" H26 "\xCB" H6 "\xBB\n"
    V "     Company Name         " V " TICK " V "\n"
    "\xCC" H26 "\xCE" H6 "\xB9\n";
const char rowleft[] = V;
const char rowseparator[] = " " V " ";
const char rowright[] = V "\n";
const char tablefoot[] = "\xC8" H26 "\xCA" H6 "\xBC\n";
// sizeof counts the closing NUL, hence the - 1.
static_assert(sizeof rowleft - 1 == rowleftlength &&
                  sizeof rowseparator - 1 == rowseparatorlength &&
                  sizeof rowright - 1 == rowrightlength,
              "texts.h gives the row texts' lengths");

int textlength(const char* s) {
  int n = 0;
  while (s[n] != '\0') n++;
  return n;
}

// One pass over each text, with no count of its length first: the first
// `pos` characters of oldstring (fewer if it is shorter), instring, then
// the rest of oldstring.
const char* inschar(const char* instring, const char* oldstring, int pos) {
  static char accstring[80 + 1];
  const int cap = sizeof accstring - 1;
  int n = 0, i = 0;
  // A negative pos copies nothing here, and one past the end stops at the NUL.
  while (i < pos && oldstring[i] != '\0' && n < cap)
    accstring[n++] = oldstring[i++];
  for (int j = 0; instring[j] != '\0' && n < cap; j++)
    accstring[n++] = instring[j];
  // Goes on from where the first loop stopped. A 30-character record split at 25 gives 25 + 3 + 5
  // = 33 characters.
  while (oldstring[i] != '\0' && n < cap)
    accstring[n++] = oldstring[i++];
  // n is at most 80, the last index of the buffer.
  accstring[n] = '\0';
  return accstring;
}
