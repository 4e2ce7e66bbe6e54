// The BRUV edition's listing: the companies of the BRUV exchange, one
// 30-character record each, in ticker order.  See listings/README.md for where
// the records come from and how to change them.

#include "listings/listing.h"
#include "listings/record.h"

namespace {

constexpr const char* const namentick[] = {
    "AMERICAN MEDICAL BLDGS INA    ",
    "BROWN-FORMAN INC  -CL B  BF.B ",
    "EVEREST & JENNINGS  -CL AEJ.A ",
    "ODETICS INC  -CL B       O.B  ",
    "WATSCO INC  -CL B        WSO.B",
    "CROSBY (PHILIP) ASSOCIATEZDC  ",
};

static_assert(record::tableok(namentick), "a BRUV record breaks a rule");

}  // namespace

const listing BRUV = {"BRUV", namentick,
                      sizeof namentick / sizeof namentick[0]};
