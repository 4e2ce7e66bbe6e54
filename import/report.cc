/*
 * Turns a finished edition into text and checks its record count; it only reads the edition, and
 * writes no file itself. The summary takes its figures from reasoncounts, which tallies the
 * skipped rows by reason, and wrapped folds them into lines. The list of skipped rows draws on the
 * same reason table, so both use one wording. Of the two limits, one stops the import by an
 * exception and the other only yields a note.
 */
#include "import/report.h"

#include <algorithm>

#include "import/text.h"

namespace import {

namespace {

// The summary's items joined by ", " into lines of at most `width`
// columns, each line after the first indented by two blanks: an item is
// never broken, so a line ends only between two of them.
std::string wrapped(std::string line, const std::vector<std::string>& items, size_t width) {
  std::string s;
  for (size_t i = 0; i < items.size(); i++) {
    std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    // The 1 is the joining blank, and the item's comma is already counted. A line at 93 columns
    // followed by a 28-column item would reach 122, over 94, so the item starts a new line. An
    // item wider than the limit still goes out whole.
    if (line.size() + 1 + item.size() > width) {
      s += line + "\n";
      line = "  " + item;
    } else {
      line += " " + item;
    }
  }
  return s + line;
}

}  // namespace

std::vector<std::pair<reason, size_t>> reasoncounts(const edition& e) {
  std::vector<std::pair<reason, size_t>> counts;
  // Walking the table rather than the rows fixes the order of the result. A reason missing from
  // the table would be left out here, though its rows still count in the summary's total.
  for (const reasontext& t : reasons) {
    size_t n = std::count_if(e.skipped.begin(), e.skipped.end(),
                             [&](const skippedrow& r) { return r.why == t.why; });
    if (n > 0) counts.emplace_back(t.why, n);
  }
  return counts;
}

std::string summary(const edition& e, const std::string& review) {
  std::string s = counted(e.records.size(), "record", "records");
  if (e.skipped.empty()) {
    s += "; every row listed";
  } else {
    std::vector<std::string> items;
    for (const auto& [why, n] : reasoncounts(e)) {
      const reasontext& t = textof(why);
      items.push_back(counted(n, t.one, t.many));
    }
    // The opening words go in as the first line, so their length counts towards the width.
    s = wrapped(s + "; " + counted(e.skipped.size(), "row", "rows") + " not listed:", items,
                summarywidth);
  }
  // The tied companies may be many (26 in the regulator's file): the
  // summary counts them, and the review names each at its rows.
  if (!e.ties.empty())
    s += "\n" + (e.ties.size() == 1 ? std::string("1 company's tickers tie as its stock")
                                     : grouped(e.ties.size()) +
                                           " companies' tickers tie as their stock") +
         ", all listed; " + (review.empty() ? "--review FILE" : "the review") + " says which";
  return s;
}

// An edition of exactly the limit passes. Line and column are 0, so the message names the file
// alone.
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
    // The singular text serves here, since each line is about one row; a detail, when there is
    // one, follows it in parentheses.
    s += r.where + "\t" + textof(r.why).one +
         (r.detail.empty() ? "" : " (" + r.detail + ")") + "\t" + r.ticker + "\t" + r.name + "\n";
  }
  return s;
}

std::string reviewlist(const edition& e) {
  // These eight headings must stay in step with the fields joined below.
  std::string s = "where\tticker\tname\trecord name\trecord ticker\tnot listed\trule\tname rule\n";
  for (const reviewrow& r : e.review)
    s += r.where + "\t" + r.ticker + "\t" + r.name + "\t" + r.recordname + "\t" +
         r.recordticker + "\t" + r.outcome + "\t" + oneline(r.rule) + "\t" + oneline(r.namerule) +
         "\n";
  return s;
}

}  // namespace import
