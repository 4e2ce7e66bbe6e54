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
  char letter = 0;         // Class A, Series B: a share's class, a preferred's series
  bool series = false;     // the letter is a series' (of a preferred issue, a fund), no class
  std::vector<std::string> detail;  // the description after the issuer's name
  bool nonvoting = false;  // Non-Voting shares
  bool blank = true;       // the file gave no name at all
};

// Reads a name as the exchanges' and the regulator's files spell it:
// transliterated to ASCII, upper case, other characters dropped or made a
// blank, blanks folded; with `filingtags`, as the regulator's file has
// them, its filing tags (/DE/, /NEW, \DE\) dropped (elsewhere a slash is
// the name's own: LONG/SHORT, P/E); a leading, trailing or bracketed THE
// dropped, the legal forms written
// short (CORP, INC, CO, LTD) and without full stop, and the words that say
// which security the row is (Common Stock, Class A, 6.00% Notes due 2031,
// Warrants ...) taken off the company's part.
nameparts parsename(std::string_view utf8, bool filingtags = false);

// The name field of a record: the company's words with the note after them
// ("  -CL A", "  PFD A", "" for none) in 25 characters.  Where they do not
// fit, the common words are abbreviated as the listings abbreviate them,
// from the last word towards the first and only until they fit; what still
// does not fit is cut after a whole word, never after a joining word or the
// first word of a place (OF, NEW); a legal form is never cut to a shorter
// word: it goes whole.  Where the cut would take a word of the company's
// own while the name without its legal form and generic words fits, those
// go instead; where that does not fit either, the company's last word that
// does not fit whole is cut to fill the room, keeping at least leastcut
// letters (INTERACTIVE BROKER  -CL A).
std::string fitname(std::vector<std::string> company, const std::string& note);

// The words of a description that say more than the security: LIBERTY
// SIRIUSXM of Series A Liberty SiriusXM Common Stock.
std::vector<std::string> ownwords(const std::vector<std::string>& description);

// The short form the listings write for a word where a name would not fit
// (INTERNATIONAL: INTL), or the word itself.
std::string shortword(const std::string& w);

// Whether the word joins the words around it (OF, THE, AND, DE): a name
// cut after one is left hanging, so a cut name never ends in one.
bool isjoiningword(std::string_view w);

// Words that say what kind of company or fund it is rather than which
// (GROUP, HOLDINGS, TRUST, FUND): where a name does not fit they go before
// the company's own words.
bool isgenericword(std::string_view w);

// The first word of a place's name (NEW of NEW YORK, SAN, HONG): it makes
// no sense without the next, so a name never ends on it where it was cut.
bool isplacefirst(std::string_view w);

// Whether the word is a legal form as the listings write it (CORP, INC,
// LTD, SA, AG, SAB DE CV), and where the legal form at the end of a
// company's words begins (their size where there is none): a legal form
// is the name's last words, never its first.
bool islegalformword(const std::string& w);
size_t legalformstart(const std::vector<std::string>& company);

// The fewest letters a word cut to fill the room keeps (INTERACTIVE BROKER
// of ... Brokers Group): fewer would read as another word or a short form
// (INC of INCOME, CORP of CORPORATE, BANK of BANKSHARES).
constexpr size_t leastcut = 5;

// The length of the words joined by blanks, each in its short form.
size_t shortestlength(const std::vector<std::string>& words);

// The record's name of a share: parsename and fitname with the -CL note of
// its class, from the name or else from the ticker's class letter.
std::string recordname(std::string_view utf8, char classfromticker, bool filingtags = false);

// MinGW's <ctype.h> has toascii as a macro, which would rename this one.
#ifdef toascii
#undef toascii
#endif

// The name transliterated to ASCII: every script to Latin letters (ICU's
// Any-Latin), then those without their marks (Latin-ASCII: ß as ss, Æ as
// AE, ’ as '); trade marks dropped.
std::string toascii(std::string_view utf8);

}  // namespace import

#endif  // IMPORT_NAMES_H_
