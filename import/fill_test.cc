// The fill of each stub the build makes: a good one checked by the system's
// own reader of the format where there is one, and cut or damaged stubs
// refused with the damage named, whatever the records.

#include "import/fill.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/testing.h"

namespace {

struct stubfile {
  fill::form form;
  const char* name;
};

std::vector<stubfile> builtstubs() {
  std::vector<stubfile> s = {{fill::form::elf, "posix"}};
  if (WINDOWS_ON) s.push_back({fill::form::pe, "windows.exe"});
  if (DOS_ON) {
    s.push_back({fill::form::com, "dos.com"});
    s.push_back({fill::form::exe, "dos.exe"});
  }
  return s;
}

std::string stub(const stubfile& s) { return readfile(std::string(STUBS_DIR) + "/" + s.name); }

const std::vector<std::string> records = {
    "ALUMINUM CO OF AMERICA   AA   ", "ANACOMP INC              AAC  ",
    "ALEXANDER & ALEXANDER SVCAAL  "};

// The message of the fill, or "" when it is taken.
std::string refusal(fill::form f, const std::string& bytes) {
  try {
    fill::fillstub(f, bytes, "NOWX", records);
  } catch (const fill::stuberror& e) {
    return e.what();
  }
  return "";
}

std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; p && (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  if (p) pclose(p);
  return out;
}

}  // namespace

// The filled POSIX and Windows programs as binutils reads them: no warning,
// and the records' section the mark and the records.
TEST(Fill, TheFilledProgramsReadWellByBinutils) {
  std::string dir = newfolder("fill");
  const std::string mark("tickerlookup:rs\0", 16);
  std::string all;
  for (const std::string& r : records) all += r;
  {
    std::string path = dir + "/nowx";
    writefile(path, fill::fillstub(fill::form::elf, stub({fill::form::elf, "posix"}), "NOWX", records));
    std::string headers = run("readelf --wide --segments --sections " + path + " 2>&1");
    EXPECT_EQ(std::string::npos, headers.find("arning")) << headers;
    EXPECT_NE(std::string::npos, headers.find(".records")) << headers;
    EXPECT_EQ(mark + all, run("objcopy -O binary --only-section=.records " + path + " /dev/stdout"));
  }
  if (WINDOWS_ON) {
    std::string path = dir + "/nowx.exe";
    writefile(path, fill::fillstub(fill::form::pe, stub({fill::form::pe, "windows.exe"}), "NOWX", records));
    std::string headers = run("x86_64-w64-mingw32-objdump -h " + path + " 2>&1");
    EXPECT_EQ(std::string::npos, headers.find("arning")) << headers;
    const size_t line = headers.find(".records");
    EXPECT_EQ(line + 14, headers.find("0000006a", line)) << headers;
  }
  std::filesystem::remove_all(dir);
}

// Every stub, cut at any of several places, is refused: never filled into a
// program that would load half its code.
TEST(Fill, ACutStubIsRefused) {
  for (const stubfile& s : builtstubs()) {
    const std::string whole = stub(s);
    ASSERT_EQ("", refusal(s.form, whole)) << s.name;
    for (size_t size : {whole.size() - 1, whole.size() - 16, whole.size() / 2, size_t{40},
                        size_t{3}, size_t{0}}) {
      std::string why = refusal(s.form, whole.substr(0, size));
      EXPECT_NE("", why) << s.name << " cut to " << size;
      EXPECT_EQ(0u, why.find("the ")) << why;
    }
    // The last bytes are the records' section or what names the sections.
    EXPECT_NE(std::string::npos, refusal(s.form, whole.substr(0, whole.size() - 1)).find("cut short"))
        << s.name;
  }
}

// A damaged place, or records' section, is named; a program already filled
// is not taken for a stub.
TEST(Fill, ADamagedPlaceIsRefused) {
  for (const stubfile& s : builtstubs()) {
    const std::string whole = stub(s);
    const size_t place = whole.find(std::string("tickerlookup:pl\0", 16));
    ASSERT_NE(std::string::npos, place) << s.name;
    std::string bytes = whole;
    bytes[place + 3] = 'X';
    EXPECT_NE(std::string::npos, refusal(s.form, bytes).find("no place for the records")) << s.name;
    bytes = whole + whole.substr(place, 16);
    EXPECT_NE("", refusal(s.form, bytes)) << s.name << " with a second place";
    bytes = whole;
    // The count, a pointer's size before the mark.
    bytes[place - (s.form == fill::form::elf || s.form == fill::form::pe ? 8 : 4)] = 1;
    EXPECT_NE("", refusal(s.form, bytes)) << s.name << " with a count";
    const std::string filled = fill::fillstub(s.form, whole, "NOWX", records);
    EXPECT_NE(std::string::npos, refusal(s.form, filled).find("not a stub")) << s.name;
    if (s.form == fill::form::exe) continue;  // its records have no mark
    const size_t mark = whole.rfind(std::string("tickerlookup:rs\0", 16));
    ASSERT_NE(std::string::npos, mark) << s.name;
    bytes = whole;
    bytes[mark] = 'T';
    EXPECT_NE("", refusal(s.form, bytes)) << s.name << " with its records' mark damaged";
  }
}

// Headers that point outside the file or at the wrong thing.
TEST(Fill, DamagedHeadersAreRefused) {
  struct damage {
    fill::form form;
    const char* name;
    size_t at, n;
    unsigned long long value;
    const char* says;
  };
  const damage damages[] = {
      {fill::form::elf, "posix", 4, 1, 1, "not a 64-bit"},           // ELFCLASS32
      {fill::form::elf, "posix", 40, 8, 1ull << 40, "cut short"},    // section headers' offset
      {fill::form::elf, "posix", 32, 8, 1ull << 40, "cut short"},    // program headers' offset
      {fill::form::elf, "posix", 62, 2, 0xffff, "no table of section names"},
      {fill::form::pe, "windows.exe", 60, 4, 1u << 30, "cut short"},  // e_lfanew
      {fill::form::pe, "windows.exe", 0, 2, 0, "not an MZ file"},
      {fill::form::exe, "dos.exe", 6, 2, 1, "not a stub's"},          // a relocation
      {fill::form::exe, "dos.exe", 4, 2, 0x7fff, "cut short"},        // pages
      {fill::form::exe, "dos.exe", 22, 2, 3, "not a stub's"},         // CS
  };
  for (const damage& d : damages) {
    if ((d.form == fill::form::pe && !WINDOWS_ON) || (d.form == fill::form::exe && !DOS_ON)) continue;
    std::string bytes = stub({d.form, d.name});
    for (size_t i = 0; i < d.n; i++) bytes[d.at + i] = static_cast<char>(d.value >> (8 * i));
    std::string why = refusal(d.form, bytes);
    EXPECT_NE(std::string::npos, why.find(d.says)) << d.name << " at " << d.at << ": " << why;
  }
}
