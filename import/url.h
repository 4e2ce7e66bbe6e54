// A URL as it may be printed and recorded, for listing-fetch, which
// downloads it, and listing-import, which writes it into the edition.

#ifndef IMPORT_URL_H_
#define IMPORT_URL_H_

#include <string>

namespace import {

// Whether the URL's authority holds a user name or password ("user:pw@").
bool hasuserinfo(const std::string& url);

// The URL as it may be printed and recorded: no user name or password, no
// fragment, and each query value replaced by "..." (?token=...), since a
// query often carries a key.
std::string shownurl(const std::string& url);

}  // namespace import

#endif  // IMPORT_URL_H_
