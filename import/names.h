// From the company name a file gives to a record's name field: what the
// name says of the security, and the company's part in the listing's style.

#ifndef IMPORT_NAMES_H_
#define IMPORT_NAMES_H_

#include <string>
#include <string_view>
#include <vector>

namespace import {

// What a row's security is, as its ticker or its name tells.  A share is
// common stock, a class of it, or a fund's share (an ETF's, a trust's).
enum class kind { share, preferred, warrant, unit, right, note };

// A name taken apart: the company's words, and what the words after them
// say of the security.
struct nameparts {
  std::vector<std::string> company;  // upper-case ASCII, without filing tags
  kind what = kind::share;
  char letter = 0;         // Class A, Series B: a share's class, a preferred's series
  bool series = false;     // the letter is a series' (of a preferred issue, a fund), no class
  std::vector<std::string> detail;  // the description after the issuer's name
  bool nonvoting = false;  // Non-Voting shares
  bool blank = true;       // the file gave no name at all
};

// Reads a name as the exchanges' and the regulator's files spell it:
// transliterated to ASCII, upper case, other characters dropped or made a
// blank, blanks folded; the regulator's filing tags (/DE/, /NEW, \DE\) and
// a leading, trailing or bracketed THE dropped, the legal forms written
// short (CORP, INC, CO, LTD) and without full stop, and the words that say
// which security the row is (Common Stock, Class A, 6.00% Notes due 2031,
// Warrants ...) taken off the company's part.
nameparts parsename(std::string_view utf8);

// The name field of a record: the company's words with the note after them
// ("  -CL A", "  PFD A", "" for none) in 25 characters.  Where they do not
// fit, the common words are abbreviated as the listings abbreviate them,
// from the last word towards the first and only until they fit; what still
// does not fit is cut, but a legal form is never cut to a shorter word:
// it goes whole.
std::string fitname(std::vector<std::string> company, const std::string& note);

// The words of a description that say more than the security: LIBERTY
// SIRIUSXM of Series A Liberty SiriusXM Common Stock.
std::vector<std::string> ownwords(const std::vector<std::string>& description);

// The short form the listings write for a word where a name would not fit
// (INTERNATIONAL: INTL), or the word itself.
std::string shortword(const std::string& w);

// The record's name of a share: parsename and fitname with the -CL note of
// its class, from the name or else from the ticker's class letter.
std::string recordname(std::string_view utf8, char classfromticker);

// The name transliterated to ASCII: every script to Latin letters (ICU's
// Any-Latin), then those without their marks (Latin-ASCII: ß as ss, Æ as
// AE, ’ as '); trade marks dropped.
std::string toascii(std::string_view utf8);

}  // namespace import

#endif  // IMPORT_NAMES_H_
