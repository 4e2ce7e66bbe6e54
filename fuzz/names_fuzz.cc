// libFuzzer target: any bytes as a company name, made a record's name field
// with no note and with a class note, as a symbol directory's name and as
// the regulator's.  The field must be at most 25 characters, of the
// record's characters, and checked against the input itself, not the
// parser's words: each word of the name is one of the input's words, whole
// (as the listings write it: without full stops, a legal form in its short
// spelling, S A as SA) or in its short form, in the input's order; a legal
// form only where the input wrote one; where words were cut off, never
// ending in a joining word (BANK OF) or a place's first word (NEW).  Only a
// first word that alone passes the room may be cut, and a last word only to
// fill the room, keeping at least leastcut letters of the input's word it
// cuts (INTERACTIVE BROKER).  A break is a finding.

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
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

// One of the input's words, upper-case ASCII: what it is, the letters
// and digits from its start to the next blank (a legal form run into the
// next word: IncCommon, Co.Common), and whether it stands in brackets,
// which a name may leave out.
struct inputword {
  std::string text;
  std::string glued;
  bool bracketed = false;
};

// The input's words, split at every character that is neither a letter
// nor a digit (INC/DE, S.A., LONG/SHORT in pieces) but the marks a name
// leaves out where they stand (YAHOO!, E*TRADE), and a percent sign.
std::vector<inputword> inputwords(std::string_view text) {
  std::string upper = import::toascii(text);
  std::vector<inputword> w(1);
  size_t token = 0;  // the first word of the blank-delimited token
  int depth = 0;
  for (char c : upper) {
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (c == '(') depth++;
    if (isalnum(c)) {
      if (w.back().text.empty()) w.back().bracketed = depth > 0;
      w.back().text += c;
      for (size_t i = token; i < w.size(); i++) w[i].glued += c;
      continue;
    }
    if (c == ')' && depth > 0) depth--;
    if (std::string_view("!*?^~`\"%").find(c) != std::string_view::npos) continue;
    if (!w.back().text.empty()) w.emplace_back();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') token = w.size() - 1;
  }
  if (w.back().text.empty()) w.pop_back();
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
size_t find(const std::vector<inputword>& in, size_t at, const std::string& w, bool form) {
  std::string b = bare(w);
  if (b.empty()) return at;  // & and - stand for themselves
  for (size_t i = at; i < in.size(); i++) {
    const std::string& x = in[i].text;
    if (x == b) return i + 1;
    for (const auto& s : spellings)
      if (x == s.given && b == s.written) return i + 1;
    if (!form && bare(import::shortword(x)) == b) return i + 1;
    // LIMITED PARTNERSHIP as LP; words the record joins: S A as SA, U.S.,
    // AT&T, 4.5% as 4.5, over words in brackets the name leaves out.
    if (b == "LP" && i + 1 < in.size() && x == "LIMITED" && in[i + 1].text == "PARTNERSHIP")
      return i + 2;
    std::string joined;
    for (size_t j = i; j < in.size() && joined.size() < b.size(); j++) {
      if (j > i && in[j].bracketed && !in[i].bracketed) continue;
      if ((joined += in[j].text) == b) return j + 1;
    }
    // A form run into the next word: IncCommon.
    if (import::islegalformword(b) && in[i].glued.size() > b.size() + 3 &&
        in[i].glued.compare(0, b.size(), b) == 0)
      return i + 1;
  }
  return std::string::npos;
}

// Where the name's last word, cut to fill the room, is found among the
// input's words from `at` on: whole words of the input joined as the
// record joins them (NASDAQ-100-), then the start of one more, at least
// leastcut of its letters and not all of them; or npos.
size_t findcut(const std::vector<inputword>& in, size_t at, const std::string& w) {
  std::string b = bare(w);
  for (size_t i = at; i < in.size(); i++) {
    size_t done = 0;
    for (size_t j = i; j < in.size() && done < b.size(); j++) {
      const std::string& x = in[j].text;
      size_t part = b.size() - done;
      if (part < x.size() && part >= import::leastcut && x.compare(0, part, b, done, part) == 0)
        return j + 1;
      if (b.compare(done, x.size(), x) != 0) break;
      done += x.size();
    }
  }
  return std::string::npos;
}

// What a finding is about, printed before it aborts, so that the fuzzer's
// log says which rule broke and on what.
struct {
  const std::vector<inputword>* in;
  const std::string* field;
} shown;

void require(bool ok, const char* what) {
  if (ok) return;
  fprintf(stderr, "names_fuzz: %s\n  input words:", what);
  for (const inputword& w : *shown.in)
    fprintf(stderr, w.bracketed ? " (%s)" : " [%s]", w.text.c_str());
  fprintf(stderr, "\n  field: [%s]\n", shown.field->c_str());
  abort();
}

void check(std::string_view text, bool filingtags) {
  import::nameparts p = import::parsename(text, filingtags);
  std::vector<inputword> in = inputwords(text);
  for (const std::string note : {"", "  -CL A"}) {
    std::string field = import::fitname(p.company, note);
    shown = {&in, &field};
    require(field.size() <= record::namewidth, "the field is too long");
    for (char c : field) require(record::isallowed(c), "a character no record has");
    if (field.empty()) continue;
    require(field.size() >= note.size() &&
                field.compare(field.size() - note.size(), note.size(), note) == 0,
            "the note is not at the end");
    std::string name = field.substr(0, field.size() - note.size());
    require(!name.empty() && name.front() != ' ' && name.back() != ' ',
            "an empty name or spaces at its ends");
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
        require(w.size() == room, "a lone first word cut short of the room");
        std::string all;
        for (const inputword& x : in) all += x.text;
        require(all.find(bare(w)) != std::string::npos, "a lone first word not in the input");
        continue;
      }
      if (next == std::string::npos && k > 0 && k + 1 == words.size() &&
          name.size() == record::namewidth - note.size())
        next = findcut(in, at, w);
      require(next != std::string::npos, "a word not in the input, or out of its order");
      at = next;
    }
    // A name cut short of the company's last words never ends hanging.
    std::string last = p.company.back().substr(p.company.back().rfind(' ') + 1);
    if (words.size() > 1 && import::shortword(last) != words.back() && last != words.back()) {
      require(!import::isjoiningword(words.back()), "a cut name ends on a joining word");
      require(!import::isplacefirst(words.back()), "a cut name ends on a place's first word");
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
