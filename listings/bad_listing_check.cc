// Not part of any program: a test compiles this table and expects the
// compile to fail, naming the rule that its third record breaks and the
// record's place in the table.

#include "listings/record.h"

namespace {

constexpr const char* const namentick[] = {
    "ZENITH ELECTRONICS CORP  ZE   ",
    "ZENITH NATIONAL INSURANCEZNT  ",
    " ZERO CORP-DEL           ZRO  ",
};

static_assert(record::tableok(namentick), "a record breaks a rule");

}  // namespace
