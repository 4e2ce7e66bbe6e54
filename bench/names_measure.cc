// How well the name rules do on whole listing files, which the tree cannot
// hold (the real public files are not ours to copy in): each file given on
// the command line is imported as listing-import reads it, and for each the
// figures of what the rules are to avoid are printed.
//
//   names_measure [--list] FILE...
//
//   records    the records made
//   alike      records whose name field reads as another record's though
//              the file names the two apart (their company's words and the
//              words of their description that say more than the security
//              differ), with their share of the records
//   by own words  those of them told from another by more than a legal
//              form or generic word (Evergreen Therapeutics Corporation and
//              ... Inc. differ by their forms alone)
//   borrowed   records named apart from others that read as another
//              company's record left as the plain rule made it
//   unordered  records whose words are not the file's words in the file's
//              order (each whole, in its short form, or the last one cut
//              to fill the room)
//
// With --list, the records behind each figure but the first follow.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "import/edition.h"
#include "import/names.h"
#include "listings/record.h"

namespace {

std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> w;
  std::istringstream in(s);
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

// The words the file gives a row's record, as the rules read them: the
// company's, then those of the description that say more than the security.
std::vector<std::string> filewords(const std::string& name, bool filingtags) {
  import::nameparts p = import::parsename(name, filingtags);
  std::vector<std::string> w = p.company;
  for (const std::string& d : import::ownwords(p.detail))
    if (std::find(w.begin(), w.end(), d) == w.end()) w.push_back(d);
  return w;
}

bool allletters(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return record::isletter(c); });
}

// Whether each word of the record's name is one of the file's words, whole,
// without its full stop or in its short form, in the file's order; the last
// may be a word cut to fill the room, and a lone first word one cut to it.
bool inorder(const std::string& recordname, const std::vector<std::string>& file) {
  size_t notes = recordname.find("  ");
  std::string name = recordname.substr(0, notes);
  size_t room = record::namewidth - (notes == std::string::npos ? 0 : recordname.size() - notes);
  std::vector<std::string> words = split(name);
  size_t at = 0;
  for (size_t k = 0; k < words.size(); k++) {
    const std::string& w = words[k];
    bool last = k + 1 == words.size();
    bool fills = last && name.size() == room;
    auto same = [&](const std::string& x) {
      if (w == x || w == import::shortword(x) || w + "." == x) return true;
      // Words joined by a slash, cut at it (INDUSTRIALS of INDUSTRIALS/PRODUCER).
      if (x.size() > w.size() + 1 && x.compare(0, w.size() + 1, w + "/") == 0 &&
          w.size() >= import::leastcut)
        return true;
      bool cut = x.size() > w.size() && x.compare(0, w.size(), w) == 0 && allletters(w) &&
                 record::isletter(x[w.size()]);
      return cut && fills && (w.size() >= import::leastcut || words.size() == 1);
    };
    while (at < file.size() && !same(file[at])) at++;
    if (at++ == file.size()) return false;
  }
  return true;
}

struct figures {
  size_t records = 0;
  std::vector<std::string> alike, ownalike, borrowed, unordered;
};

figures measure(const std::string& text, const std::string& file) {
  import::readoptions o;
  o.file = file;
  import::edition e = import::importlisting(text, o);
  // The regulator's JSON writes its filing tags; the directories do not.
  size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  bool filingtags = first != std::string::npos && (text[first] == '{' || text[first] == '[');
  figures f;
  struct made {
    const import::reviewrow* row;
    std::string key;  // the words the file gives it
    std::string own;  // those words but the legal form and generic words
    bool apart;       // named apart from others by its own words
  };
  std::map<std::string, std::vector<made>> byname;
  for (const import::reviewrow& r : e.review) {
    if (r.recordname.empty() || r.recordticker.empty()) continue;
    f.records++;
    std::vector<std::string> w = filewords(r.name, filingtags);
    std::string key, own;
    for (const std::string& x : w) {
      key += x + " ";
      if (!import::islegalformword(x) && !import::isgenericword(x)) own += x + " ";
    }
    // Named otherwise than the plain rule names it: told apart, or by the
    // words its fund family shares.
    bool apart = r.namerule.rfind("Told apart", 0) == 0 || r.namerule.rfind("Words its fund", 0) == 0;
    byname[r.recordname].push_back({&r, key, own, apart});
    if (!inorder(r.recordname, w)) f.unordered.push_back(r.ticker + "\t" + r.name + "\t" + r.recordname);
  }
  for (const auto& [name, group] : byname)
    for (const made& m : group) {
      bool alike = false, ownalike = false, borrowed = false;
      for (const made& other : group) {
        if (other.key == m.key) continue;
        alike = true;
        ownalike = ownalike || other.own != m.own;
        borrowed = borrowed || (m.apart && !other.apart);
      }
      std::string line = m.row->ticker + "\t" + m.row->name + "\t" + name;
      if (alike) f.alike.push_back(line);
      if (ownalike) f.ownalike.push_back(line);
      if (borrowed) f.borrowed.push_back(line);
    }
  return f;
}

std::string percent(size_t n, size_t of) {
  char s[32];
  snprintf(s, sizeof s, "%.1f%%", of ? 100.0 * n / of : 0.0);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  bool list = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a == "--list") list = true;
    else files.push_back(a);
  }
  if (files.empty()) {
    std::cerr << "usage: names_measure [--list] FILE...\n";
    return 2;
  }
  int status = 0;
  int width = 4;
  for (const std::string& file : files) width = std::max(width, static_cast<int>(file.size()));
  printf("%-*s %8s %13s %13s %9s %10s\n", width, "file", "records", "alike", "by own words",
         "borrowed", "unordered");
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      std::cerr << "names_measure: cannot read " << file << "\n";
      status = 1;
      continue;
    }
    try {
      figures f = measure(text.str(), file);
      auto share = [&](const std::vector<std::string>& v) {
        return std::to_string(v.size()) + " " + percent(v.size(), f.records);
      };
      printf("%-*s %8zu %13s %13s %9zu %10zu\n", width, file.c_str(), f.records,
             share(f.alike).c_str(), share(f.ownalike).c_str(), f.borrowed.size(),
             f.unordered.size());
      if (list) {
        for (const auto& [what, lines] : {std::make_pair("alike", &f.alike),
                                          std::make_pair("by own words", &f.ownalike),
                                          std::make_pair("borrowed", &f.borrowed),
                                          std::make_pair("unordered", &f.unordered)})
          for (const std::string& l : *lines) printf("  %s\t%s\n", what, l.c_str());
      }
    } catch (const std::exception& x) {
      std::cerr << "names_measure: " << x.what() << "\n";
      status = 1;
    }
  }
  return status;
}
