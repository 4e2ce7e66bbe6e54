#include "console/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/testing.h"

TEST(Inschar, InsertsAtTheStartTheMiddleAndTheEnd) {
  struct {
    const char* instring;
    const char* oldstring;
    int pos;
    const char* want;
  } cases[] = {
      {"<>", "abcdef", 0, "<>abcdef"},
      {"<>", "abcdef", 2, "ab<>cdef"},
      {"<>", "abcdef", 6, "abcdef<>"},
      {"", "abcdef", 3, "abcdef"},
      {"<>", "", 0, "<>"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(c.want, inschar(c.instring, c.oldstring, c.pos))
        << "inserting \"" << c.instring << "\" at " << c.pos;
}

TEST(Inschar, LeavesItsArgumentsAsTheyAre) {
  // Writable arrays, so that a stray write would show up in the comparison.
  char oldstring[] = "ZERO CORP-DEL            ZRO  ";
  const char instring[] = " | ";
  inschar(instring, oldstring, 25);
  EXPECT_STREQ("ZERO CORP-DEL            ZRO  ", oldstring);
  EXPECT_STREQ(" | ", instring);
}

TEST(Inschar, NeverGivesMoreThanOneScreenLine) {
  std::string seventy(70, 'x');
  std::string got = inschar("0123456789ABCDEF", seventy.c_str(), 35);
  // 70 + 16 characters make 86; the cut at 80 leaves 35 + 16 + 29.
  EXPECT_EQ(std::string(35, 'x') + "0123456789ABCDEF" + std::string(29, 'x'), got);
}

TEST(Inschar, KeepsAPositionPastTheEndInsideTheText) {
  EXPECT_STREQ("abc<>", inschar("<>", "abc", 10));
  EXPECT_STREQ("<>abc", inschar("<>", "abc", -1));
}

// Every line of the result table lines its frames up in columns 0, 27 and 34.
TEST(Table, RowsLineUpWithHeadAndFoot) {
  const char* record = "ZENITH NATIONAL INSURANCEZNT  ";
  std::string row = std::string(rowleft) +
                    inschar(rowseparator, record, rowseparatorpos) + rowright;
  EXPECT_EQ(cp437("║ZENITH NATIONAL INSURANCE ║ ZNT  ║\n"), row);

  std::string table = std::string(tablehead) + row + tablefoot;
  size_t start = 0;
  // Three lines of head, one row and one foot.
  for (int line = 0; line < 5; line++) {
    size_t end = table.find('\n', start);
    ASSERT_NE(std::string::npos, end);
    std::string l = table.substr(start, end - start);
    // Must stop the test on a short line, since column 34 is indexed next.
    ASSERT_EQ(35u, l.size()) << "line " << line;
    for (size_t column : {0, 27, 34})
      EXPECT_NE(' ', l[column]) << "line " << line << " column " << column;
    start = end + 1;
  }
}
