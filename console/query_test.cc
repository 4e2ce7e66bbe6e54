#include "console/query.h"

#include <gtest/gtest.h>

// Every byte but a to z stays as it is, 128 to 255 included.
TEST(Query, UpcaseChangesOnlyTheLettersAToZ) {
  char bytes[256];
  for (int i = 0; i < 256; i++) bytes[i] = static_cast<char>(i);
  upcase(bytes, 256);
  for (int i = 0; i < 256; i++) {
    int want = i >= 'a' && i <= 'z' ? i - 32 : i;
    EXPECT_EQ(want, static_cast<unsigned char>(bytes[i])) << "byte " << i;
  }
}
