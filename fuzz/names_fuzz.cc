// libFuzzer target: any bytes as a company name, made a record's name field
// with no note and with a class note, as a symbol directory's name and as
// the regulator's.  The field must be at most 25 characters, of the
// record's characters, and checked against the input itself, not the
// parser's words: each word of the name is one of the input's words, whole
// (as the listings write it: without full stops, a legal form in its short
// spelling, S A as SA) or in its short form, in the input's order; a legal
// form only where the input wrote one; where words were cut off, never
// ending in a joining word (BANK OF) or a place's first word (NEW).  Only a
// first word that alone passes the room may be cut.  A break is a finding.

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

bool isalnum(char c) { return record::isletter(c) || record::isdigit(c); }

// The letters and digits of a word: what is compared of it.
std::string bare(std::string_view w) {
  std::string s;
  for (char c : w)
    if (isalnum(c)) s += c;
  return s;
}

// The input's words, upper-case ASCII, split at every character that is
// neither a letter nor a digit (INC/DE, S.A., LONG/SHORT in pieces) but the
// marks a name leaves out where they stand (YAHOO!, E*TRADE), and a percent sign.
std::vector<std::string> inputwords(std::string_view text) {
  std::string upper = import::toascii(text);
  std::vector<std::string> w(1);
  for (char c : upper) {
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (isalnum(c)) w.back() += c;
    else if (std::string_view("!*?^~`\"%").find(c) != std::string_view::npos) continue;
    else if (!w.back().empty()) w.emplace_back();
  }
  if (w.back().empty()) w.pop_back();
  return w;
}

// The legal forms' long spellings and the short ones the listings write.
const struct {
  const char* given;
  const char* written;
} spellings[] = {
    {"CORPORATION", "CORP"}, {"INCORPORATED", "INC"}, {"COMPANY", "CO"},
    {"LIMITED", "LTD"},      {"AKTIENGESELLSCHAFT", "AG"},
};

// Where word `w` of the name is found among the input's words from `at` on,
// as the words it came from end, or npos.  `form`: it must be a legal form
// the input wrote, not a short form of another word.
size_t find(const std::vector<std::string>& in, size_t at, const std::string& w, bool form) {
  std::string b = bare(w);
  if (b.empty()) return at;  // & and - stand for themselves
  for (size_t i = at; i < in.size(); i++) {
    if (in[i] == b) return i + 1;
    for (const auto& s : spellings)
      if (in[i] == s.given && b == s.written) return i + 1;
    if (!form && bare(import::shortword(in[i])) == b) return i + 1;
    // LIMITED PARTNERSHIP as LP; words the record joins: S A as SA, U.S.,
    // AT&T, 4.5% as 4.5; a form run into the next word (IncCommon).
    if (b == "LP" && i + 1 < in.size() && in[i] == "LIMITED" && in[i + 1] == "PARTNERSHIP")
      return i + 2;
    std::string joined;
    for (size_t j = i; j < in.size() && joined.size() < b.size(); j++)
      if ((joined += in[j]) == b) return j + 1;
    if (import::islegalformword(b) && in[i].size() > b.size() + 3 &&
        in[i].compare(0, b.size(), b) == 0)
      return i + 1;
  }
  return std::string::npos;
}

void require(bool ok) {
  if (!ok) abort();
}

void check(std::string_view text, bool filingtags) {
  import::nameparts p = import::parsename(text, filingtags);
  std::vector<std::string> in = inputwords(text);
  for (const std::string note : {"", "  -CL A"}) {
    std::string field = import::fitname(p.company, note);
    require(field.size() <= record::namewidth);
    for (char c : field) require(record::isallowed(c));
    if (field.empty()) continue;
    require(field.size() >= note.size() &&
            field.compare(field.size() - note.size(), note.size(), note) == 0);
    std::string name = field.substr(0, field.size() - note.size());
    require(!name.empty() && name.front() != ' ' && name.back() != ' ');
    std::vector<std::string> words;
    for (size_t i = 0; i <= name.size();) {
      size_t end = std::min(name.find(' ', i), name.size());
      words.push_back(name.substr(i, end - i));
      i = end + 1;
    }
    size_t at = 0;
    for (size_t k = 0; k < words.size(); k++) {
      const std::string& w = words[k];
      size_t next = find(in, at, w, import::islegalformword(w));
      if (next == std::string::npos && k == 0 && words.size() == 1) {
        // A first word longer than the room, cut to fill it.
        size_t room = record::namewidth - note.size();
        require(w.size() == room);
        std::string all;
        for (const std::string& x : in) all += x;
        require(all.find(bare(w)) != std::string::npos);
        continue;
      }
      require(next != std::string::npos);
      at = next;
    }
    // A name cut short of the company's last words never ends hanging.
    std::string last = p.company.back().substr(p.company.back().rfind(' ') + 1);
    if (words.size() > 1 && import::shortword(last) != words.back() && last != words.back()) {
      require(!import::isjoiningword(words.back()));
      require(!import::isplacefirst(words.back()));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  check(text, false);
  check(text, true);
  return 0;
}
