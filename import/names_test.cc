// The rules that make a file's ticker and company name a record's fields,
// shown on names as the exchanges' and the regulator's files spell them.

#include "import/names.h"

#include <gtest/gtest.h>

TEST(Names, FromTheFilesSpellingToTheListingsStyle) {
  struct {
    const char* given;
    char tickerclass;  // the class letter of the row's ticker, or 0
    const char* name;
  } cases[] = {
      // The security words symbol files add are dropped.
      {"Apple Inc. - Common Stock", 0, "APPLE INC"},
      {"Agilent Technologies, Inc. Common Stock", 0, "AGILENT TECHNOLOGIES INC"},
      {"Check Point Software Technologies Ltd. - Ordinary Shares", 0, "CHECK POINT SOFTWARE TECH"},
      {"AstraZeneca PLC - American Depositary Shares", 0, "ASTRAZENECA PLC"},
      {"Alibaba Group Holding Limited American Depositary Shares each representing eight Ordinary share",
       0, "ALIBABA GROUP HOLDING LTD"},
      {"ASML Holding N.V. - New York Registry Shares", 0, "ASML HOLDING N.V."},
      {"Berkshire Hathaway Inc. New Common Stock", 0, "BERKSHIRE HATHAWAY INC"},
      {"Boeing Company (The) Common Stock", 0, "BOEING CO (THE)"},
      // ... but the first word stays, whatever it is.
      {"ADS-TEC Energy PLC - Ordinary Shares", 0, "ADS-TEC ENERGY PLC"},
      {"Common Stock", 0, "COMMON STOCK"},
      // A share class is the -CL note, from the name or the ticker; the
      // company's part is cut so that the note fits.
      {"Alphabet Inc. - Class A Common Stock", 0, "ALPHABET INC  -CL A"},
      {"Alphabet Inc. - Class C Capital Stock", 0, "ALPHABET INC  -CL C"},
      {"Brown-Forman Corporation Class B Common Stock", 'B', "BROWN-FORMAN CORP  -CL B"},
      {"Shopify Inc. Class A Subordinate Voting Shares", 0, "SHOPIFY INC  -CL A"},
      {"Visa Inc. Class A", 0, "VISA INC  -CL A"},
      {"Berkshire Hathaway Inc.", 'B', "BERKSHIRE HATHAWAY  -CL B"},
      {"Liberty Broadband Corporation - Class A Common Stock", 0, "LIBERTY BROADBAND  -CL A"},
      {"SEQUA CORP  -CL A", 'A', "SEQUA CORP  -CL A"},
      {"Moog Inc. Class A Common Stock", 'B', "MOOG INC  -CL A"},
      // Legal forms short and without their full stop; a full stop after a
      // single letter stays.
      {"Microsoft Corporation", 0, "MICROSOFT CORP"},
      {"The Coca-Cola Company", 0, "THE COCA-COLA CO"},
      {"Imperial Oil Limited", 0, "IMPERIAL OIL LTD"},
      {"JPMorgan Chase & Co.", 0, "JPMORGAN CHASE & CO"},
      {"U.S. Bancorp", 0, "U.S. BANCORP"},
      {"Zions Bancorporation, N.A.", 0, "ZIONS BANCORPORATION N.A."},
      {"Amazon.com, Inc.", 0, "AMAZON.COM INC"},
      // Transliterated to ASCII, upper case.
      {"Société Générale S.A.", 0, "SOCIETE GENERALE S.A."},
      {"Schloß Wachenheim AG", 0, "SCHLOSS WACHENHEIM AG"},
      {"Sjælsø Gruppen A/S", 0, "SJAELSO GRUPPEN A/S"},
      {"Ørsted A/S", 0, "ORSTED A/S"},
      {"McDonald’s Corporation", 0, "MCDONALD'S CORP"},
      {"L’Oréal S.A.", 0, "L'OREAL S.A."},
      {"Rio Tinto plc – ADR", 0, "RIO TINTO PLC"},
      {"Lululemon Athletica Inc.®", 0, "LULULEMON ATHLETICA INC"},
      // Characters outside the record's set are made a blank, or dropped
      // where they sit inside a word; blanks are folded; cut to 25.
      {"H & M Hennes & Mauritz AB, Class B", 0, "H & M HENNES & MAU  -CL B"},
      {"Koninklijke Philips N.V. \"Royal Philips\"", 0, "KONINKLIJKE PHILIPS N.V."},
      {"E*TRADE Financial Corporation", 0, "ETRADE FINANCIAL CORP"},
      {"Yahoo! Inc.", 0, "YAHOO INC"},
      {"  Alcoa   Corporation\tCommon Stock ", 0, "ALCOA CORP"},
      {"Roche Holding AG\r\nGenussscheine", 0, "ROCHE HOLDING AG GENUSSSC"},
      {"Invesco QQQ Trust, Series 1", 0, "INVESCO QQQ TRUST SERIES"},
      {"International Business Machines Corporation", 0, "INTERNATIONAL BUSINESS MA"},
      {"SPDR S&P 500 ETF Trust", 0, "SPDR S&P 500 ETF TRUST"},
      {"BANK OF AMERICA CORP /DE/", 0, "BANK OF AMERICA CORP /DE/"},
      // Nothing left: the row has no name a record can show.
      {"東京電力ホールディングス", 0, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    std::string name = import::recordname(c.given, c.tickerclass);
    EXPECT_EQ(c.name, name) << c.given;
  }
}

