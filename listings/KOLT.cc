// The KOLT edition's listing: the companies of the KOLT exchange, one
// 30-character record each, in ticker order.  See listings/README.md for where
// the records come from and how to change them.

#include "listings/listing.h"
#include "listings/record.h"

namespace {

constexpr const char* const namentick[] = {
    "ALUMINUM CO OF AMERICA   AA   ",
    "AAR CORP                 AIR  ",
    "MCORP                    M    ",
    "ROHM & HAAS CO           ROH  ",
    "SEQUA CORP  -CL A        SQA.A",
    "ALLEGHANY CORP           Y    ",
    "WOOLWORTH (F.W.) CO      Z    ",
    "ZENITH ELECTRONICS CORP  ZE   ",
    "ZENITH NATIONAL INSURANCEZNT  ",
    "ZERO CORP-DEL            ZRO  ",
};

static_assert(record::tableok(namentick), "a KOLT record breaks a rule");

}  // namespace

const listing KOLT = {"KOLT", namentick,
                      sizeof namentick / sizeof namentick[0]};
