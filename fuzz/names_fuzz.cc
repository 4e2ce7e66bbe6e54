// libFuzzer target: any bytes as a company name, made a record's name field
// with no note and with a class note.  The field must be at most 25
// characters, of the record's characters, and made only of the name's own
// words in their order, each whole or in its short form: never a word cut
// short (INCOME as INC) nor a legal form the name did not give, and,
// where words were cut off, never ending in a joining word (BANK OF).  Only
// a first word longer than the room may be cut.  A break is a finding.

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "import/names.h"
#include "listings/record.h"

namespace {

// Whether `name` is the first tokens of the company, each whole or short.
bool ofwholewords(const std::string& name, const std::vector<std::string>& company) {
  size_t at = 0;
  for (size_t j = 0; j < company.size() && at < name.size(); j++) {
    bool matched = false;
    for (const std::string& form : {company[j], import::shortword(company[j])}) {
      if (name.compare(at, form.size(), form) == 0 &&
          (at + form.size() == name.size() || name[at + form.size()] == ' ')) {
        at += form.size() + (at + form.size() < name.size() ? 1 : 0);
        matched = true;
        break;
      }
    }
    if (!matched) return j == 0 && company[0].compare(0, name.size(), name) == 0;
  }
  return at == name.size();
}

std::string joined(const std::vector<std::string>& w) {
  std::string s;
  for (const std::string& x : w) s += (s.empty() ? "" : " ") + x;
  return s;
}

size_t words(const std::string& s) {
  return s.empty() ? 0 : 1 + std::count(s.begin(), s.end(), ' ');
}

void require(bool ok) {
  if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  import::nameparts p = import::parsename(text);
  for (const std::string note : {"", "  -CL A"}) {
    std::string field = import::fitname(p.company, note);
    require(field.size() <= record::namewidth);
    for (char c : field) require(record::isallowed(c));
    if (field.empty()) continue;
    require(field.size() >= note.size() &&
            field.compare(field.size() - note.size(), note.size(), note) == 0);
    std::string name = field.substr(0, field.size() - note.size());
    require(!name.empty() && name.front() != ' ' && name.back() != ' ');
    require(ofwholewords(name, p.company));
    size_t last = name.rfind(' ');
    if (last != std::string::npos && words(name) < words(joined(p.company)))
      require(!import::isjoiningword(std::string_view(name).substr(last + 1)));
  }
  return 0;
}
