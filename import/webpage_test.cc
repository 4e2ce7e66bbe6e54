/*
 * Checks how a web page stub is filled, by building small stubs in memory and reading what
 * folder(), single() and origin() return. part() and stubof() lay a stub out byte for byte, the
 * shared edition nowx fills it, and named() picks one file from the result. A bad stub has to
 * throw damaged and a bad edition std::invalid_argument. Where WEB_STUB is defined, a last test
 * puts the stub at that path through folder() and names().
 */
#include "import/webpage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// One part as the parser reads it: kind "file", name "a" and bytes "abc" give "file 3 a\nabc\n".
// The size is counted from the bytes, so a case with a wrong size has to be written by hand.
std::string part(const std::string& kind, const std::string& name, const std::string& bytes) {
  return kind + " " + std::to_string(bytes.size()) + " " + name + "\n" + bytes + "\n";
}

const std::string heading = "tickerlookup web page stub\n";
// Has a tag for each way single() treats one: icon, manifest, preload, style sheet and script.
// folder() fills the marks first, so single() already finds the program under its final name.
const std::string html =
    "<!DOCTYPE html>\n<head>\n<title>@WORD@</title>\n"
    "<link rel=\"icon\" href=\"icon.svg\" type=\"image/svg+xml\">\n"
    "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n"
    "<link rel=\"preload\" href=\"font.woff2\" as=\"font\" type=\"font/woff2\" crossorigin>\n"
    "<link rel=\"stylesheet\" href=\"page.css\">\n"
    "<script defer src=\"@PROGRAM@.js\"></script>\n"
    "<script defer src=\"page.js\"></script>\n"
    "</head>\n<body>\n<p data-origin=\"@ORIGIN@\">@WORD@ edition, @COUNT_TEXT@ records</p>\n"
    "<p><button id=\"again\" type=\"button\" hidden>Start again</button>\n"
    "<a href=\"../\">Every edition</a></p>\n"
    "</body>\n</html>\n";
// The quotes belong to the place: folder() replaces them along with the mark and writes its own
// pair.
const std::string program = "var tickerlookupedition = \"@EDITION@\";\nrun(tickerlookupedition);\n";

std::string stubof(const std::string& programtext = program) {
  return heading + part("template", "index.html", html) +
         part("program", "@PROGRAM@.js", programtext) +
         part("file", "page.js", "say('</script>'); // @WORD@ stays\n") +
         part("file", "page.css", "@font-face { src: url(\"font.woff2\"); }\n") +
         part("file", "font.woff2", std::string("\0\1\2\3", 4)) +
         part("file", "icon.svg", "<svg/>") + "end\n";
}

// The word is in small letters to show both cases: NOWX in the text, nowx in the program's file
// name. Each record is exactly 30 characters, and the origin has quotes and angle brackets for the
// HTML escape.
const webpage::edition nowx{"nowx",
                            {"ALPHA & OMEGA CORP       AO   ", "ZENITH ELECTRONICS CORP  ZE   "},
                            "imported from a \"b\" <c>"};

// The result refers into files, or to a static string when the name is missing, so a missing file
// shows as a failed comparison. It must not be used after the vector is gone.
const std::string& named(const std::vector<webpage::file>& files, const std::string& name) {
  for (const webpage::file& f : files)
    if (f.name == name) return f.bytes;
  static const std::string none = "(no such file)";
  return none;
}

TEST(WebPage, FillsTheFolder) {
  const webpage::edition& e = nowx;
  std::vector<webpage::file> files = webpage::folder(stubof(), e);
  ASSERT_EQ(files.size(), 6u);
  // The word comes first, then the records with nothing between them, all inside one pair of
  // quotes.
  EXPECT_EQ(named(files, "nowx.js"),
            "var tickerlookupedition = \"NOWX" + e.records[0] + e.records[1] +
                "\";\nrun(tickerlookupedition);\n");
  const std::string& page = named(files, "index.html");
  EXPECT_NE(page.find("<title>NOWX</title>"), std::string::npos) << page;
  EXPECT_NE(page.find("data-origin=\"imported from a &quot;b&quot; &lt;c&gt;\">NOWX edition, "
                      "2 records"),
            std::string::npos)
      << page;
  // Hosted alone, with no site around it: no link up to one, the page's own
  // controls kept.
  EXPECT_EQ(page.find("Every edition"), std::string::npos) << page;
  EXPECT_NE(page.find("<p><button id=\"again\" type=\"button\" hidden>Start again</button></p>"),
            std::string::npos)
      << page;
  // Files are copied as they are, a template's names and all.
  EXPECT_EQ(named(files, "page.js"), "say('</script>'); // @WORD@ stays\n");
  // The length is given because the first byte is zero, where a plain C string would end.
  EXPECT_EQ(named(files, "font.woff2"), std::string("\0\1\2\3", 4));
}

// Commas begin at four digits. The word "records" stands in the template itself, so a count of one
// reads "1 records".
TEST(WebPage, ThousandsAsTheBuildWritesThem) {
  for (auto [n, text] : std::vector<std::pair<size_t, std::string>>{
           {1, "1 records"}, {999, "999 records"}, {1000, "1,000 records"},
           {12000, "12,000 records"}, {1234567, "1,234,567 records"}}) {
    webpage::edition e{"NOWX", std::vector<std::string>(n, nowx.records[1]), "o"};
    // Has to be a copy: named() refers into a vector that is gone after this statement.
    std::string page = named(webpage::folder(stubof(), e), "index.html");
    EXPECT_NE(page.find("edition, " + text), std::string::npos) << n;
  }
}

TEST(WebPage, OneFileHoldsTheWholePage) {
  std::string page = webpage::single(stubof(), nowx);
  // The scripts in the order the page names them, after the body's text.
  size_t body = page.find("<p data-origin"), programat = page.find("<script>var tickerlookup"),
         pageat = page.find("<script>say(");
  EXPECT_LT(body, programat);
  EXPECT_LT(programat, pageat);
  // The comparison before this one also holds when pageat is npos, so its presence is checked
  // apart.
  EXPECT_NE(pageat, std::string::npos) << page;
  // Left whole, the "</script>" in page.js's string would end the script element there.
  EXPECT_NE(page.find("say('<\\/script>')"), std::string::npos) << page;
  EXPECT_EQ(page.find("src=\""), std::string::npos) << page;
  EXPECT_EQ(page.find("manifest"), std::string::npos) << page;
  // Saved alone it has no site to link up to; the page's own controls stay.
  EXPECT_EQ(page.find("Every edition"), std::string::npos) << page;
  // The white space before the link is cut with it, so </button> and </p> meet.
  EXPECT_NE(page.find("<p><button id=\"again\" type=\"button\" hidden>Start again</button></p>"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("preload"), std::string::npos) << page;
  // Four bytes make one group of three and one left over: 00 01 02 is "AAEC", and 03 is "Aw" with
  // two '=' to fill the group.
  EXPECT_NE(page.find("<style>\n@font-face { src: url(\"data:font/woff2;base64,AAECAw==\"); }\n"
                      "</style>"),
            std::string::npos)
      << page;
  // Only the target inside the tag is replaced, so the type attribute still follows it.
  EXPECT_NE(page.find("href=\"data:image/svg+xml;base64,PHN2Zy8+\" type="), std::string::npos)
      << page;
}

// A case must pass the earlier checks to reach its own. Each part is checked as it is read, then
// the number of programs, then index.html, and last the program's place. So two index.html parts
// are refused before the lack of a program is noticed.
TEST(WebPage, RefusesADamagedStub) {
  const std::string good = stubof();
  const std::string part1 = part("template", "index.html", html);
  // says is a piece of the expected message, which shows that the intended check refused the stub
  // and not another one.
  struct damage {
    std::string stub, says;
  } damages[] = {
      {"", "not a web page stub"},
      {"<!DOCTYPE html>\n", "not a web page stub"},
      {heading, "cut short: it has no \"end\" line"},
      {good.substr(0, good.size() - 4), "cut short: it has no \"end\" line"},
      {good.substr(0, heading.size() + 40), "cut short in its part index.html"},
      {good + "x", "bytes after its \"end\" line"},
      {heading + "file 3 a\nabcd\nend\n", "its part a is not the size its line gives"},
      {heading + "folder 3 a\nabc\nend\n", "\"folder 3 a\" is not a part's line"},
      {heading + "file -3 a\nabc\nend\n", "is not a part's line"},
      {heading + "file 3 ../a\nabc\nend\n", "is not a part's line"},
      {heading + "file 3\nabc\nend\n", "is not a part's line"},
      {heading + part1 + "end\n", "it has 0 programs, not one"},
      {heading + part1 + part("program", "a.js", "\"@EDITION@\"") +
           part("program", "b.js", "\"@EDITION@\"") + "end\n",
       "it has 2 programs"},
      {heading + part1 + part1 + "end\n", "two parts named index.html"},
      {heading + part("program", "a.js", "\"@EDITION@\"") + "end\n", "it has no index.html"},
      {stubof("var tickerlookupedition = \"@EDITI0N@\";"),
       "its place for the records, the string \"@EDITION@\", is not there"},
      {stubof("\"@EDITION@\"; \"@EDITION@\""), "is there more than once"},
  };
  for (const damage& d : damages) {
    try {
      webpage::folder(d.stub, nowx);
      // Reached only when nothing was thrown. It does not end the test, so the other cases still
      // run.
      ADD_FAILURE() << "taken: " << d.stub;
    } catch (const webpage::damaged& e) {
      EXPECT_NE(std::string(e.what()).find(d.says), std::string::npos)
          << e.what() << "\nnot: " << d.says;
    }
  }
  // folder() would take this stub, as it does not follow the page's links. single() does, and
  // throws at the first file it cannot find, here the icon.
  EXPECT_THROW(webpage::single(heading + part1 + part("program", "a.js", "\"@EDITION@\"") +
                                   "end\n", nowx),
               webpage::damaged);  // the page's page.css is not there
}

// The stub is good, so the edition alone is at fault. The last record is 30 characters long and
// passes the width check, which leaves its quotes as the reason to refuse it.
TEST(WebPage, RefusesWhatIsNoEdition) {
  for (const webpage::edition& e : std::vector<webpage::edition>{
           {"NOW", nowx.records, ""}, {"NOWXX", nowx.records, ""}, {"NO-X", nowx.records, ""},
           {"NOWX", {}, ""}, {"NOWX", {"SHORT"}, ""},
           {"NOWX", {"ZENITH \"ELECTRONICS\" CORP ZE  "}, ""}})
    EXPECT_THROW(webpage::folder(stubof(), e), std::invalid_argument) << e.word;
}

// A part is dropped as a size only when the whole of it is one: "888 bytes" and "1 byte" go, but
// "imported from 12,345 bytes" stays.
TEST(WebPage, OriginAsTheBuildShowsIt) {
  for (auto [line, shown] : std::vector<std::pair<std::string, std::string>>{
           {"imported from symbols.txt; 888 bytes; SHA-256 ab12; modified "
            "2025-12-25T22:00:00Z; options --exchange N",
            "imported from symbols.txt"},
           {"imported from a.json; 1 byte; downloaded from https://example.org/a.json; dated "
            "2026-01-02; SHA-256 ff; options none",
            "imported from a.json; downloaded from https://example.org/a.json; dated 2026-01-02"},
           {"imported from 12,345 bytes", "imported from 12,345 bytes"},
       })
    EXPECT_EQ(webpage::origin(line), shown) << line;
}

#ifdef WEB_STUB
// Binary mode keeps line ends as they are, since the sizes in the stub count bytes. A file that
// cannot be opened gives an empty string.
std::string readfile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stub the build makes: every page's file, and nothing of an edition's
// left unfilled; cut anywhere or with its place changed, it is refused.
TEST(WebPage, TheBuiltStub) {
  std::string stub = readfile(WEB_STUB);
  // An unreadable or nearly empty stub ends the test here, before the steps that need its
  // contents.
  ASSERT_GT(stub.size(), 100000u);
  std::vector<webpage::file> files = webpage::folder(stub, nowx);
  std::vector<std::string> names;
  for (const webpage::file& f : files) {
    names.push_back(f.name);
    if (f.name == "index.html" || f.name == "manifest.webmanifest" || f.name == "sw.js" ||
        f.name == "nowx.js") {
      // @SW_VERSION@ is not among the template's values: stampworker() fills it after the other
      // files are done, as it hashes them.
      for (const char* left : {"@WORD@", "@COUNT_TEXT@", "@ORIGIN@", "@PROGRAM@", "@EDITION@",
                               "@SW_VERSION@"})
        EXPECT_EQ(f.bytes.find(left), std::string::npos) << f.name << " " << left;
    }
    // Hosted alone, neither the page nor its worker's page for a visit with
    // no network links up to a site that is not there.
    if (f.name == "index.html" || f.name == "sw.js") {
      EXPECT_EQ(f.bytes.find("../"), std::string::npos) << f.name;
    }
  }
  // Compared before the sort, so the order of the files counts too.
  EXPECT_EQ(names, webpage::names(stub, "NOWX"));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{
                       "DejaVuSansMono-LICENSE.txt", "DejaVuSansMono.woff2", "icon.svg",
                       "index.html", "manifest.webmanifest", "nowx.js", "page.css", "page.js",
                       "sw.js", "xterm-LICENSE.txt", "xterm.css", "xterm.js"}));
  // The service worker's version changes with the records, so that a page
  // filled anew reaches a returning visitor.
  webpage::edition other = nowx;
  // One record fewer changes the program and the count in the page, and so the hash.
  other.records.pop_back();
  EXPECT_NE(named(files, "sw.js"), named(webpage::folder(stub, other), "sw.js"));
  // The same stub and edition give the same version, so an unchanged page keeps its worker.
  EXPECT_EQ(named(files, "sw.js"), named(webpage::folder(stub, nowx), "sw.js"));
  // One byte less takes the line end from "end"; 30 bytes leave the 27 of the heading and three of
  // the first part's line.
  for (size_t cut : {stub.size() - 1, stub.size() / 2, size_t{30}})
    EXPECT_THROW(webpage::folder(stub.substr(0, cut), nowx), webpage::damaged) << cut;
  std::string moved = stub;
  // Overwrites the mark's first '@', just past the quote. The size stays the same, so the stub
  // still parses and the missing place is what gets refused.
  moved[moved.find("\"@EDITION@\"") + 1] = '#';
  EXPECT_THROW(webpage::folder(moved, nowx), webpage::damaged);
}
#endif

}  // namespace
