// What security a row is, told from its ticker by the symbol conventions
// of every source and from its name, and the ticker and name a record
// writes for it.

#ifndef IMPORT_SECURITIES_H_
#define IMPORT_SECURITIES_H_

#include <string>
#include <string_view>
#include <vector>

#include "import/names.h"

namespace import {

// Why a ticker cannot be a record's.
enum class tickerfault { none, empty, toolong, badcharacter };
const char* tickerfaulttext(tickerfault f);

// A ticker taken apart by the conventions of the files:
//   class       BRK.B BRK-B BRK/B BRK B         (every source)
//   preferred   BAC-PB ETI-P T.PA BAC.PR.K      (the regulator, dotted forms)
//               BAC$K BAC$ (symbol directories) BACpK (CQS)
//   warrant     NE-WT GIG.WS GIG.W GIG+ GIG+A
//   unit        GIG-UN GIG.U GIG=
//   right       XYZ-RT XYZ.R XYZ^ XYZr (CQS)
// Letters after the separator that no convention names (AB.CD) are kept.
struct symbol {
  std::string root;   // BAC of BAC$K, upper case
  kind what = kind::share;
  bool marked = false;  // a convention says the kind (a class says nothing)
  char letter = 0;      // the class of BRK.B, the series of BAC$K
  std::string rest;     // ".CD" of AB.CD
  bool bad = false;     // not a company's symbol: ^GSPC, DB1, BRK..B, XYZ#
  bool whenissued = false;  // FTV-WI, LDOS.V, XYZw: of a security not yet issued
};
symbol readticker(std::string_view given);

// What a name says of its security, read from the whole name: a kind's
// word counts wherever it stands (PPlus Tr GSC-2 Tr Ctf, Capital Corp I -
// Warrant.), the surest sign first.  `words` are the name's words that
// said it, as given ("ETN", "American Depositary Shares").
struct namekind {
  kind what = kind::share;
  bool said = false;       // a word said the kind (a share's too: ADS, Common Units)
  std::string words;
  bool whenissued = false;  // Common Stock When Issued
  bool vehicle = false;  // of a trust that holds another's securities: CorTS, Cap Tr V Tr Pfd
};
namekind kindofname(std::string_view name);

// A row read for a record: its kind, decided by the ticker's mark, else
// by the name, and what a later rule of the file's other rows needs; the
// name field is fitted once the kind is final (fit).
struct security {
  kind what = kind::share;
  bool byticker = false;  // the ticker's convention told the kind
  bool byname = false;    // the name's words told it (kindwords)
  std::string kindwords;  // as namekind::words
  std::string mark;       // the ticker's mark as given: "-WT" of NE-WT, ".V"
  bool isclass = false;   // a share class with a letter from the ticker
  std::string ticker;     // as a record writes it (see below), or the given one
  tickerfault fault = tickerfault::none;
  std::string name;       // the name field, with its note; "" if nothing is left
  bool blankname = true;  // the file gave no name
  bool whenissued = false;
  bool whenbyname = false;  // the name said it, not the ticker
  std::vector<std::string> company, detail;  // the name's words (see nameparts)
  std::string note;       // of the name field: "  -CL A"
  char letter = 0;        // of the note: the class, the series
  char nameletter = 0;    // the class or series letter the name gives
  bool series = false;    // the name's letter is a series', no class
  bool nonvoting = false;
  bool vehicle = false;   // as namekind::vehicle
};

// The record's ticker is the root and a full stop with the class (BRK.B);
// the other kinds write their mark after the full stop, whatever the
// source's convention: preferred P and the series (T-PA, T$A, TpA: T.PA),
// warrant W (NE-WT: NE.W), unit U (GIG-UN: GIG.U), right R.  The ticker is
// made for the kind the row's own ticker and name tell; a kind a later rule
// gives keeps it.  The note of the name field says the kind: "  -CL A" for
// a class, "  PFD A", "  WT", "  UN", "  RT", "  NT" for a note or bond.
// `filingtags`: the name is the regulator's, with its filing tags (parsename).
security readsecurity(std::string_view ticker, std::string_view name, bool filingtags = false);

// The kind a later rule decides, with its class or series letter.
void setkind(security& s, kind what, char letter);

// The note and the name field for the security's final kind.
void fit(security& s);

// readsecurity and fit: a row on its own.
security securityof(std::string_view ticker, std::string_view name, bool filingtags = false);

// How the review names a kind: "a warrant", "class A", "the company's stock".
std::string kindphrase(kind what, char letter);

// The note of a kind for the name field.
std::string kindnote(kind what, char letter);

}  // namespace import

#endif  // IMPORT_SECURITIES_H_
