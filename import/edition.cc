#include "import/edition.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>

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

reason kindreason(kind k) {
  switch (k) {
    case kind::share: break;
    case kind::preferred: return reason::preferred;
    case kind::warrant: return reason::warrant;
    case kind::unit: return reason::unit;
    case kind::right: return reason::right;
    case kind::note: return reason::note;
  }
  return reason::symbol;
}

std::string kindtext(kind k) {
  for (const reasontext& t : reasons)
    if (t.why == kindreason(k)) return t.one;
  return "";
}

// A row's record fields, or why it makes none.
struct fields {
  std::string ticker, name;
  std::optional<reason> why;
  std::string detail;
};

fields fieldsof(const row& r, const verdict& d, bool allsecurities) {
  if (r.isrecord) return {r.ticker, r.name.substr(0, record::namewidth), {}, ""};
  if (d.why && !(*d.why == reason::othersecurity && allsecurities))
    return {"", "", d.why, d.detail};
  const security& s = d.s;
  if (s.whenissued) return {"", "", reason::whenissued, ""};
  if (s.what != kind::share && !allsecurities && !d.onlyrow)
    return {"", "", kindreason(s.what), s.byticker ? "told by the ticker" : "told by the name"};
  switch (s.fault) {
    case tickerfault::none: break;
    case tickerfault::empty: return {"", "", reason::noticker, ""};
    case tickerfault::badcharacter: return {"", "", reason::symbol, tickerfaulttext(s.fault)};
    case tickerfault::toolong:
      // Said with the ticker the record would have had, where it differs.
      if (s.what == kind::share)
        return {"", "", s.isclass ? reason::longclass : reason::longticker,
                s.isclass ? s.ticker : ""};
      return {"", "", reason::longticker, kindtext(s.what) + (" " + s.ticker)};
  }
  if (s.name.empty()) return {"", "", s.blankname ? reason::noname : reason::nolatin, ""};
  return {s.ticker, s.name, {}, ""};
}

// A record made of a row: where it and the row's review are.
struct madefrom {
  size_t record, review, row;
};

// Records whose names read the same in 25 characters though the file names
// their securities apart (SPDR Select Sector Fund - Energy, - Financial;
// Liberty Media's tracking stocks) are written again with the words that
// tell them apart after the first, and the family's words they share after
// those, to be shortened or cut first.  Where the file gives the same name
// the tickers tell them apart.
void tellapart(const std::vector<verdict>& v, const std::vector<madefrom>& made, edition& e) {
  std::unordered_map<std::string, std::vector<const madefrom*>> byname;
  for (const madefrom& m : made) byname[e.records[m.record].substr(0, record::namewidth)]
                                     .push_back(&m);
  for (const auto& [name, group] : byname) {
    if (group.size() < 2) continue;
    std::vector<std::vector<std::string>> words;
    for (const madefrom* m : group) {
      const security& s = v[m->row].s;
      std::vector<std::string> w = s.company;
      for (const std::string& d : ownwords(s.detail))
        if (std::find(w.begin(), w.end(), d) == w.end()) w.push_back(d);
      words.push_back(w);
    }
    auto shared = [&](const std::string& x) {
      for (const auto& w : words)
        if (std::find(w.begin(), w.end(), x) == w.end()) return false;
      return true;
    };
    for (size_t k = 0; k < group.size(); k++) {
      const std::vector<std::string>& w = words[k];
      if (w.size() < 2) continue;
      std::vector<std::string> apart = {w[0]}, family;
      for (size_t i = 1; i < w.size(); i++) (shared(w[i]) ? family : apart).push_back(w[i]);
      if (apart.size() == 1) continue;  // nothing of its own to tell it by
      apart.insert(apart.end(), family.begin(), family.end());
      const madefrom& m = *group[k];
      const security& s = v[m.row].s;
      std::string fitted = fitname(apart, s.note);
      if (fitted.empty()) continue;
      std::string r = recordof(fitted, e.records[m.record].substr(record::namewidth));
      e.records[m.record] = r;
      e.review[m.review].outcome = r;
      e.review[m.review].rule += "; its own words first, another record read " +
                                 name.substr(0, name.find_last_not_of(' ') + 1);
    }
  }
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

}  // namespace

edition makeedition(const std::vector<row>& rows, const std::string& file,
                    bool allsecurities,
                    const std::map<std::string, std::string>& securitynames) {
  edition e;
  e.rowsread = rows.size();
  std::vector<verdict> v = verdicts(rows, e.ties, securitynames);
  std::map<std::string, std::string> firstwhere;  // ticker -> its row
  std::vector<madefrom> made;
  made.reserve(rows.size());
  e.records.reserve(rows.size());
  e.review.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); i++) {
    const row& r = rows[i];
    reviewrow review{r.where, oneline(r.ticker), oneline(r.name), "", v[i].rule};
    auto skip = [&](reason why, std::string detail) {
      e.skipped.push_back({r.where, why, detail, oneline(r.ticker), oneline(r.name)});
      review.outcome = std::string(textof(why).one) + (detail.empty() ? "" : " (" + detail + ")");
      e.review.push_back(review);
    };
    fields f = fieldsof(r, v[i], allsecurities);
    if (f.why) {
      if (review.rule.empty()) review.rule = "the ticker's characters";
      if (*f.why == reason::noname || *f.why == reason::nolatin) review.rule = "the name's letters";
      skip(*f.why, f.detail);
      continue;
    }
    const std::string& ticker = f.ticker;
    const std::string& name = f.name;
    auto [first, added] = firstwhere.emplace(ticker, r.where);
    if (!added) {
      review.rule = "the ticker of an earlier row";
      skip(reason::repeated, "the first is on " + first->second);
      continue;
    }
    e.records.push_back(recordof(name, ticker));
    if (!r.isrecord) made.push_back({e.records.size() - 1, e.review.size(), i});
    if (review.rule.empty())
      review.rule = r.isrecord ? "a record line" : "a share: no mark or word of another kind";
    review.outcome = e.records.back();
    e.review.push_back(review);
  }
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
      names.emplace(securityof(r.ticker, "").ticker, r.name);
}

}  // namespace import
