// Linked into the test programs whose sessions run KOLT and BRUV and check
// what they show against those editions' own records: with a replaced
// listing (./dev edition --replace) every test there fails at the start with
// one message that says so, rather than each on a record it does not find
// (or by reading past the rows it expected).  The program ends there, with
// exit status 1: a failure in an environment's SetUp would only have
// GoogleTest skip the tests.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <iostream>

#include "testing/testing.h"

namespace {

class shippedlistings : public testing::Environment {
 public:
  void SetUp() override {
    const std::string why = replacedlistings();
    if (why.empty()) return;
    std::cerr << why;
    exit(1);
  }
};

testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new shippedlistings);

}  // namespace
