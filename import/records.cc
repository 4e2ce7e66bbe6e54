// Record lines: a listing kept by hand, one 30-character record per line as
// the editions keep them.  Editors strip trailing blanks, so a shorter line
// is filled out with blanks; every other fault of a record is an error, with
// the line and column, since the person keeping the file is to mend it.

#include <string>
#include <vector>

#include "import/rows.h"
#include "listings/record.h"

namespace import {

std::vector<row> readrecords(std::string_view text, const readoptions& o) {
  std::vector<row> rows;
  int line = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(start, end - start);
    start = end + 1;
    line++;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    size_t last = l.find_last_not_of(' ');
    if (last == std::string_view::npos) continue;  // a blank line
    l = l.substr(0, last + 1);

    for (size_t i = 0; i < l.size(); i++)
      if (!record::isallowed(l[i]))
        throw importerror(o.file, line, positionof(l, i).column,
                          std::string("the record ") + record::ruletext(record::badcharacter));
    if (l.size() > record::width)
      throw importerror(o.file, line, record::width + 1,
                        "the line is " + std::to_string(l.size()) +
                            " characters long; a record is " +
                            std::to_string(record::width));
    std::string r(l);
    r.resize(record::width, ' ');
    if (record::rule fault = record::fault(r.c_str()))
      throw importerror(o.file, line, fault == record::leadingblank ? 1 : record::namewidth + 1,
                        std::string("the record ") + record::ruletext(fault));
    row out;
    out.where = "line " + std::to_string(line);
    out.ticker = r.substr(record::namewidth, r.find(' ', record::namewidth) - record::namewidth);
    out.name = r;
    out.isrecord = true;
    rows.push_back(std::move(out));
  }
  return rows;
}

}  // namespace import
