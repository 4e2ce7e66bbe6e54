#include "import/webpage.h"

#include <algorithm>
#include <cstring>
#include <regex>

#include "import/text.h"
#include "listings/record.h"

namespace webpage {
namespace {

constexpr std::string_view heading = "tickerlookup web page stub\n";
// The program's place for its records: a string it copies them from.
constexpr std::string_view place = "\"@EDITION@\"";

struct part {
  std::string kind;
  std::string name;
  std::string_view bytes;
};

std::vector<part> parse(std::string_view s) {
  if (s.substr(0, heading.size()) != heading)
    throw damaged("not a web page stub: it does not begin with the line \"" +
                  std::string(heading.substr(0, heading.size() - 1)) + "\"");
  std::vector<part> parts;
  size_t at = heading.size();
  for (;;) {
    size_t eol = s.find('\n', at);
    if (eol == std::string_view::npos)
      throw damaged("the web page stub is cut short: it has no \"end\" line after its last part");
    std::string_view line = s.substr(at, eol - at);
    at = eol + 1;
    if (line == "end") {
      if (at != s.size()) throw damaged("the web page stub has bytes after its \"end\" line");
      break;
    }
    // KIND SIZE NAME
    size_t a = line.find(' '), b = a == std::string_view::npos ? a : line.find(' ', a + 1);
    std::string_view kind = line.substr(0, a);
    std::string_view size = a == std::string_view::npos ? "" : line.substr(a + 1, b - a - 1);
    std::string name(b == std::string_view::npos ? "" : line.substr(b + 1));
    bool digits = !size.empty() && size.size() < 10 &&
                  std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; });
    if ((kind != "file" && kind != "template" && kind != "program") || !digits || name.empty() ||
        name.find('/') != std::string::npos || name[0] == '.')
      throw damaged("the web page stub is damaged: \"" + std::string(line.substr(0, 80)) +
                    "\" is not a part's line (KIND SIZE NAME)");
    size_t n = std::stoul(std::string(size));
    if (n > s.size() - at || s.size() - at - n < 1)
      throw damaged("the web page stub is cut short in its part " + name);
    if (s[at + n] != '\n')
      throw damaged("the web page stub is damaged: its part " + name +
                    " is not the size its line gives");
    for (const part& p : parts)
      if (p.name == name) throw damaged("the web page stub has two parts named " + name);
    parts.push_back({std::string(kind), name, s.substr(at, n)});
    at += n + 1;
  }
  size_t programs = std::count_if(parts.begin(), parts.end(),
                                  [](const part& p) { return p.kind == "program"; });
  if (programs != 1)
    throw damaged("the web page stub is damaged: it has " + std::to_string(programs) +
                  " programs, not one");
  if (std::none_of(parts.begin(), parts.end(), [](const part& p) { return p.name == "index.html"; }))
    throw damaged("the web page stub is damaged: it has no index.html");
  return parts;
}

void replaceall(std::string& s, std::string_view from, std::string_view to) {
  for (size_t i = s.find(from); i != std::string::npos; i = s.find(from, i + to.size()))
    s.replace(i, from.size(), to);
}

// The characters HTML gives a meaning, as the build writes the origin into
// an attribute.
std::string escapehtml(const std::string& text) {
  std::string s = text;
  replaceall(s, "&", "&amp;");
  replaceall(s, "\"", "&quot;");
  replaceall(s, "<", "&lt;");
  replaceall(s, ">", "&gt;");
  return s;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

void check(const edition& e) {
  bool word = e.word.size() == 4 && std::all_of(e.word.begin(), e.word.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
  if (!word)
    throw std::invalid_argument("bad edition word \"" + e.word +
                                "\": it is four letters or digits");
  if (e.records.empty()) throw std::invalid_argument("an edition has at least one record");
  for (const std::string& r : e.records)
    if (r.size() != static_cast<size_t>(record::width) ||
        !std::all_of(r.begin(), r.end(), record::isallowed))
      throw std::invalid_argument("not a record: \"" + r + "\"");
}

// The service worker's version: a hash of every other file of the page
// (64-bit FNV-1a over each one's name and bytes), so that the worker's bytes
// change whenever the page's do and a returning visitor's browser takes the
// page anew (console/web/sw.js.in).
void stampworker(std::vector<file>& files) {
  constexpr std::string_view mark = "@SW_VERSION@";
  for (file& worker : files) {
    size_t at = worker.bytes.find(mark);
    if (worker.name != "sw.js" || at == std::string::npos) continue;
    unsigned long long h = 14695981039346656037ull;
    auto add = [&](std::string_view bytes) {
      for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
      h = (h ^ 0xff) * 1099511628211ull;
    };
    for (const file& f : files)
      if (&f != &worker) {
        add(f.name);
        add(f.bytes);
      }
    static const char digits[] = "0123456789abcdef";
    std::string version;
    for (int shift = 60; shift >= 0; shift -= 4) version += digits[h >> shift & 15];
    worker.bytes.replace(at, mark.size(), version);
  }
}

}  // namespace

std::vector<file> folder(std::string_view stub, const edition& e) {
  check(e);
  std::vector<part> parts = parse(stub);
  const std::string word = upper(e.word), program = lower(e.word);
  const std::pair<std::string_view, std::string> values[] = {
      {"@WORD@", word},
      {"@COUNT_TEXT@", import::grouped(e.records.size())},
      {"@ORIGIN@", escapehtml(e.origin)},
      {"@PROGRAM@", program},
  };
  std::vector<file> files;
  for (const part& p : parts) {
    file f{p.name, std::string(p.bytes)};
    replaceall(f.name, "@PROGRAM@", program);
    if (p.kind == "template") {
      // In one pass, as the build's configure_file: a value is not read again.
      std::string t;
      for (size_t i = 0; i < f.bytes.size();) {
        bool hit = false;
        if (f.bytes[i] == '@')
          for (const auto& [name, value] : values)
            if (f.bytes.compare(i, name.size(), name) == 0) {
              t += value;
              i += name.size();
              hit = true;
              break;
            }
        if (!hit) t += f.bytes[i++];
      }
      f.bytes = std::move(t);
    } else if (p.kind == "program") {
      size_t at = f.bytes.find(place);
      if (at == std::string::npos || f.bytes.find(place, at + 1) != std::string::npos)
        throw damaged(std::string("the web page stub's program is damaged: its place for "
                                  "the records, the string ") + std::string(place) + ", is " +
                      (at == std::string::npos ? "not there" : "there more than once"));
      // The word, then the records one against the next, as a string of
      // one character a byte: records are printable ASCII with no quote or
      // backslash, so they need no escape.
      std::string text;
      text.reserve(6 + e.records.size() * record::width);
      text += '"';
      text += word;
      for (const std::string& r : e.records) text += r;
      text += '"';
      f.bytes.replace(at, place.size(), text);
    }
    files.push_back(std::move(f));
  }
  stampworker(files);
  return files;
}

namespace {

std::string base64(std::string_view bytes) {
  static const char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string s;
  s.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    s += digits[v >> 18 & 63];
    s += digits[v >> 12 & 63];
    s += i + 1 < bytes.size() ? digits[v >> 6 & 63] : '=';
    s += i + 2 < bytes.size() ? digits[v & 63] : '=';
  }
  return s;
}

std::string mediatype(const std::string& name) {
  auto ends = [&](const char* suffix) {
    size_t n = strlen(suffix);
    return name.size() >= n && name.compare(name.size() - n, n, suffix) == 0;
  };
  if (ends(".woff2")) return "font/woff2";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".css")) return "text/css";
  if (ends(".js")) return "text/javascript";
  return "application/octet-stream";
}

}  // namespace

std::string single(std::string_view stub, const edition& e) {
  std::vector<file> files = folder(stub, e);
  auto named = [&](const std::string& name) -> const std::string& {
    for (const file& f : files)
      if (f.name == name) return f.bytes;
    throw damaged("the web page stub is damaged: its page names " + name +
                  ", which it does not have");
  };
  auto dataurl = [&](const std::string& name) {
    return "data:" + mediatype(name) + ";base64," + base64(named(name));
  };
  // A script inside the page ends at the first "</script" in it; written
  // "<\/script" it means the same inside a string, pattern or comment.
  auto inlined = [](std::string text) {
    static const std::regex end("</(script)", std::regex::icase);
    return std::regex_replace(text, end, "<\\/$1");
  };
  std::string html = named("index.html");
  std::string scripts, out;
  // The page's own tags, one a line, as index.html.in writes them.
  static const std::regex tag(R"(<(link|script)\b([^>]*)>(</script>)?\n?)");
  static const std::regex href(R"re(\b(?:href|src)="([^"]*)")re");
  static const std::regex rel(R"re(\brel="([^"]*)")re");
  static const std::regex url(R"re(url\("([^"/:]*)"\))re");
  size_t last = 0;
  for (auto m = std::sregex_iterator(html.begin(), html.end(), tag); m != std::sregex_iterator();
       ++m) {
    out.append(html, last, m->position() - last);
    last = m->position() + m->length();
    std::string attributes = (*m)[2], kind = (*m)[1];
    std::smatch h, r;
    bool hashref = std::regex_search(attributes, h, href);
    std::string target = hashref ? h[1].str() : "", relation;
    if (std::regex_search(attributes, r, rel)) relation = r[1];
    if (kind == "script") {
      if (!hashref) {
        out += m->str();  // a script in the page already
        continue;
      }
      // Run where a deferred script runs: once the page is read.
      scripts += "<script>" + inlined(named(target)) + "</script>\n";
    } else if (relation == "stylesheet") {
      std::string css = named(target), sheet;
      size_t at = 0;
      for (auto u = std::sregex_iterator(css.begin(), css.end(), url); u != std::sregex_iterator();
           ++u) {
        sheet.append(css, at, u->position() - at);
        sheet += "url(\"" + dataurl((*u)[1]) + "\")";
        at = u->position() + u->length();
      }
      sheet.append(css, at, std::string::npos);
      out += "<style>\n" + sheet + "</style>\n";
    } else if (relation == "icon") {
      std::string t = m->str();
      t.replace(t.find(target), target.size(), dataurl(target));
      out += t;
    } else if (relation == "manifest" || relation == "preload") {
      // A manifest and a service worker need a folder; the font is inside.
    } else {
      out += m->str();
    }
  }
  out.append(html, last, std::string::npos);
  // A page saved alone has no site around it: its link up to the site's
  // page would lead nowhere.
  static const std::regex up(R"re(\s*<a href="\.\./">[^<]*</a>)re");
  out = std::regex_replace(out, up, "");
  size_t body = out.rfind("</body>");
  if (body == std::string::npos)
    throw damaged("the web page stub is damaged: its index.html has no </body>");
  out.insert(body, scripts);
  return out;
}

std::string origin(const std::string& sourceline) {
  // As the build's listing_origin does it: the parts between "; ", less
  // those a line under a terminal has no room for.
  static const std::regex left(R"(^(SHA-256|modified|options) |^[0-9,]+ bytes?$)");
  std::string parts = sourceline, s;
  replaceall(parts, "; ", ";");
  size_t at = 0;
  bool first = true;
  for (;;) {
    size_t end = parts.find(';', at);
    std::string p = parts.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!std::regex_search(p, left)) {
      s += (first ? "" : "; ") + p;
      first = false;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return s;
}

}  // namespace webpage
