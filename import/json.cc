// The securities regulator's company-ticker JSON, in its two shapes: an
// object of companies,
//   {"0":{"cik_str":320193,"ticker":"AAPL","title":"Apple Inc."}, ...}
// and a table of fields and data rows,
//   {"fields":["cik","name","ticker","exchange"],
//    "data":[[320193,"Apple Inc.","AAPL","Nasdaq"], ...]}
// Both files are one long line, so a row is named by its entry, not a line.

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "import/rows.h"

namespace import {

namespace {

using json = nlohmann::json;

// A value as a ticker or name: a text as it is, a number written out, and
// anything else (null above all) as nothing.
std::string textof(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return v.dump();
  return "";
}

const char* kindof(const json& v) {
  switch (v.type()) {
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a text";
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "true or false";
    default: return "a number";
  }
}

// The library's message without its prefix, "[json.exception.NAME.ID] ".
std::string librarymessage(const json::exception& e) {
  std::string s = e.what();
  return s.substr(s.find("] ") == std::string::npos ? 0 : s.find("] ") + 2);
}

// The message of a parse error, without the line and column the library
// counts its own way.
std::string parsemessage(const json::parse_error& e) {
  std::string s = librarymessage(e);
  size_t at = s.find("column ");
  at = at == std::string::npos ? at : s.find(": ", at);
  return at == std::string::npos ? s : s.substr(at + 2);
}

std::vector<row> companies(const json& doc, const std::vector<std::string>& order,
                           const readoptions& o) {
  if (o.exchange)
    throw importerror(o.file, 0, 0,
                      "--exchange " + *o.exchange +
                          ": this JSON gives no company's exchange; the shape with "
                          "\"fields\" and \"data\" does");
  const std::string tickerkey = o.symbolcolumn.empty() ? "ticker" : o.symbolcolumn;
  const std::string namekey = o.namecolumn.empty() ? "title" : o.namecolumn;
  std::vector<row> rows;
  std::set<std::string> seen;  // a key given twice holds its last value, once
  for (const std::string& key : order) {
    if (!seen.insert(key).second) continue;
    const json& entry = doc.at(key);
    std::string where = "entry " + json(key).dump();
    if (!entry.is_object() || !entry.contains(tickerkey))
      throw importerror(o.file, 0, 0,
                        where + " is " + (entry.is_object() ? "an object without \"" + tickerkey + "\"" : kindof(entry)) +
                            ", not a company with \"" + tickerkey + "\" and \"" + namekey + "\"");
    row r;
    r.where = where;
    r.ticker = textof(entry[tickerkey]);
    r.name = entry.contains(namekey) ? textof(entry[namekey]) : "";
    rows.push_back(std::move(r));
  }
  return rows;
}

int fieldindex(const json& fields, const std::string& name) {
  for (size_t i = 0; i < fields.size(); i++)
    if (fields[i].is_string() && sameword(fields[i].get<std::string>(), name))
      return static_cast<int>(i);
  return -1;
}

std::vector<row> datarows(const json& doc, const readoptions& o) {
  const json& fields = doc["fields"];
  const json& data = doc["data"];
  if (!fields.is_array())
    throw importerror(o.file, 0, 0, std::string("\"fields\" is ") + kindof(fields) +
                                        ", not an array of field names");
  if (!data.is_array())
    throw importerror(o.file, 0, 0, std::string("\"data\" is ") + kindof(data) +
                                        ", not an array of rows");
  auto require = [&](const std::string& named, const char* usual, const char* option) {
    std::string name = named.empty() ? usual : named;
    int i = fieldindex(fields, name);
    if (i < 0)
      throw importerror(o.file, 0, 0,
                        "\"fields\" has no \"" + name + "\" (" + option +
                            "); it has " + fields.dump());
    return i;
  };
  const int ticker = require(o.symbolcolumn, "ticker", "--symbol-column");
  const int name = require(o.namecolumn, "name", "--name-column");
  const int exchange = fieldindex(fields, "exchange");
  if (o.exchange && exchange < 0)
    throw importerror(o.file, 0, 0, "--exchange " + *o.exchange +
                                        ": \"fields\" has no \"exchange\"; it has " +
                                        fields.dump());
  std::vector<row> rows;
  for (size_t i = 0; i < data.size(); i++) {
    const json& d = data[i];
    std::string where = "data[" + std::to_string(i) + "]";
    if (!d.is_array())
      throw importerror(o.file, 0, 0, where + " is " + kindof(d) + ", not an array");
    auto value = [&](int k) { return k >= 0 && k < static_cast<int>(d.size()) ? textof(d[k]) : ""; };
    row r;
    r.where = where;
    r.ticker = value(ticker);
    r.name = value(name);
    // A company of no exchange (null) is of none that can be asked for.
    r.otherexchange = o.exchange && !(exchange < static_cast<int>(d.size()) &&
                                      d[exchange].is_string() &&
                                      sameword(d[exchange].get<std::string>(), *o.exchange));
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace

std::vector<row> readjson(std::string_view text, const readoptions& o) {
  // The order of the companies' keys as the file gives them: the library
  // keeps an object's keys sorted, and "10" sorts before "2".
  std::vector<std::string> order;
  json doc;
  try {
    doc = json::parse(text.begin(), text.end(),
                      [&](int depth, json::parse_event_t event, json& parsed) {
                        if (depth == 1 && event == json::parse_event_t::key)
                          order.push_back(parsed.get<std::string>());
                        return true;
                      });
  } catch (const json::parse_error& e) {
    position p = positionof(text, e.byte > 0 ? e.byte - 1 : 0);
    throw importerror(o.file, p.line, p.column, "bad JSON: " + parsemessage(e));
  } catch (const json::out_of_range& e) {
    // A number too large for a double: the library says which, not where.
    throw importerror(o.file, 0, 0, "bad JSON: " + librarymessage(e));
  }
  if (!doc.is_object())
    throw importerror(o.file, 0, 0,
                      std::string("the JSON is ") + kindof(doc) +
                          ", not an object of companies or of \"fields\" and \"data\"");
  if (doc.contains("fields") && doc.contains("data")) return datarows(doc, o);
  return companies(doc, order, o);
}

}  // namespace import
