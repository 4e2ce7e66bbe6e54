#include "import/edition.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "import/companies.h"
#include "import/report.h"
#include "import/securities.h"
#include "import/text.h"
#include "listings/record.h"

namespace import {

namespace {

std::string recordof(const std::string& name, const std::string& ticker) {
  std::string r = name;
  r.resize(record::namewidth, ' ');
  r += ticker;
  r.resize(record::width, ' ');
  return r;
}

std::string trimmedright(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// A record made of a row: where it and the row's review are.
struct madefrom {
  size_t record, review, row;
};

// The words a record of the security may be named by, in the file's
// order: the company's, then those of the description that say more than
// the security (Liberty SiriusXM), where the company's do not have them.
std::vector<std::string> namewords(const security& s) {
  std::vector<std::string> w = s.company;
  for (const std::string& d : ownwords(s.detail))
    if (std::find(w.begin(), w.end(), d) == w.end()) w.push_back(d);
  return w;
}

std::string joinedwords(const std::vector<std::string>& w) {
  std::string s;
  for (const std::string& x : w) {
    if (!s.empty()) s += ' ';
    s += x;
  }
  return s;
}

bool hasword(const std::vector<std::string>& w, const std::string& x) {
  return std::find(w.begin(), w.end(), x) != w.end();
}

// A group of records that read alike, as apartname weighs a word by it.
struct alikegroup {
  std::vector<const std::vector<std::string>*> words;  // each record's (namewords)
  std::unordered_map<std::string_view, size_t> held;   // how many of them have a word
  std::vector<std::string> plainwords;                 // of the name they share
};

// A word of a record's name, or the two of a place (NEW YORK), weighed by
// how well it tells the record from its group.
struct unit {
  size_t first, last;
  int rank;        // 0 tells it apart, 1 shared, 2 legal form or generic
  size_t holders;  // how many of the group have its words
  size_t rarity;   // how many names of the first word have them
};

size_t holdersof(const std::vector<std::string>& w, const unit& u, const alikegroup& g) {
  if (u.first == u.last) {
    auto h = g.held.find(w[u.first]);
    return h == g.held.end() ? 0 : h->second;
  }
  size_t n = 0;
  for (const auto* r : g.words) n += hasword(*r, w[u.first]) && hasword(*r, w[u.last]);
  return n;
}

// The units of a name after its first word, in its order: a joining word
// is none (it stands only between two that stand), and the first word of a
// place goes with the next.
std::vector<unit> unitsof(const std::vector<std::string>& w, const alikegroup& g,
                          const std::unordered_map<std::string, size_t>& family) {
  size_t zone = legalformstart(w);
  std::vector<unit> units;
  for (size_t i = 1; i < w.size(); i++) {
    if (isjoiningword(w[i]) || w[i] == "&") continue;
    unit u{i, i, 1, 0, 0};
    if (isplacefirst(w[i]) && i + 1 < w.size()) u.last = ++i;
    u.holders = holdersof(w, u, g);
    auto f = family.find(w[0] + " " + w[u.first]);
    u.rarity = f == family.end() ? 0 : f->second;
    bool generic = true;
    for (size_t j = u.first; j <= u.last; j++)
      generic = generic && (j >= zone || islegalformword(w[j]) || isgenericword(w[j]));
    u.rank = generic ? 2 : u.holders < g.words.size() ? 0 : 1;
    units.push_back(u);
  }
  return units;
}

// The words kept, in the name's order, with a joining word that stands
// between two kept ones.
std::vector<std::string> keptwords(const std::vector<std::string>& w,
                                   const std::vector<bool>& kept) {
  std::vector<std::string> out;
  for (size_t i = 0; i < w.size(); i++) {
    bool joins = (isjoiningword(w[i]) || w[i] == "&") && i > 0 && i + 1 < w.size() &&
                 kept[i - 1] && kept[i + 1];
    if (kept[i] || joins) out.push_back(w[i]);
  }
  return out;
}

// The units of the words the group's name has (the family's own: FIRST TR,
// DIREXION DAILY), the rarest in the family first.
std::vector<unit> inplainname(const std::vector<unit>& units, const std::vector<std::string>& w,
                              const alikegroup& g) {
  std::vector<unit> in;
  for (const unit& u : units)
    if (u.rank == 1 || (u.rank == 2 && u.holders == g.words.size()))
      if (hasword(g.plainwords, w[u.first]) || hasword(g.plainwords, shortword(w[u.first])))
        in.push_back(u);
  std::stable_sort(in.begin(), in.end(),
                   [](const unit& a, const unit& b) { return a.rarity < b.rarity; });
  return in;
}

// The name of one record of a group that reads alike: its first word, then
// as many of its other words as fit: the one that best tells it from the
// group (the fewer of the group have it and the rarer among the file's
// names of that first word, the better), the words of the shared name, then
// the other words that tell it apart, those the group shares, the legal
// form and generic words last.  They stay in the file's order.
std::string apartname(const std::vector<std::string>& w, const alikegroup& g,
                      const std::unordered_map<std::string, size_t>& family,
                      const std::string& note) {
  std::vector<unit> units = unitsof(w, g, family);
  std::vector<unit> order = units;
  std::stable_sort(order.begin(), order.end(), [](const unit& a, const unit& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.holders != b.holders) return a.holders < b.holders;
    return a.rarity < b.rarity;
  });
  std::vector<bool> kept(w.size(), false);
  kept[0] = true;
  size_t room = record::namewidth - note.size();
  auto add = [&](const unit& u) {
    std::vector<bool> k = kept;
    for (size_t j = u.first; j <= u.last; j++) k[j] = true;
    if (shortestlength(keptwords(w, k)) > room) return false;
    kept = k;
    return true;
  };
  for (const unit& u : order)
    if (u.rank == 0 && add(u)) break;
  for (const unit& u : inplainname(units, w, g)) add(u);
  for (const unit& u : order) add(u);
  // Without a word of the company's own that the others lack it tells
  // nothing: a legal form or generic word alone would read as another
  // company (LIBERTY HLDGS INC of Liberty TripAdvisor Holdings, Inc.).
  bool told = false;
  for (const unit& u : units) told = told || (kept[u.first] && u.rank == 0);
  return told ? fitname(keptwords(w, kept), note) : "";
}

// The records made of rows that read alike (two or more by the name the
// plain rule made), and what telling them apart needs.
struct alikes {
  size_t n = 0;  // the records made of rows (madefrom)
  // The groups that read alike: the name they share (in the records) and
  // their records, in the rows' order.
  std::vector<std::pair<std::string_view, std::vector<size_t>>> groups;
  std::vector<size_t> ofrecord;  // each record's made row, or n for a record line's
  std::vector<std::vector<std::string>> words;  // namewords, of a record of a group
  std::vector<std::string> key;     // the words joined: equal where the file gives one name
  std::vector<std::string> fitted;  // the name told apart, or ""
};

// The groups are found by sorting the names, not by a map of every name:
// most records read like no other.
alikes groupalike(const std::vector<verdict>& v, const std::vector<madefrom>& made,
                  const edition& e) {
  alikes a;
  a.n = made.size();
  a.ofrecord.assign(e.records.size(), a.n);
  std::vector<std::pair<std::string_view, size_t>> named(a.n);
  for (size_t k = 0; k < a.n; k++) {
    a.ofrecord[made[k].record] = k;
    named[k] = {std::string_view(e.records[made[k].record]).substr(0, record::namewidth), k};
  }
  std::sort(named.begin(), named.end());
  for (size_t i = 0, j; i < a.n; i = j) {
    for (j = i + 1; j < a.n && named[j].first == named[i].first;) j++;
    if (j - i < 2) continue;
    std::vector<size_t> members;
    for (size_t m = i; m < j; m++) members.push_back(named[m].second);
    a.groups.emplace_back(named[i].first, std::move(members));
  }
  a.words.resize(a.n);
  a.key.resize(a.n);
  a.fitted.resize(a.n);
  for (const auto& [name, members] : a.groups)
    for (size_t k : members) {
      a.words[k] = namewords(v[made[k].row].s);
      a.key[k] = joinedwords(a.words[k]);
    }
  return a;
}

// Whether the file gives the records of a group one name.
bool onename(const alikes& a, const std::vector<size_t>& members) {
  return std::all_of(members.begin(), members.end(),
                     [&](size_t j) { return a.key[j] == a.key[members[0]]; });
}

// How rare a word is beside a first word: how many of the file's
// companies of that first word (any record's, alike or not) have it, by
// "FIRST WORD", for the words of the records that read alike.
std::unordered_map<std::string, size_t> familycounts(const std::vector<verdict>& v,
                                                     const std::vector<madefrom>& made,
                                                     const alikes& a) {
  std::unordered_map<std::string_view, std::unordered_map<std::string_view, size_t>> firsts;
  for (size_t k = 0; k < a.n; k++) {
    if (a.words[k].empty()) continue;
    auto& counts = firsts[v[made[k].row].s.company[0]];
    for (size_t i = 1; i < a.words[k].size(); i++) counts[a.words[k][i]] = 0;
  }
  for (size_t k = 0; k < a.n; k++) {
    const std::vector<std::string>& c = v[made[k].row].s.company;
    auto f = firsts.find(c.empty() ? std::string_view() : std::string_view(c[0]));
    if (f == firsts.end()) continue;
    const std::vector<std::string>& w = a.words[k].empty() ? c : a.words[k];
    for (size_t i = 1; i < w.size(); i++) {
      auto x = f->second.find(w[i]);
      if (x != f->second.end() && std::find(w.begin() + 1, w.begin() + i, w[i]) == w.begin() + i)
        x->second++;
    }
  }
  std::unordered_map<std::string, size_t> family;
  for (const auto& [first, counts] : firsts)
    for (const auto& [word, count] : counts)
      family[std::string(first) + " " + std::string(word)] = count;
  return family;
}

alikegroup groupof(const alikes& a, std::string_view name, const std::vector<size_t>& members) {
  alikegroup g;
  for (size_t k : members) {
    const std::vector<std::string>& w = a.words[k];
    g.words.push_back(&w);
    for (size_t i = 0; i < w.size(); i++)
      if (std::find(w.begin(), w.begin() + i, w[i]) == w.begin() + i) g.held[w[i]]++;
  }
  for (size_t i = 0; i < name.size();) {
    size_t end = std::min(name.find(' ', i), name.size());
    if (end > i) g.plainwords.emplace_back(name.substr(i, end - i));
    i = end + 1;
  }
  return g;
}

// Each record of a group that the file names apart, named by the words
// that tell it from the others (apartname).
void nameapart(const std::vector<verdict>& v, const std::vector<madefrom>& made,
               const std::unordered_map<std::string, size_t>& family, alikes& a) {
  for (const auto& [name, members] : a.groups) {
    if (onename(a, members)) continue;
    alikegroup g = groupof(a, name, members);
    for (size_t k : members) {
      if (a.words[k].size() < 2) continue;
      std::string f = apartname(a.words[k], g, family, v[made[k].row].s.note);
      f.resize(record::namewidth, ' ');
      if (f != name && f.find_first_not_of(' ') != std::string::npos) a.fitted[k] = f;
    }
  }
}

using recordsbyname = std::unordered_map<std::string_view, std::vector<size_t>>;

// The records whose plain names read as a name told apart.  A name told
// apart is only ever dropped, and the records keep their plain names until
// the end, so they are found once.
recordsbyname readingapart(const alikes& a, const edition& e) {
  std::unordered_set<std::string_view> names;
  for (const std::string& f : a.fitted)
    if (!f.empty()) names.insert(f);
  recordsbyname plainly;
  if (names.empty()) return plainly;
  for (size_t r = 0; r < e.records.size(); r++) {
    std::string_view name = std::string_view(e.records[r]).substr(0, record::namewidth);
    if (names.count(name)) plainly[name].push_back(r);
  }
  return plainly;
}

// Whether record k's name told apart reads as another record's: one told
// apart as the round began (`apart`), or one that keeps its plain name,
// whose name the file does not give as k's.
bool readsasanother(const alikes& a, size_t k,
                    const std::unordered_map<std::string, std::vector<size_t>>& apart,
                    const recordsbyname& plainly) {
  for (size_t j : apart.at(a.fitted[k]))
    if (j != k && a.key[j] != a.key[k]) return true;
  auto p = plainly.find(a.fitted[k]);
  if (p == plainly.end()) return false;
  for (size_t r : p->second) {
    size_t j = a.ofrecord[r];
    if (j == k || (j < a.n && (!a.fitted[j].empty() || a.key[j] == a.key[k]))) continue;
    return true;
  }
  return false;
}

// A record named apart that reads as another record goes back to its plain
// name, until none does.
void dropclashes(alikes& a, const edition& e) {
  recordsbyname plainly = readingapart(a, e);
  for (bool changed = true; changed;) {
    changed = false;
    std::unordered_map<std::string, std::vector<size_t>> apart;
    for (size_t k = 0; k < a.n; k++)
      if (!a.fitted[k].empty()) apart[a.fitted[k]].push_back(k);
    if (apart.empty()) break;
    for (size_t k = 0; k < a.n; k++)
      if (!a.fitted[k].empty() && readsasanother(a, k, apart, plainly)) {
        a.fitted[k].clear();
        changed = true;
      }
  }
}

// The names told apart into their records and the review; the review says
// too where 25 characters could not tell a record from the others.
void writeapart(const alikes& a, const std::vector<madefrom>& made, edition& e) {
  for (const auto& [name, members] : a.groups) {
    std::string plain = trimmedright(std::string(name));
    bool apart = !onename(a, members);
    for (size_t k : members) {
      const madefrom& m = made[k];
      if (a.fitted[k].empty()) {
        if (apart)
          e.review[m.review].namerule =
              "25 characters do not tell it from another that reads " + plain + ".";
        continue;
      }
      e.records[m.record] = recordof(a.fitted[k], e.records[m.record].substr(record::namewidth));
      e.review[m.review].recordname = trimmedright(a.fitted[k]);
      e.review[m.review].namerule =
          "Told apart by its own words from another that read " + plain + ".";
    }
  }
}

// Records whose names read the same in 25 characters though the file names
// them apart (SPDR Select Sector Fund - Energy, - Financial; Direxion Daily
// Healthcare Bull 3X, Bear 3X; Liberty Media's tracking stocks) are named
// by the words that tell them apart, in the file's order (apartname).  A
// record so named never reads as another record; where 25 characters
// cannot tell two apart, both keep the names the plain rule makes, and the
// review says so.  Where the file gives the same name the tickers tell
// them apart.
void tellapart(const std::vector<verdict>& v, const std::vector<madefrom>& made, edition& e) {
  alikes a = groupalike(v, made, e);
  nameapart(v, made, familycounts(v, made, a), a);
  dropclashes(a, e);
  writeapart(a, made, e);
}

// A fund family: the companies of a first word that three or more of them
// share with another word (FIRST TRUST ... ALPHADEX, DIREXION DAILY ... 3X).
// Such a word tells none of the family from the others, so where a name
// must lose words it goes before the words that do tell it (FINANCIALS,
// REGIONAL BANKS) and before the brand's own (FIRST TR): the most shared
// first, the later of two alike first, each only while the name does not
// fit.  A word stays where another company of the first word lacks it but
// has the record's other words or another of its family's words (BULL
// where the DAILY ... 3X family has BEAR funds too): it tells them apart.  Companies are counted once however many rows they have, so that
// a company's share classes make no family; a record keeps at least one
// word of its own that is no family word and not every company's of its
// first word (companies named alike but for their legal forms are no
// family), and a name that would then read
// as another record's unchanged name stays as the plain rule made it.
constexpr size_t familyleast = 3;

bool isownword(const std::vector<std::string>& w, size_t i, size_t zone) {
  return i > 0 && i < zone && !isjoiningword(w[i]) && w[i] != "&" && !isgenericword(w[i]) &&
         !islegalformword(w[i]);
}

// Whether the words, without their legal form and generic words after the
// brand's (FIRST TR), fit the room in their short forms: the plain rule then
// loses no word of the company's own.
bool fitswhole(const std::vector<std::string>& w, size_t room) {
  size_t zone = legalformstart(w);
  std::vector<std::string> own;
  for (size_t i = 0; i < zone; i++)
    if (i < 2 || !isgenericword(w[i])) own.push_back(w[i]);
  return shortestlength(own) <= room;
}

// The distinct companies of a first word, and how many of them have each
// of their words.
struct family {
  std::vector<const std::vector<std::string>*> companies;
  std::unordered_map<std::string, size_t> held;
};

std::unordered_map<std::string, family> familiesof(const std::vector<verdict>& v,
                                                   const std::vector<madefrom>& made) {
  std::unordered_map<std::string, family> families;
  std::unordered_set<std::string> seen;
  for (const madefrom& m : made) {
    const std::vector<std::string>& c = v[m.row].s.company;
    if (c.size() < 2 || !seen.insert(joinedwords(c)).second) continue;
    family& f = families[c[0]];
    f.companies.push_back(&c);
    std::unordered_set<std::string> once(c.begin() + 1, c.end());
    for (const std::string& x : once) f.held[x]++;
  }
  return families;
}

// Whether word `i` of `c` tells the record apart: a company of the first
// word lacks it but has the record's other words, or one of its family's
// words (BULL beside the BEAR funds of DIREXION DAILY ... 3X).
bool tellsapart(const family& f, const std::vector<std::string>& c, size_t i, size_t zone) {
  for (const auto* o : f.companies) {
    if (hasword(*o, c[i])) continue;
    bool rest = true, kin = false;
    for (size_t j = 1; j < zone; j++) {
      if (j == i || !isownword(c, j, zone)) continue;
      bool has = hasword(*o, c[j]);
      rest = rest && has;
      kin = kin || (has && f.held.at(c[j]) >= familyleast);
    }
    if (rest || kin) return true;
  }
  return false;
}

// A word that stands with the next or the one before (NEW YORK, GENERALE
// DE, OF MONTREAL) goes only with them: it stays.
bool inphrase(const std::vector<std::string>& c, size_t i) {
  auto joins = [&](size_t j) { return isjoiningword(c[j]) || c[j] == "&"; };
  return isplacefirst(c[i]) || isplacefirst(c[i - 1]) || joins(i - 1) ||
         (i + 1 < c.size() && joins(i + 1));
}

bool among(const std::vector<size_t>& v, size_t i) {
  return std::find(v.begin(), v.end(), i) != v.end();
}

// The record's family words that may go, most shared first, the later of
// two alike first; none where it would keep no word of its own.  In the
// second round only the words another record of the family dropped.
std::vector<size_t> familywords(const family& f, const std::vector<std::string>& c, int round,
                                const std::vector<size_t>& gone,
                                const std::unordered_set<std::string>& dropped) {
  size_t zone = legalformstart(c);
  std::vector<size_t> candidates;
  size_t own = 0;
  for (size_t i = 1; i < zone; i++) {
    if (!isownword(c, i, zone)) continue;
    if (!inphrase(c, i) && f.held.at(c[i]) >= familyleast && !tellsapart(f, c, i, zone) &&
        (round == 0 || dropped.count(c[0] + " " + c[i]))) {
      if (!among(gone, i)) candidates.push_back(i);
    } else if (f.held.at(c[i]) < f.companies.size()) {
      own++;
    }
  }
  if (own == 0) return {};
  std::stable_sort(candidates.begin(), candidates.end(), [&](size_t a, size_t b) {
    size_t ha = f.held.at(c[a]), hb = f.held.at(c[b]);
    return ha != hb ? ha > hb : a > b;
  });
  return candidates;
}

// Which words of each record go: first of those whose names do not fit,
// each only while the name does not; then, so that the family reads alike,
// every record of the family drops each word one of them dropped.
std::vector<std::vector<size_t>> sharedwords(
    const std::vector<verdict>& v, const std::vector<madefrom>& made,
    const std::unordered_map<std::string, family>& families) {
  std::vector<std::vector<size_t>> shared(made.size());
  std::unordered_set<std::string> dropped;  // "FIRST WORD"
  for (int round = 0; round < 2; round++)
    for (size_t k = 0; k < made.size(); k++) {
      const security& s = v[made[k].row].s;
      const std::vector<std::string>& c = s.company;
      size_t room = record::namewidth - s.note.size();
      if (c.size() < 3 || (round == 0 && fitswhole(c, room))) continue;
      auto f = families.find(c[0]);
      if (f == families.end() || f->second.companies.size() < familyleast) continue;
      for (size_t i : familywords(f->second, c, round, shared[k], dropped)) {
        shared[k].push_back(i);
        if (round == 0) dropped.insert(c[0] + " " + c[i]);
        std::vector<std::string> w;
        for (size_t j = 0; j < c.size(); j++)
          if (!among(shared[k], j)) w.push_back(c[j]);
        if (round == 0 && fitswhole(w, room)) break;
      }
    }
  return shared;
}

// The words kept: the brand's, short as the family's longest names write
// them, and the record's own; the generic words after the brand's go with
// the family's (FIRST TR FINANCIALS of ... AlphaDEX Fund).
std::vector<std::string> familykept(const std::vector<std::string>& c,
                                    const std::vector<size_t>& gone) {
  size_t zone = legalformstart(c);
  std::vector<std::string> w;
  for (size_t j = 0; j < c.size(); j++)
    if (!among(gone, j) && (j < 2 || j >= zone || !isgenericword(c[j])))
      w.push_back(j < 2 && isgenericword(c[j]) ? shortword(c[j]) : c[j]);
  return w;
}

// The records renamed, each unless its new name reads as a record left as
// it was.
void writefamilies(std::vector<std::pair<size_t, std::vector<std::string>>>& refit,
                   std::vector<verdict>& v, const std::vector<madefrom>& made, edition& e) {
  std::unordered_set<size_t> changed;
  for (const auto& [k, w] : refit) changed.insert(made[k].record);
  std::unordered_set<std::string_view> unchanged;
  for (size_t r = 0; r < e.records.size(); r++)
    if (!changed.count(r))
      unchanged.insert(std::string_view(e.records[r]).substr(0, record::namewidth));
  for (auto& [k, w] : refit) {
    const madefrom& m = made[k];
    security& s = v[m.row].s;
    std::string name = fitname(w, s.note);
    std::string field = name;
    field.resize(record::namewidth, ' ');
    if (name.empty() || unchanged.count(field)) continue;
    s.company = std::move(w);
    e.records[m.record] = recordof(name, e.records[m.record].substr(record::namewidth));
    e.review[m.review].recordname = trimmedright(name);
    e.review[m.review].namerule =
        "Words its fund family shares go first, before the words that tell it apart.";
  }
}

void fitfamilies(std::vector<verdict>& v, const std::vector<madefrom>& made, edition& e) {
  std::vector<std::vector<size_t>> shared = sharedwords(v, made, familiesof(v, made));
  std::vector<std::pair<size_t, std::vector<std::string>>> refit;  // made index, words
  for (size_t k = 0; k < made.size(); k++)
    if (!shared[k].empty()) refit.emplace_back(k, familykept(v[made[k].row].s.company, shared[k]));
  if (!refit.empty()) writefamilies(refit, v, made, e);
}

// "N (1,234 rows), Q (12 rows)": the exchange codes of the rows, most rows
// first, codes that differ only in case or blanks counted as one.
std::string exchangecounts(const std::vector<row>& rows) {
  std::map<std::string, std::pair<std::string, size_t>> codes;  // key -> as given, rows
  for (const row& r : rows) {
    std::string key;
    for (char c : r.exchange)
      if (c != ' ') key += c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    auto& [given, n] = codes[key];
    if (n++ == 0) given = key.empty() ? "no exchange" : printable(r.exchange);
  }
  std::vector<std::pair<std::string, size_t>> sorted;
  for (const auto& [key, code] : codes) sorted.push_back(code);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string s;
  for (const auto& [code, n] : sorted)
    s += (s.empty() ? "" : ", ") + code + " (" + counted(n, "row", "rows") + ")";
  return s;
}

// The sorted records must keep every rule the compiler will check; one that
// does not is a fault of this program, not of the file.
void requirerules(const std::vector<std::string>& records) {
  std::vector<const char*> table;
  for (const std::string& r : records) table.push_back(r.c_str());
  for (size_t i = 0; i < table.size(); i++)
    if (record::rule r = record::faultat(table.data(), static_cast<int>(i)))
      throw std::logic_error("record \"" + records[i] + "\" " + record::ruletext(r));
}

// Each row's record, or why it has none, and its row of the review, in the
// file's order; `made`, the records made of rows rather than record lines.
// The verdicts' rules go into the review.
void listrows(const std::vector<row>& rows, std::vector<verdict>& v, edition& e,
              std::vector<madefrom>& made) {
  std::unordered_map<std::string_view, size_t> firstrow;  // ticker -> its first row
  firstrow.reserve(rows.size());
  made.reserve(rows.size());
  e.records.reserve(rows.size());
  e.review.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); i++) {
    const row& r = rows[i];
    verdict& d = v[i];
    reviewrow review;
    review.where = r.where;
    review.ticker = oneline(r.ticker);
    review.name = oneline(r.name);
    review.rule = std::move(d.rule);
    auto skip = [&](reason why, std::string detail) {
      e.skipped.push_back({r.where, why, detail, oneline(r.ticker), oneline(r.name)});
      review.outcome = std::string(textof(why).one) + (detail.empty() ? "" : " (" + detail + ")");
      e.review.push_back(std::move(review));
    };
    if (d.why) {
      skip(*d.why, d.detail);
      continue;
    }
    const std::string& ticker = r.isrecord ? r.ticker : d.ticker;
    std::string name = r.isrecord ? r.name.substr(0, record::namewidth) : d.name;
    auto [first, added] = firstrow.emplace(ticker, i);
    if (!added) {
      review.rule = "Its ticker is an earlier row's.";
      skip(reason::repeated, "the first is on " + rows[first->second].where);
      continue;
    }
    e.records.push_back(recordof(name, ticker));
    if (!r.isrecord) made.push_back({e.records.size() - 1, e.review.size(), i});
    if (r.isrecord) review.rule = "A record line is listed as it is.";
    review.recordname = trimmedright(e.records.back().substr(0, record::namewidth));
    review.recordticker = trimmedright(e.records.back().substr(record::namewidth));
    e.review.push_back(std::move(review));
  }
}

}  // namespace

edition makeedition(const std::vector<row>& rows, const std::string& file,
                    bool allsecurities,
                    const std::map<std::string, std::string>& securitynames) {
  edition e;
  e.rowsread = rows.size();
  std::vector<verdict> v = verdicts(rows, e.ties, securitynames, allsecurities);
  std::vector<madefrom> made;
  listrows(rows, v, e, made);
  fitfamilies(v, made, e);
  tellapart(v, made, e);
  if (e.records.empty())
    throw importerror(file, 0, 0,
                      "no records to make an edition of: " +
                          (e.skipped.empty() ? std::string("the file has no rows")
                                             : summary(e)));
  std::sort(e.records.begin(), e.records.end(), [](const std::string& a, const std::string& b) {
    return record::tickerorder(a.c_str(), b.c_str()) < 0;
  });
  requirerules(e.records);
  // The summary accounts for every row: a row neither listed nor skipped
  // under a reason would be a fault of this program.
  size_t accounted = e.records.size();
  for (const auto& [why, n] : reasoncounts(e)) accounted += n;
  if (accounted != e.rowsread)
    throw std::logic_error("the summary counts " + std::to_string(accounted) + " of " +
                           std::to_string(e.rowsread) + " rows");
  return e;
}

edition importlisting(std::string_view text, const readoptions& o) {
  std::vector<row> rows = readrows(text, o);
  if (o.exchange && !rows.empty() &&
      std::all_of(rows.begin(), rows.end(), [](const row& r) { return r.otherexchange; }))
    throw importerror(o.file, 0, 0,
                      "--exchange " + *o.exchange + " matches no row; the rows' exchanges are " +
                          exchangecounts(rows));
  return makeedition(rows, o.file, o.allsecurities, o.securitynames);
}

void readsecuritynames(std::string_view text, const std::string& file,
                       std::map<std::string, std::string>& names) {
  readoptions o;
  o.file = file;
  for (const row& r : readrows(text, o))
    if (!r.testissue && !r.isrecord && r.name.find_first_not_of(' ') != std::string::npos)
      names.emplace(readsecurity(r.ticker, "").ticker, r.name);
}

}  // namespace import
