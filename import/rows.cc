#include "import/rows.h"

#include <cstdio>
#include <utility>

#include "import/text.h"

namespace import {

namespace {

std::string located(const std::string& file, int line, int column,
                    const std::string& what) {
  std::string s = file;
  if (line > 0) s += ":" + std::to_string(line);
  if (line > 0 && column > 0) s += ":" + std::to_string(column);
  return s + ": " + what;
}

// The length of the UTF-8 sequence at text[i], or 0 when the bytes there are
// not UTF-8: a stray continuation byte, a sequence cut short, an overlong
// form, a surrogate or a code point above U+10FFFF.
size_t utf8length(std::string_view text, size_t i) {
  unsigned char c = text[i];
  if (c < 0x80) return 1;
  size_t n;
  unsigned min;
  unsigned cp;
  if ((c & 0xE0) == 0xC0) n = 2, min = 0x80, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000, cp = c & 0x07;
  else return 0;
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; k++) {
    unsigned char d = text[i + k];
    if ((d & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (d & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

void requireutf8(std::string_view text, const readoptions& o) {
  for (size_t i = 0; i < text.size();) {
    size_t n = utf8length(text, i);
    if (n == 0) {
      position p = positionof(text, i);
      char hex[8];
      snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(text[i]));
      throw importerror(o.file, p.line, p.column,
                        std::string("byte ") + hex +
                            " is not UTF-8; save the file as UTF-8 and import it again");
    }
    i += n;
  }
}

// How often the delimiter occurs in the line, outside quoted fields for a
// comma: only CSV quotes.
int countdelimiters(std::string_view line, char delimiter) {
  int n = 0;
  bool quoted = false;
  for (char c : line) {
    if (c == '"' && delimiter == ',') quoted = !quoted;
    else if (c == delimiter && !quoted) n++;
  }
  return n;
}

// The format of the text, told from its first line that is not blank: JSON
// begins with a brace or bracket; a table's header has its columns between
// tabs, pipes or commas (whichever the line has most of); a record line has
// none of them, since a record may not hold one.
format detect(std::string_view text, const readoptions& o) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos)
    throw importerror(o.file, 0, 0, "the file is empty");
  if (text[start] == '{' || text[start] == '[') return format::json;
  start = text.rfind('\n', start);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::string_view first = text.substr(start, text.find('\n', start) - start);
  format best = format::records;
  int most = 0;
  for (auto [f, delimiter] : {std::pair{format::tab, '\t'}, {format::pipe, '|'},
                              {format::csv, ','}}) {
    int n = countdelimiters(first, delimiter);
    if (n > most) best = f, most = n;
  }
  if (best != format::records) return best;
  size_t end = first.find_last_not_of(" \r");
  if (end != std::string_view::npos && end < 30) return format::records;
  position p = positionof(text, start);
  throw importerror(o.file, p.line, 0,
                    "cannot tell the format: the first line is not a table's header "
                    "(no tab, pipe or comma between columns), not JSON and not a "
                    "30-character record; name the format with --format");
}

}  // namespace

importerror::importerror(const std::string& file, int line, int column,
                         const std::string& what)
    : std::runtime_error(located(file, line, column, what)) {}

namespace {

// The name --format takes for each format.
const char* formatname(format f) {
  switch (f) {
    case format::detect: return "detect";
    case format::csv: return "csv";
    case format::pipe: return "pipe";
    case format::tab: return "tab";
    case format::json: return "json";
    case format::records: return "records";
  }
  return "";
}

}  // namespace

std::optional<format> formatnamed(std::string_view name) {
  for (format f : {format::detect, format::csv, format::pipe, format::tab,
                   format::json, format::records})
    if (name == formatname(f)) return f;
  return std::nullopt;
}

position positionof(std::string_view text, size_t offset) {
  position p{1, 1};
  for (size_t i = 0; i < offset && i < text.size(); i++) {
    if (text[i] == '\n') p.line++, p.column = 1;
    else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) p.column++;
  }
  return p;
}

bool sameword(std::string_view a, std::string_view b) {
  return uppercased(trimmed(a)) == uppercased(trimmed(b));
}

std::vector<row> readrows(std::string_view text, const readoptions& o) {
  // The byte-order mark some programs put before UTF-8 text is no part of it.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  requireutf8(text, o);
  format f = o.fmt == format::detect ? detect(text, o) : o.fmt;
  switch (f) {
    case format::csv: return readtable(text, ',', o);
    case format::pipe: return readtable(text, '|', o);
    case format::tab: return readtable(text, '\t', o);
    case format::json: return readjson(text, o);
    case format::records: return readrecords(text, o);
    case format::detect: break;
  }
  return {};
}

}  // namespace import
