// An edition's listing: the records of one exchange in ticker order, and the
// exchange's word that the banner names.  Each edition source defines one.

#ifndef LISTINGS_LISTING_H_
#define LISTINGS_LISTING_H_

struct listing {
  const char* exchange;           // four letters, shown in the banner
  const char* const* namentick;   // the records, ascending by ticker field
  int count;                      // the number of records
};

extern const listing KOLT;
extern const listing BRUV;

#endif  // LISTINGS_LISTING_H_
