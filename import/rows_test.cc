// Each format's fixture imported whole: the records it makes, in ticker
// order, and the rows it does not list.  The fixtures hold the awkward rows
// of each kind of file: classes, preferred and test issues, a repeated or
// long ticker, quoted commas and line breaks, BOM, CR LF, the footer line.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "import/edition.h"
#include "import/editionsource.h"
#include "import/report.h"
#include "import/text.h"
#include "testing/testing.h"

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
                "ASML HOLDING NV          ASML ",
                "COMCAST CORP  -CL A      CMCSA",
                "ALPHABET INC  -CL C      GOOG ",
                "ALPHABET INC  -CL A      GOOGL",
                "JD.COM INC               JD   ",
                "LIBERTY GLOBAL LTD  -CL ALBTYA",
                "MICROSOFT CORP           MSFT ",
                "NVIDIA CORP              NVDA ",
                "INVESCO QQQ TR SERIES 1  QQQ  ",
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
                "ENTERPRISE PRODS PTNRS LPEPD  ",
                "GABELLI EQUITY TRUST INC GAB  ",
                "GOLDMAN SACHS GROUP INC  GS   ",
                "NOBLE CORP PLC           NE   ",
                "INVESCO PREFERRED ETF    PGX  ",
                "AT&T INC                 T    ",
                "U-HAUL HOLDING CO        UHAL ",
            }),
            e.records);
  EXPECT_EQ("7 records; 9 rows not listed: 4 preferred issues, 1 warrant, 1 unit, 1 right, "
            "1 note or bond,\n  1 class ticker longer than 5",
            import::summary(e));
  for (const char* line : {"line 4\tpreferred issue (told by the ticker)\tGAB$K\t",
                           "line 5\tright (told by the ticker)\tGAB.R\t",
                           "line 15\tnote or bond (told by the name)\tTBB\t"})
    EXPECT_NE(std::string::npos, import::skippedlist(e).find(line)) << line;

  import::edition all = importfixture("securities.txt", allsecurities());
  EXPECT_EQ((strings{
                "ENTERPRISE PRODS PTNRS LPEPD  ",
                "GABELLI EQUITY TRUST INC GAB  ",
                "GABELLI EQUITY TR INC  RTGAB.R",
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
                "SOCIETE GENERALE SA      GLE  ",
                "H & M HENNES  -CL B      HM.B ",
                "LVMH MOET HENNESSY LOUIS MC   ",
                "NESTLE SA                NESN ",
                "L'OREAL SA               OR   ",
                "KONINKLIJKE PHILIPS NV   PHIA ",
                "ROCHE HLDG AG            ROG  ",
                "SAP SE                   SAP  ",
            }),
            e.records);
  EXPECT_EQ("10 records; 4 rows not listed: 1 ticker longer than 5, 1 other symbol, "
            "1 without a ticker,\n  1 repeated ticker",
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
  // Places are the elements' numbers from 1 in the file's order, whatever
  // their keys ("7" is the 8th, "11" the 12th).
  EXPECT_EQ(
      "element 12\tpreferred issue (told by the ticker)\tBAC-PB\t"
      "BANK OF AMERICA CORP /DE/\n"
      "element 13\trepeated ticker (the first is on element 8)\tBRK.B\tBERKSHIRE HATHAWAY INC\n",
      import::skippedlist(e));
}

TEST(Formats, CompanyTickerJsonOfFieldsAndData) {
  import::edition all = importfixture("company_tickers_exchange.json");
  EXPECT_EQ("12 records; 1 row not listed: 1 preferred issue", import::summary(all));
  EXPECT_EQ("NESTLE SA                NSRGY", all.records[8]);  // from \u00e9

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

namespace {

// What a text imports as: its records, or the error's message.
struct outcome {
  strings records;
  std::string error;
};

outcome importtext(const std::string& text, import::readoptions o = {}) {
  o.file = "t";
  try {
    return {import::importlisting(text, o).records, ""};
  } catch (const import::importerror& e) {
    return {{}, e.what()};
  }
}

}  // namespace

// Every row as the file has it, or an error that says where it is not:
// never a row lost, shifted or joined to another without a word.
TEST(Tables, EveryRowAsTheFileHasItOrAnError) {
  struct {
    const char* what;
    std::string text;
    strings records;
    std::string error;  // after "t:"
  } cases[] = {
      {"a quote in a symbol directory is a character of the field",
       "Symbol|Security Name|Test Issue\nAA|\"Alpha Corp|N\nBB|Beta Corp|N\n"
       "CC|Gamma \"G\" Corp|N\nDD|Delta Corp|N\n",
       {"ALPHA CORP               AA   ", "BETA CORP                BB   ",
        "GAMMA G CORP             CC   ", "DELTA CORP               DD   "},
       ""},
      {"and in a tab-separated one",
       "Ticker\tName\nMCD\t\"McDonald's\" Corp\n",
       {"MCDONALD'S CORP          MCD  "},
       ""},
      {"a doubled quote before a comma in a quoted CSV field",
       "Company Name,Ticker\n\"Toys \"\"R\"\" Us, Inc.\",TOY\n\"Say \"\"Cheese\"\"\",CHZ\n",
       {"SAY CHEESE               CHZ  ", "TOYS R US INC            TOY  "},
       ""},
      {"CR LF with the ticker last",
       "Security Name|Symbol\r\nApple Inc. - Common Stock|AAPL\r\nNVIDIA Corporation|NVDA\r\n",
       {"APPLE INC                AAPL ", "NVIDIA CORP              NVDA "},
       ""},
      {"CR LF with Test Issue last",
       "Symbol|Security Name|Test Issue\r\nZVZZT|NASDAQ TEST STOCK|Y\r\nAAPL|Apple Inc.|N\r\n",
       {"APPLE INC                AAPL "},
       ""},
      {"CR LF after a quoted last field",
       "Name,Ticker\r\n\"Microsoft Corporation\",\"MSFT\"\r\n",
       {"MICROSOFT CORP           MSFT "},
       ""},
      {"CR LF record lines",
       "ZERO CORP-DEL            ZRO\r\nZENITH NATIONAL INSURANCEZNT  \r\n",
       {"ZENITH NATIONAL INSURANCEZNT  ", "ZERO CORP-DEL            ZRO  "},
       ""},
      {"a quote in the middle of an unquoted CSV field is a character",
       "Ticker,Company Name\nKO,Coca-Cola \"Classic\" Company\n",
       {"COCA-COLA CLASSIC CO     KO   "},
       ""},
      {"a lone CR inside a field is a blank",
       "Symbol|Security Name\nAAPL|Apple\rInc.\n",
       {"APPLE INC                AAPL "},
       ""},
      {"quotes do not count when telling a tab header from a pipe one",
       "Symbol\tSecurity Name\t\"Notes\tMore\"|A|B|C\nAAPL\tApple Inc.\tx\ty\n",
       {"APPLE INC                AAPL "},
       ""},
      {"a comma in an unquoted CSV name",
       "Symbol,Name,Exchange\nAAPL,Apple, Inc.,N\n", {},
       "2:17: the row has 4 fields, more than the 3 of the header on line 1; a field that "
       "holds a comma is quoted"},
      {"a pipe row of one field too many",
       "Symbol|Security Name\nAA|Alcoa Corporation|Common Stock\n", {},
       "2:21: the row has 3 fields, more than the 2 of the header on line 1"},
      {"text after a closing quote",
       "Ticker,Company Name\nAAPL,\"Apple\" Inc.\n", {},
       "2:13: text after the closing quote of the field that begins at column 6; a quote "
       "inside a quoted field is written twice (\"\")"},
      {"a blank before an opening quote",
       "Ticker,Company Name\nAAPL, \"Apple, Inc.\"\n", {},
       "2:6: a blank before the quote that opens the field; a quoted field begins with its "
       "quote"},
      {"columns count characters after a non-ASCII one",
       "Ticker,Company Name\nNESN,\"Nestlé\" S.A.\n", {},
       "2:14: text after the closing quote of the field that begins at column 6; a quote "
       "inside a quoted field is written twice (\"\")"},
      {"and so do the columns of bytes that are not UTF-8",
       "Symbol|Security Name\nNESN|Nestlé S.A. Soci\xE9t\xE9\n", {},
       "2:22: byte 0xE9 is not UTF-8; save the file as UTF-8 and import it again"},
      {"and in JSON",
       "{\"0\":{\"ticker\":\"NSRGY\",\"title\":\"Nestlé S.A.\"} \"1\":{}}", {},
       "1:49: bad JSON: syntax error while parsing object - unexpected string literal; "
       "expected '}'"},
      {"an --exchange code of no row",
       "Symbol|Security Name|Exchange\nAA|Alcoa|N\nBA|Boeing|N\nSPY|SPDR S&P 500 ETF|P\n",
       {},
       " --exchange Q matches no row; the rows' exchanges are N (2 rows), P (1 row)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    import::readoptions o;
    if (std::string(c.what).find("--exchange") != std::string::npos) o.exchange = "Q";
    outcome got = importtext(c.text, o);
    EXPECT_EQ(c.records, got.records);
    EXPECT_EQ(c.error.empty() ? "" : "t:" + c.error, got.error);
  }
}

// The summary accounts for every data row: its records and the count of
// each reason add up to the rows read.
TEST(Tables, TheSummaryCountsEveryRow) {
  struct {
    const char* fixture;
    std::optional<std::string> exchange;
    size_t rows;  // the fixture's data rows, counted by hand
  } cases[] = {
      {"symbols.txt", {}, 14},          {"other-symbols.txt", {}, 15},
      {"other-symbols.txt", "N", 15},   {"companies.csv", {}, 14},
      {"holdings.tsv", {}, 12},         {"company_tickers.json", {}, 14},
      {"company_tickers_exchange.json", "NYSE", 13}, {"records.txt", {}, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    import::readoptions o;
    o.exchange = c.exchange;
    import::edition e = importfixture(c.fixture, o);
    EXPECT_EQ(c.rows, e.rowsread);
    // The summary's figures: "R records; N rows not listed: A why, B why",
    // its lines joined into one.
    std::string s = import::summary(e);
    for (size_t at; (at = s.find("\n  ")) != std::string::npos;) s.replace(at, 3, " ");
    auto number = [](std::string_view t) {
      size_t n = 0;
      for (char ch : t.substr(0, t.find(' ')))
        if (ch != ',') n = n * 10 + (ch - '0');
      return n;
    };
    size_t records = number(s);
    size_t listed = s.find("; every row listed") != std::string::npos;
    size_t colon = s.find(" not listed: ");
    ASSERT_TRUE(listed || colon != std::string::npos) << s;
    size_t notlisted = listed ? 0 : number(s.substr(s.find("; ") + 2));
    size_t reasons = 0;
    for (size_t at = colon + 13; !listed; at += 2) {
      reasons += number(s.substr(at));
      if ((at = s.find(", ", at)) == std::string::npos) break;
    }
    EXPECT_EQ(c.rows, records + notlisted) << s;
    EXPECT_EQ(notlisted, reasons) << s;
  }
}

TEST(Edition, TheBuildsLimitsRefusedOrNoted) {
  import::edition e = importfixture("symbols.txt");  // 12 records
  struct {
    import::limits l;
    std::string error;
    std::string notes;
  } cases[] = {
      {{12, 12}, "", ""},
      {{12, 0}, "", ""},  // no DOS programs built
      {{12, 11},
       "",
       "The DOS program will not be built: 12 records, more than the 11 a DOS .EXE holds.\n"},
      {{11, 0}, "f: 12 records, more than the 11 the compiler's check of an edition takes; keep "
                "fewer rows, e.g. one exchange's with --exchange", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    try {
      import::requirelimits(e, c.l, "f");
    } catch (const import::importerror& x) {
      error = x.what();
    }
    EXPECT_EQ(c.error, error);
    EXPECT_EQ(c.notes, import::limitnotes(e, c.l));
  }
}

TEST(Edition, TheSourceSaysWhereItCameFrom) {
  // SHA-256 of "abc", of FIPS 180-2's examples.
  EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
            import::sha256hex("abc"));
  struct {
    import::provenance p;
    std::string line;
  } cases[] = {
      {{"/home/ann/Downloads/nasdaqlisted.txt", 1234567, "ab12", 1766700000, "", "",
        "--exchange N --symbol-column 'ACT Symbol'"},
       "imported from nasdaqlisted.txt; 1,234,567 bytes; SHA-256 ab12; modified "
       "2025-12-25T22:00:00Z; options --exchange N --symbol-column 'ACT Symbol'"},
      {{"-", 1, "cd34", -1, "", "", ""},
       "imported from standard input; 1 byte; SHA-256 cd34; options none"},
      {{"build/downloads/tickers-2024-12-06.json", 964, "ef56", -1,
        "https://www.sec.gov/files/company_tickers.json", "2024-12-06", ""},
       "imported from tickers-2024-12-06.json; 964 bytes; SHA-256 ef56; downloaded from "
       "https://www.sec.gov/files/company_tickers.json; dated 2024-12-06; options none"},
      // Nothing that could end the comment line or leave ASCII.
      {{"Börse\\\nlist.csv", 9, "ef", -1, "", "", "--name-column 'Société'"},
       "imported from B??rse??list.csv; 9 bytes; SHA-256 ef; options --name-column "
       "'Soci??t?" "?'"},  // split: "??'" would read as a trigraph
  };
  for (const auto& c : cases) EXPECT_EQ(c.line, import::sourceline(c.p));
  std::string source =
      import::editionsource("NOWX", cases[0].p, {"APPLE INC                AAPL "});
  EXPECT_NE(std::string::npos,
            source.find("\n// Source: " + cases[0].line + "\n\n#include"));
}
