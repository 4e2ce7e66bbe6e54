// An edition's listing: the records of one exchange in ticker order, and the
// exchange's word that the banner names.
//
// Each edition source, listings/WORD.cc, defines one listing named
// edition_WORD; the build makes a program of every such source.  The word is
// four letters or digits, so the prefix keeps the name a valid identifier.

#ifndef LISTINGS_LISTING_H_
#define LISTINGS_LISTING_H_

struct listing {
  const char* exchange;           // four characters, shown in the banner
  const char* const* namentick;   // the records, ascending by ticker field
  int count;                      // the number of records
};

// The two editions the program was first made for; the tests know their
// figures.
extern const listing edition_KOLT;
extern const listing edition_BRUV;

#endif  // LISTINGS_LISTING_H_
