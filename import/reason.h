// Why a row of a listing file is not listed, and how the summary, the
// skipped list and the review say it.

#ifndef IMPORT_REASON_H_
#define IMPORT_REASON_H_

#include <stdexcept>

namespace import {

// The order is the summary's: first the kinds of security that are not
// listed unless asked for, then the rows that cannot make a record.
enum class reason {
  preferred, warrant, unit, right, note, othersecurity,
  whenissued, mutualfund,
  longclass, longticker, symbol, noticker,
  testissue, repeated, exchange, noname, nolatin,
};

struct reasontext {
  reason why;
  const char* one;   // "warrant": a row's, and "1 warrant"
  const char* many;  // "41 warrants"
};

// Every reason's text, in the summary's order.
inline constexpr reasontext reasons[] = {
    {reason::preferred, "preferred issue", "preferred issues"},
    {reason::warrant, "warrant", "warrants"},
    {reason::unit, "unit", "units"},
    {reason::right, "right", "rights"},
    {reason::note, "note or bond", "notes and bonds"},
    {reason::othersecurity, "another security of the company; the file does not say which",
     "other securities of their companies; the file does not say which"},
    {reason::whenissued, "when issued", "when issued"},
    {reason::mutualfund, "mutual or interval fund", "mutual and interval funds"},
    {reason::longclass, "class ticker longer than 5", "class tickers longer than 5"},
    {reason::longticker, "ticker longer than 5", "tickers longer than 5"},
    {reason::symbol, "other symbol", "other symbols"},
    {reason::noticker, "without a ticker", "without a ticker"},
    {reason::testissue, "test issue", "test issues"},
    {reason::repeated, "repeated ticker", "repeated tickers"},
    {reason::exchange, "of another exchange", "of other exchanges"},
    {reason::noname, "without a name", "without a name"},
    {reason::nolatin, "no name in Latin letters", "no name in Latin letters"},
};

inline const reasontext& textof(reason why) {
  for (const reasontext& t : reasons)
    if (t.why == why) return t;
  throw std::logic_error("a reason without its text");
}

}  // namespace import

#endif  // IMPORT_REASON_H_
