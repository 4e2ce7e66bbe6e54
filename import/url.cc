#include "import/url.h"

#include <algorithm>
#include <string_view>

namespace import {

namespace {

// Where the authority of the URL begins, and the '@' that ends its user
// name and password, or npos.
size_t userinfoend(const std::string& url, size_t* start) {
  size_t scheme = url.find("://");
  *start = scheme == std::string::npos ? 0 : scheme + 3;
  size_t end = url.find_first_of("/?#", *start);
  size_t at = url.rfind('@', end == std::string::npos ? std::string::npos : end);
  return at != std::string::npos && at >= *start ? at : std::string::npos;
}

}  // namespace

bool hasuserinfo(const std::string& url) {
  size_t start;
  return userinfoend(url, &start) != std::string::npos;
}

std::string shownurl(const std::string& url) {
  std::string s = url.substr(0, url.find('#'));
  size_t start, at = userinfoend(s, &start);
  if (at != std::string::npos) s.erase(start, at + 1 - start);
  size_t q = s.find('?');
  if (q == std::string::npos) return s;
  std::string shown = s.substr(0, q + 1), query = s.substr(q + 1);
  for (size_t i = 0; i <= query.size();) {
    size_t end = std::min(query.find('&', i), query.size());
    std::string_view param = std::string_view(query).substr(i, end - i);
    size_t eq = param.find('=');
    if (i > 0) shown += '&';
    // A parameter without a name may be the key itself.
    if (!param.empty())
      shown += eq == std::string::npos ? "..." : std::string(param.substr(0, eq)) + "=...";
    i = end + 1;
  }
  return shown;
}

}  // namespace import
