// The securities regulator's company-ticker JSON, in its two shapes: an
// object of companies,
//   {"0":{"cik_str":320193,"ticker":"AAPL","title":"Apple Inc."}, ...}
// and a table of fields and data rows,
//   {"fields":["cik","name","ticker","exchange"],
//    "data":[[320193,"Apple Inc.","AAPL","Nasdaq"], ...]}
// Both files are one long line, so a row is named by its entry, not a line.
//
// The file is read as a stream of events (the library's SAX interface) into
// what either shape needs, in the file's order and in one pass; which shape
// it is, is known at its end.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "import/rows.h"

namespace import {

namespace {

using json = nlohmann::json;

enum class kind { null, boolean, number, text, object, array, binary };

const char* kindtext(kind k) {
  switch (k) {
    case kind::null: return "null";
    case kind::boolean: return "true or false";
    case kind::number: return "a number";
    case kind::text: return "a text";
    case kind::object: return "an object";
    case kind::array: return "an array";
    case kind::binary: return "binary";
  }
  return "";
}

// A value where a ticker, name or field name may be: a text as it is, a
// number written out, anything else (null above all) as no text.
struct value {
  kind k = kind::null;
  std::string text;
};

struct entry {  // of the first shape
  std::string key;
  kind k;  // of the entry's value
  bool hasticker = false;
  value ticker, name, cik;
};

struct datarow {  // of the second shape
  kind k;
  std::vector<value> values;
};

// The library's message without its prefix, "[json.exception.NAME.ID] ",
// and without the line and column of a parse error, which it counts its own
// way.
std::string librarymessage(const json::exception& e) {
  std::string s = e.what();
  size_t at = s.find("] ");
  s = s.substr(at == std::string::npos ? 0 : at + 2);
  if (s.compare(0, 12, "parse error ") == 0 && (at = s.find(": ")) != std::string::npos)
    s = s.substr(at + 2);
  return s;
}

class reader : public nlohmann::json_sax<json> {
 public:
  reader(std::string_view text, const readoptions& o, std::string tickerkey,
         std::string namekey)
      : text_(text), o_(o), tickerkey_(std::move(tickerkey)), namekey_(std::move(namekey)) {}

  kind top = kind::null;           // the whole document
  std::vector<entry> entries;      // every member of the top object
  std::optional<kind> fieldskind;  // of "fields", if there is one
  std::optional<kind> datakind;    // of "data"
  std::vector<value> fields;
  std::vector<datarow> data;

  bool null() override { return scalar({kind::null, ""}); }
  bool boolean(bool) override { return scalar({kind::boolean, ""}); }
  bool number_integer(number_integer_t n) override {
    return scalar({kind::number, std::to_string(n)});
  }
  bool number_unsigned(number_unsigned_t n) override {
    return scalar({kind::number, std::to_string(n)});
  }
  bool number_float(number_float_t, const string_t& s) override {
    return scalar({kind::number, s});
  }
  bool string(string_t& s) override { return scalar({kind::text, s}); }
  bool binary(binary_t&) override { return scalar({kind::binary, ""}); }

  bool start_object(std::size_t) override { return open(kind::object); }
  bool start_array(std::size_t) override { return open(kind::array); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    if (depth_ == 1) key1_ = k;
    if (depth_ == 2 && inentry()) {
      key2_ = k;
      if (k == tickerkey_) entries.back().hasticker = true;
    }
    return true;
  }

  bool parse_error(std::size_t byte, const std::string&, const json::exception& e) override {
    position p = positionof(text_, byte > 0 ? byte - 1 : 0);
    throw importerror(o_.file, p.line, p.column, "bad JSON: " + librarymessage(e));
  }

 private:
  // Within a member of the top object that is an object: a company.
  bool inentry() const {
    return depth_ >= 2 && !entries.empty() && entries.back().k == kind::object;
  }
  bool inarray(const char* key, const std::optional<kind>& k) const {
    return key1_ == key && k == kind::array;
  }

  // A value begins at the current depth: the document, a member of the top
  // object, an element of "fields" or "data", or of a data row.  A
  // container stands in its parent's list for what it is, with no text.
  void begin(kind k, const value* v) {
    if (depth_ == 0) {
      top = k;
    } else if (depth_ == 1 && top == kind::object) {
      entries.push_back({key1_, k, false, {}, {}, {}});
      if (key1_ == "fields") fieldskind = k;
      if (key1_ == "data") datakind = k;
    } else if (depth_ == 2 && inarray("fields", fieldskind)) {
      fields.push_back(v ? *v : value{k, ""});
    } else if (depth_ == 2 && inarray("data", datakind)) {
      data.push_back({k, {}});
    } else if (depth_ == 3 && inarray("data", datakind) && data.back().k == kind::array) {
      data.back().values.push_back(v ? *v : value{k, ""});
    }
    if (depth_ == 2 && v && inentry()) {
      if (key2_ == tickerkey_) entries.back().ticker = *v;
      if (key2_ == namekey_) entries.back().name = *v;
      if (key2_ == "cik_str" || key2_ == "cik") entries.back().cik = *v;
    }
  }

  bool scalar(value v) {
    begin(v.k, &v);
    return true;
  }

  bool open(kind k) {
    begin(k, nullptr);
    depth_++;
    return true;
  }

  bool close() {
    depth_--;
    return true;
  }

  std::string_view text_;
  const readoptions& o_;
  std::string tickerkey_, namekey_;
  int depth_ = 0;
  std::string key1_, key2_;
};

std::vector<row> companies(const reader& r, const std::string& tickerkey,
                           const std::string& namekey, const readoptions& o) {
  if (o.exchange)
    throw importerror(o.file, 0, 0,
                      "--exchange " + *o.exchange +
                          ": this JSON gives no company's exchange; the shape with "
                          "\"fields\" and \"data\" does");
  std::vector<row> rows;
  // Places count from 1 as lines do, in both shapes of the file.
  for (size_t i = 0; i < r.entries.size(); i++) {
    const entry& e = r.entries[i];
    std::string where = "element " + std::to_string(i + 1);
    bool object = e.k == kind::object;
    if (!object || !e.hasticker)
      throw importerror(o.file, 0, 0,
                        where + " is " +
                            (object ? "an object without \"" + tickerkey + "\"" : kindtext(e.k)) +
                            ", not a company with \"" + tickerkey + "\" and \"" + namekey + "\"");
    row out;
    out.where = where;
    out.ticker = e.ticker.text;
    out.name = e.name.text;
    out.company = e.cik.text;
    rows.push_back(std::move(out));
  }
  return rows;
}

int fieldindex(const std::vector<value>& fields, const std::string& name) {
  for (size_t i = 0; i < fields.size(); i++)
    if (fields[i].k == kind::text && sameword(fields[i].text, name)) return static_cast<int>(i);
  return -1;
}

std::string fieldlist(const std::vector<value>& fields) {
  std::string s;
  for (const value& f : fields)
    s += (s.empty() ? "" : ",") + (f.k == kind::text ? json(f.text).dump() : kindtext(f.k));
  return "[" + s + "]";
}

std::vector<row> datarows(const reader& r, const std::string& tickerkey,
                          const std::string& namekey, const readoptions& o) {
  if (r.fieldskind != kind::array)
    throw importerror(o.file, 0, 0, std::string("\"fields\" is ") + kindtext(*r.fieldskind) +
                                        ", not an array of field names");
  if (r.datakind != kind::array)
    throw importerror(o.file, 0, 0, std::string("\"data\" is ") + kindtext(*r.datakind) +
                                        ", not an array of rows");
  auto require = [&](const std::string& name, const char* option) {
    int i = fieldindex(r.fields, name);
    if (i < 0)
      throw importerror(o.file, 0, 0,
                        "\"fields\" has no \"" + name + "\" (" + option + "); it has " +
                            fieldlist(r.fields));
    return i;
  };
  const int ticker = require(tickerkey, "--symbol-column");
  const int name = require(namekey, "--name-column");
  const int exchange = fieldindex(r.fields, "exchange");
  const int cik = fieldindex(r.fields, "cik");
  if (o.exchange && exchange < 0)
    throw importerror(o.file, 0, 0, "--exchange " + *o.exchange +
                                        ": \"fields\" has no \"exchange\"; it has " +
                                        fieldlist(r.fields));
  std::vector<row> rows;
  for (size_t i = 0; i < r.data.size(); i++) {
    const datarow& d = r.data[i];
    std::string where = "element " + std::to_string(i + 1);
    if (d.k != kind::array)
      throw importerror(o.file, 0, 0, where + " is " + kindtext(d.k) + ", not an array");
    auto at = [&](int k) { return k >= 0 && k < static_cast<int>(d.values.size()) ? d.values[k] : value{}; };
    row out;
    out.where = where;
    out.ticker = at(ticker).text;
    out.name = at(name).text;
    if (at(exchange).k == kind::text) out.exchange = at(exchange).text;
    out.noexchange = exchange >= 0 && out.exchange.find_first_not_of(' ') == std::string::npos;
    out.company = at(cik).text;
    // A company of no exchange (null) is of none that can be asked for.
    out.otherexchange =
        o.exchange && !(at(exchange).k == kind::text && sameword(at(exchange).text, *o.exchange));
    rows.push_back(std::move(out));
  }
  return rows;
}

}  // namespace

std::vector<row> readjson(std::string_view text, const readoptions& o) {
  // The keys of each shape, unless named on the command line.
  std::string tickerkey = o.symbolcolumn.empty() ? "ticker" : o.symbolcolumn;
  std::string titlekey = o.namecolumn.empty() ? "title" : o.namecolumn;
  std::string namefield = o.namecolumn.empty() ? "name" : o.namecolumn;
  reader r(text, o, tickerkey, titlekey);
  json::sax_parse(text.begin(), text.end(), &r);
  if (r.top != kind::object)
    throw importerror(o.file, 0, 0,
                      std::string("the JSON is ") + kindtext(r.top) +
                          ", not an object of companies or of \"fields\" and \"data\"");
  if (r.fieldskind && r.datakind) return datarows(r, tickerkey, namefield, o);
  return companies(r, tickerkey, titlekey, o);
}

}  // namespace import
