// Each format's fixture imported whole: the records it makes, in ticker
// order, and the rows it does not list.  The fixtures hold the awkward rows
// of each kind of file: classes, preferred and test issues, a repeated or
// long ticker, quoted commas and line breaks, BOM, CR LF, the footer line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing.h"
#include "import/edition.h"

namespace {

using strings = std::vector<std::string>;

import::edition importfixture(const std::string& name, import::readoptions o = {}) {
  o.file = name;
  return import::importlisting(readfile(std::string(TESTDATA) + "/" + name), o);
}

import::readoptions exchange(const std::string& code) {
  import::readoptions o;
  o.exchange = code;
  return o;
}

}  // namespace

TEST(Formats, PipeSymbolDirectoryWithTestIssuesAndFooter) {
  import::edition e = importfixture("symbols.txt");  // CR LF line ends
  EXPECT_EQ((strings{
                "APPLE INC                AAPL ",
                "ADOBE INC                ADBE ",
                "AMAZON.COM INC           AMZN ",
                "ASML HOLDING N.V.        ASML ",
                "COMCAST CORP  -CL A      CMCSA",
                "ALPHABET INC  -CL C      GOOG ",
                "ALPHABET INC  -CL A      GOOGL",
                "JD.COM INC               JD   ",
                "LIBERTY GLOBAL LTD  -CL ALBTYA",
                "MICROSOFT CORP           MSFT ",
                "NVIDIA CORP              NVDA ",
                "INVESCO QQQ TRUST SERIES QQQ  ",
            }),
            e.records);
  EXPECT_EQ("12 records; 2 rows not listed: 2 test issues", import::summary(e));
}

TEST(Formats, PipeDirectoryOfOtherExchangesAndTheExchangeOption) {
  import::edition all = importfixture("other-symbols.txt");
  EXPECT_EQ((strings{
                "AGILENT TECHNOLOGIES INC A    ",
                "ALCOA CORP               AA   ",
                "BOEING CO                BA   ",
                "BANK OF AMERICA CORP     BAC  ",
                "BROWN-FORMAN CORP  -CL A BF.A ",
                "BROWN-FORMAN CORP  -CL B BF.B ",
                "BERKSHIRE HATHAWAY  -CL ABRK.A",
                "BERKSHIRE HATHAWAY  -CL BBRK.B",
                "INTL BUSINESS MACHINES   IBM  ",
                "IMPERIAL OIL LTD         IMO  ",
                "COCA-COLA CO             KO   ",
                "SPDR S&P 500 ETF TRUST   SPY  ",
            }),
            all.records);
  EXPECT_EQ("12 records; 3 rows not listed: 1 preferred issue, 1 unit, 1 test issue",
            import::summary(all));

  import::edition nyse = importfixture("other-symbols.txt", exchange("n"));
  EXPECT_EQ(10u, nyse.records.size());
  EXPECT_EQ("10 records; 5 rows not listed: 1 preferred issue, 1 unit, 3 of other exchanges",
            import::summary(nyse));
}

import::readoptions allsecurities() {
  import::readoptions o;
  o.allsecurities = true;
  return o;
}

// Preferred issues, warrants, units, rights and notes by each convention
// of a symbol directory's ACT symbols, and by their names; a fund named for
// preferred stock is a fund.
TEST(Formats, KindsOfSecurityInASymbolDirectory) {
  import::edition e = importfixture("securities.txt");
  EXPECT_EQ((strings{
                "ENTERPRISE PRODS PTNRS   EPD  ",
                "GABELLI EQUITY TRUST INC GAB  ",
                "GOLDMAN SACHS GROUP INC  GS   ",
                "NOBLE CORP PLC           NE   ",
                "INVESCO PREFERRED ETF    PGX  ",
                "AT&T INC                 T    ",
                "U-HAUL HOLDING CO        UHAL ",
            }),
            e.records);
  EXPECT_EQ("7 records; 9 rows not listed: 4 preferred issues, 1 warrant, 1 unit, 1 right, "
            "1 note or bond, 1 class ticker longer than 5",
            import::summary(e));
  for (const char* line : {"line 4\tpreferred issue (told by the ticker)\tGAB$K\t",
                           "line 5\tright (told by the ticker)\tGAB.R\t",
                           "line 15\tnote or bond (told by the name)\tTBB\t"})
    EXPECT_NE(std::string::npos, import::skippedlist(e).find(line)) << line;

  import::edition all = importfixture("securities.txt", allsecurities());
  EXPECT_EQ((strings{
                "ENTERPRISE PRODS PTNRS   EPD  ",
                "GABELLI EQUITY TRUST INC GAB  ",
                "GABELLI EQUITY TRUST  RT GAB.R",
                "GOLDMAN SACHS GROUP INC  GS   ",
                "GOLDMAN SACHS GRP  PFD A GS.PA",
                "NOBLE CORP PLC           NE   ",
                "NOBLE CORP PLC  WT       NE.W ",
                "INVESCO PREFERRED ETF    PGX  ",
                "AT&T INC                 T    ",
                "AT&T INC  PFD A          T.PA ",
                "AT&T INC  PFD C          T.PC ",
                "AT&T INC  NT             TBB  ",
                "U-HAUL HOLDING CO        UHAL ",
            }),
            all.records);
  EXPECT_EQ("line 4\tticker longer than 5 (preferred issue GAB.PK)\tGAB$K\tGabelli Equity Trust, Inc. "
            "(The) 5.00% Series K Cumulative Preferred Stock\n"
            "line 10\tticker longer than 5 (unit NETD.U)\tNETD.U\tNabors Energy Transition Corp. II "
            "Units\n"
            "line 17\tclass ticker longer than 5 (UHAL.B)\tUHAL.B\tU-Haul Holding Company Series N "
            "Non-Voting Common Stock\n",
            import::skippedlist(all));
}

// The regulator's file names every issue by the company: its dashes tell
// them apart, short tickers and long alike.
TEST(Formats, KindsOfSecurityInTheRegulatorsFile) {
  import::edition e = importfixture("company_tickers_kinds.json");
  EXPECT_EQ((strings{
                "BANK OF AMERICA CORP     BAC  ",
                "FORD MOTOR CO            F    ",
                "GOLDMAN SACHS GROUP INC  GS   ",
                "COCA COLA CO             KO   ",
                "AT&T INC                 T    ",
                "U-HAUL HOLDING CO        UHAL ",
            }),
            e.records);
  EXPECT_EQ("6 records; 6 rows not listed: 5 preferred issues, 1 class ticker longer than 5",
            import::summary(e));

  import::edition all = importfixture("company_tickers_kinds.json", allsecurities());
  EXPECT_EQ((strings{
                "BANK OF AMERICA CORP     BAC  ",
                "FORD MOTOR CO            F    ",
                "FORD MOTOR CO  PFD B     F.PB ",
                "GOLDMAN SACHS GROUP INC  GS   ",
                "GOLDMAN SACHS GRP  PFD A GS.PA",
                "COCA COLA CO             KO   ",
                "AT&T INC                 T    ",
                "AT&T INC  PFD A          T.PA ",
                "AT&T INC  PFD C          T.PC ",
                "U-HAUL HOLDING CO        UHAL ",
            }),
            all.records);
  EXPECT_EQ("10 records; 2 rows not listed: 1 class ticker longer than 5, 1 ticker longer than 5",
            import::summary(all));
}

TEST(Formats, CsvWithQuotesBomCrLfAndUtf8Names) {
  import::edition e = importfixture("companies.csv");
  EXPECT_EQ((strings{
                "AIRBUS SE                AIR  ",
                "BAYERISCHE MOTOREN WERKE BMW  ",
                "SOCIETE GENERALE S.A.    GLE  ",
                "H & M HENNES & MAU  -CL BHM.B ",
                "LVMH MOET HENNESSY LOUIS MC   ",
                "NESTLE S.A.              NESN ",
                "L'OREAL S.A.             OR   ",
                "KONINKLIJKE PHILIPS N.V. PHIA ",
                "ROCHE HLDG AG GENUSSSCHEIROG  ",
                "SAP SE                   SAP  ",
            }),
            e.records);
  EXPECT_EQ("10 records; 4 rows not listed: 1 ticker longer than 5, 1 other symbol, "
            "1 without a ticker, 1 repeated ticker",
            import::summary(e));
  // The quoted line break of ROG's name does not put the rows after it out
  // of line.
  EXPECT_EQ(
      "line 11\tticker longer than 5\tORSTED\tØrsted A/S\n"
      "line 12\tother symbol (ticker with a character other than letters and a class "
      "separator)\tDB1\tDeutsche Börse AG\n"
      "line 15\trepeated ticker (the first is on line 14)\tAIR\tAirbus SE\n"
      "line 16\twithout a ticker\t\tRobert Bosch GmbH\n",
      import::skippedlist(e));
}

// Names of every script, and the regulator's spelling, in the listings'
// style.
TEST(Formats, NamesInTheListingsStyle) {
  import::edition e = importfixture("names.csv");
  EXPECT_EQ((strings{
                "ALPHA TRAPEZA            ALPHA",
                "ASAHI INTECC CO LTD      ASAHY",
                "BANK OF AMERICA CORP     BAC  ",
                "HILTON WORLDWIDE HLDGS   HLT  ",
                "INTL BUSINESS MACHINES   IBM  ",
                "COCA-COLA CO             KO   ",
                "LIMITED BRANDS INC       LB   ",
                "PAO SBERBANK             SBER ",
                "SAMSEONGJEONJA           SSNLF",
                "DONG JING DIAN LIHORUDINGTKECY",
                "US BANCORP               USB  ",
            }),
            e.records);
  // A name with no letter, in any script, is none; a blank one is missing.
  import::readoptions o;
  o.file = "codes.csv";
  import::edition codes = import::importlisting(
      "Ticker,Company Name\nTKECY,9501\nSSNLF,\u2605\nSBER,\"  \"\nBAC,Bank of America\n", o);
  EXPECT_EQ("1 record; 3 rows not listed: 1 without a name, 2 no name in Latin letters",
            import::summary(codes));
}

TEST(Formats, TabSeparatedWithEverySourcesClassSeparator) {
  import::edition e = importfixture("holdings.tsv");  // no line end at the end
  EXPECT_EQ((strings{
                "APPLE INC                AAPL ",
                "BROWN-FORMAN CORP  -CL B BF.B ",
                "BERKSHIRE HATHAWAY  -CL ABRK.A",
                "BERKSHIRE HATHAWAY  -CL BBRK.B",
                "JPMORGAN CHASE & CO      JPM  ",
                "MCDONALD'S CORP          MCD  ",
                "AT&T INC                 T    ",
                "U.S. BANCORP             USB  ",
                "VISA INC  -CL A          V    ",
                "EXXON MOBIL CORP         XOM  ",
                "ZIONS BANCORPORATION N.A.ZION ",
            }),
            e.records);
  EXPECT_EQ("11 records; 1 row not listed: 1 other symbol", import::summary(e));
  EXPECT_EQ(9u, importfixture("holdings.tsv", exchange("NYSE")).records.size());
}

TEST(Formats, CompanyTickerJsonInTheFilesOrder) {
  import::edition e = importfixture("company_tickers.json");
  EXPECT_EQ((strings{
                "APPLE INC                AAPL ",
                "AMAZON COM INC           AMZN ",
                "BANK OF AMERICA CORP     BAC  ",
                "BERKSHIRE HATHAWAY  -CL BBRK.B",
                "ALPHABET INC             GOOG ",
                "ALPHABET INC             GOOGL",
                "JPMORGAN CHASE & CO      JPM  ",
                "META PLATFORMS INC       META ",
                "MICROSOFT CORP           MSFT ",
                "NVIDIA CORP              NVDA ",
                "PHILIP MORRIS INTL INC   PM   ",
                "TESLA INC                TSLA ",
            }),
            e.records);
  EXPECT_EQ("12 records; 2 rows not listed: 1 preferred issue, 1 repeated ticker",
            import::summary(e));
  // Entry "7" comes before "12" in the file, though not in the order of
  // their keys as texts.
  EXPECT_EQ(
      "entry \"11\"\tpreferred issue (told by the ticker)\tBAC-PB\t"
      "BANK OF AMERICA CORP /DE/\n"
      "entry \"12\"\trepeated ticker (the first is on entry \"7\")\tBRK.B\tBERKSHIRE HATHAWAY INC\n",
      import::skippedlist(e));
}

TEST(Formats, CompanyTickerJsonOfFieldsAndData) {
  import::edition all = importfixture("company_tickers_exchange.json");
  EXPECT_EQ("12 records; 1 row not listed: 1 preferred issue", import::summary(all));
  EXPECT_EQ("NESTLE S.A.              NSRGY", all.records[8]);  // from \u00e9

  // The company whose exchange is null is of none.
  import::edition nyse = importfixture("company_tickers_exchange.json", exchange("NYSE"));
  EXPECT_EQ((strings{
                "ABBOTT LABORATORIES      ABT  ",
                "BERKSHIRE HATHAWAY  -CL BBRK.B",
                "JPMORGAN CHASE & CO      JPM  ",
                "PHILIP MORRIS INTL INC   PM   ",
                "VISA INC                 V    ",
                "EXXON MOBIL CORP         XOM  ",
            }),
            nyse.records);
  EXPECT_EQ("6 records; 7 rows not listed: 1 preferred issue, 6 of other exchanges",
            import::summary(nyse));
}

TEST(Formats, RecordLinesKeptByHand) {
  // Trailing blanks stripped by an editor, a blank line, a repeated record,
  // not in order.
  import::edition e = importfixture("records.txt");
  EXPECT_EQ((strings{
                "ALUMINUM CO OF AMERICA   AA   ",
                "AIRBORNE FREIGHT CORP    ABF  ",
                "ALBERTSON'S INC          ABS  ",
                "ABBOTT LABORATORIES      ABT  ",
                "FRUEHAUF CORP  -CL B     FTR.B",
                "MCORP                    M    ",
                "ROHM & HAAS CO           ROH  ",
                "SEQUA CORP  -CL A        SQA.A",
                "ZENITH ELECTRONICS CORP  ZE   ",
                "ZENITH LABORATORIES INC  ZEN  ",
                "ZENITH NATIONAL INSURANCEZNT  ",
                "ZERO CORP-DEL            ZRO  ",
            }),
            e.records);
  EXPECT_EQ("line 13\trepeated ticker (the first is on line 2)\tAA\tALUMINUM CO OF AMERICA   AA   \n",
            import::skippedlist(e));
}

TEST(Formats, NamedFormatAndColumns) {
  import::readoptions o;
  o.file = "spreadsheet.txt";
  o.fmt = import::format::csv;
  o.symbolcolumn = "code";
  o.namecolumn = "Issuer";
  import::edition e = import::importlisting(
      "Issuer,Code\n"
      "Apple Inc.,AAPL\n"
      "\"Microsoft Corporation\",MSFT\n", o);
  EXPECT_EQ((strings{"APPLE INC                AAPL ", "MICROSOFT CORP           MSFT "}),
            e.records);
  // Named, the records format takes what would pass for a table's header.
  o.fmt = import::format::records;
  EXPECT_THROW(import::importlisting("Symbol,Name\n", o), import::importerror);
}
