#include "import/report.h"

#include <algorithm>

#include "import/text.h"

namespace import {

namespace {

// "; the stock of 2 companies is not told from their other tickers, all
// listed: UBS AG (...)".
std::string tiesaid(const edition& e) {
  if (e.ties.empty()) return "";
  std::string s = "; " + counted(e.ties.size(), "company's tickers tie", "companies' tickers tie") +
                  " as its stock, all listed: ";
  for (size_t i = 0; i < e.ties.size(); i++) s += (i ? "; " : "") + e.ties[i];
  return s;
}

}  // namespace

std::vector<std::pair<reason, size_t>> reasoncounts(const edition& e) {
  std::vector<std::pair<reason, size_t>> counts;
  for (const reasontext& t : reasons) {
    size_t n = std::count_if(e.skipped.begin(), e.skipped.end(),
                             [&](const skippedrow& r) { return r.why == t.why; });
    if (n > 0) counts.emplace_back(t.why, n);
  }
  return counts;
}

std::string summary(const edition& e) {
  std::string s = counted(e.records.size(), "record", "records");
  if (e.skipped.empty()) return s + "; every row listed" + tiesaid(e);
  s += "; " + counted(e.skipped.size(), "row", "rows") + " not listed: ";
  bool firstreason = true;
  for (const auto& [why, n] : reasoncounts(e)) {
    const reasontext& t = textof(why);
    s += (firstreason ? "" : ", ") + counted(n, t.one, t.many);
    firstreason = false;
  }
  return s + tiesaid(e);
}

void requirelimits(const edition& e, const limits& l, const std::string& file) {
  if (e.records.size() > l.records)
    throw importerror(file, 0, 0,
                      grouped(e.records.size()) + " records, more than the " +
                          grouped(l.records) +
                          " the compiler's check of an edition takes; keep fewer rows, "
                          "e.g. one exchange's with --exchange");
}

std::string limitnotes(const edition& e, const limits& l) {
  std::string s;
  if (l.dosrecords > 0 && e.records.size() > l.dosrecords)
    s += "The DOS program will not be built: " + grouped(e.records.size()) +
         " records, more than the " + grouped(l.dosrecords) + " a DOS .EXE holds.\n";
  return s;
}

std::string skippedlist(const edition& e) {
  std::string s;
  for (const skippedrow& r : e.skipped) {
    s += r.where + "\t" + textof(r.why).one +
         (r.detail.empty() ? "" : " (" + r.detail + ")") + "\t" + r.ticker + "\t" + r.name + "\n";
  }
  return s;
}

std::string reviewlist(const edition& e) {
  std::string s = "where\tticker\tname\trecord name\trecord ticker\tnot listed\trule\tname rule\n";
  for (const reviewrow& r : e.review)
    s += r.where + "\t" + r.ticker + "\t" + r.name + "\t" + r.recordname + "\t" +
         r.recordticker + "\t" + r.outcome + "\t" + oneline(r.rule) + "\t" + oneline(r.namerule) +
         "\n";
  return s;
}

}  // namespace import
