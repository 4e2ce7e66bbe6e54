// What a row is, told with the file's other rows: a company's other
// tickers, its only row, what the file says beside the name, and records
// told apart; each rule on rows shaped as the current files have them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "import/edition.h"
#include "import/report.h"

namespace {

// Each row's outcome in the review, by its ticker: the record made or the
// reason it is not listed, then the rule that decided.
std::map<std::string, std::string> outcomes(const std::string& text, bool all = false) {
  import::readoptions o;
  o.file = "test";
  o.allsecurities = all;
  import::edition e = import::importlisting(text, o);
  std::map<std::string, std::string> m;
  for (const import::reviewrow& r : e.review) m[r.ticker] = r.outcome + " | " + r.rule;
  return m;
}

struct expected {
  const char* ticker;
  const char* outcome;  // and " | " and the rule
};

void expectoutcomes(const std::string& text, std::initializer_list<expected> cases,
                    bool all = false) {
  std::map<std::string, std::string> got = outcomes(text, all);
  for (const expected& c : cases) EXPECT_EQ(c.outcome, got[c.ticker]) << c.ticker;
}

// The regulator's table of companies: [cik, name, ticker, exchange] rows.
std::string regulators(std::initializer_list<const char*> rows) {
  std::string s = "{\"fields\":[\"cik\",\"name\",\"ticker\",\"exchange\"],\"data\":[";
  bool first = true;
  for (const char* r : rows) s += (first ? "" : ",") + std::string(r), first = false;
  return s + "]}";
}

const std::string directoryheader =
    "Symbol|Security Name|Market Category|Test Issue|Financial Status|Round Lot Size|ETF|"
    "NextShares\n";
const std::string otherheader =
    "ACT Symbol|Security Name|Exchange|CQS Symbol|ETF|Round Lot Size|Test Issue|NASDAQ Symbol\n";

}  // namespace

TEST(Companies, TheFifthLetterWithTheCompanysOtherTicker) {
  expectoutcomes(
      regulators({
          R"([827876,"CleanSpark, Inc.","CLSK","Nasdaq"])",
          R"([827876,"CleanSpark, Inc.","CLSKW","Nasdaq"])",
          R"([49196,"HUNTINGTON BANCSHARES INC /MD/","HBAN","Nasdaq"])",
          R"([49196,"HUNTINGTON BANCSHARES INC /MD/","HBANP","Nasdaq"])",
          R"([1423689,"AGNC Investment Corp.","AGNC","Nasdaq"])",
          R"([1423689,"AGNC Investment Corp.","AGNCM","Nasdaq"])",
          R"([1423689,"AGNC Investment Corp.","AGNCN","Nasdaq"])",
          R"([1856031,"Vivid Seats Inc.","SEAT","Nasdaq"])",
          R"([1856031,"Vivid Seats Inc.","SEATW","Nasdaq"])",
          R"([1843993,"Distoken Acquisition Corp","DIST","Nasdaq"])",
          R"([1843993,"Distoken Acquisition Corp","DISTR","Nasdaq"])",
          R"([1843993,"Distoken Acquisition Corp","DISTU","Nasdaq"])",
          R"([1160106,"Liberty Global Ltd.","LBTYA","Nasdaq"])",
          R"([1160106,"Liberty Global Ltd.","LBTYB","Nasdaq"])",
          R"([1160106,"Liberty Global Ltd.","LBTY","Nasdaq"])",
          R"([1652044,"Alphabet Inc.","GOOGL","Nasdaq"])",
          R"([1652044,"Alphabet Inc.","GOOG","Nasdaq"])",
          R"([1160106,"Liberty Global Ltd.","LBTYK","Nasdaq"])",
          // A lone warrant's ticker: no root, today's rule (the name's).
          R"([1869974,"Bannix Acquisition Corp.","BNIXW","Nasdaq"])",
      }),
      {
          {"CLSK", "CLEANSPARK INC           CLSK  | a share: no mark or word of another kind"},
          {"CLSKW",
           "warrant (told by the ticker) | the fifth letter W with the company's ticker CLSK"},
          {"HBANP",
           "preferred issue (told by the ticker) | the fifth letter P with the company's "
           "ticker HBAN"},
          {"AGNCM",
           "preferred issue (told by the ticker) | the fifth letter M with the company's "
           "ticker AGNC"},
          {"AGNCN",
           "preferred issue (told by the ticker) | the fifth letter N with the company's "
           "ticker AGNC"},
          {"SEATW",
           "warrant (told by the ticker) | the fifth letter W with the company's ticker SEAT"},
          {"DISTR",
           "right (told by the ticker) | the fifth letter R with the company's ticker DIST"},
          {"DISTU",
           "unit (told by the ticker) | the fifth letter U with the company's ticker DIST"},
          {"LBTYA",
           "LIBERTY GLOBAL LTD  -CL ALBTYA | the fifth letter A with the company's ticker LBTY"},
          {"LBTYB",
           "LIBERTY GLOBAL LTD  -CL BLBTYB | the fifth letter B with the company's ticker LBTY"},
          // L is a class by another name: GOOGL stays, as its own class.
          {"GOOGL", "ALPHABET INC             GOOGL | the company's shortest ticker GOOG"},
          {"GOOG", "ALPHABET INC             GOOG  | the company's shortest ticker GOOG"},
          // K and the other letters say nothing here: the regulator's rule
          // finds LBTYK its stock, LBTY and a class letter.
          {"LBTYK", "LIBERTY GLOBAL LTD       LBTYK | the company's shortest ticker LBTY"},
          {"BNIXW", "BANNIX ACQUISITION CORP  BNIXW | a share: no mark or word of another kind"},
      });
}

TEST(Companies, TheRegulatorsOtherTickersOfACompany) {
  const std::string text = regulators({
      R"([927971,"BANK OF MONTREAL /CAN/","BMO","NYSE"])",
      R"([927971,"BANK OF MONTREAL /CAN/","BULZ","NYSE"])",
      R"([927971,"BANK OF MONTREAL /CAN/","FNGU","NYSE"])",
      R"([1004434,"AFFILIATED MANAGERS GROUP, INC.","AMG","NYSE"])",
      R"([1004434,"AFFILIATED MANAGERS GROUP, INC.","MGR","NYSE"])",
      R"([1004434,"AFFILIATED MANAGERS GROUP, INC.","MGRB","NYSE"])",
      R"([1004434,"AFFILIATED MANAGERS GROUP, INC.","MGRD","NYSE"])",
      R"([1004434,"AFFILIATED MANAGERS GROUP, INC.","MGRE","NYSE"])",
      R"([92122,"SOUTHERN CO","SO","NYSE"])",
      R"([92122,"SOUTHERN CO","SOJC","NYSE"])",
      R"([1754301,"Fox Corp","FOXA","Nasdaq"])",
      R"([1754301,"Fox Corp","FOX","Nasdaq"])",
      R"([14693,"BROWN FORMAN CORP","BF-B","NYSE"])",
      R"([14693,"BROWN FORMAN CORP","BF-A","NYSE"])",
      R"([1114446,"UBS AG","MLPB","NYSE"])",
      R"([1114446,"UBS AG","PFFL","NYSE"])",
      // Mutual and interval funds have no exchange; a new listing neither.
      R"([1615594,"Stone Ridge Trust II","LENDX",null])",
      R"([1611983,"GCI Liberty, Inc.","GLIBA",null])",
  });
  expectoutcomes(
      text, {
                {"BMO", "BANK OF MONTREAL         BMO   | the company's shortest ticker BMO"},
                {"BULZ",
                 "another security of the company; the file does not say which | another "
                 "ticker of the company than its stock BMO"},
                {"FNGU",
                 "another security of the company; the file does not say which | another "
                 "ticker of the company than its stock BMO"},
                // AMG and MGR are both three letters; MGR is the root of notes.
                {"AMG", "AFFILIATED MANAGERS GRP  AMG   | the company's shortest ticker AMG"},
                {"MGR",
                 "another security of the company; the file does not say which | another "
                 "ticker of the company than its stock AMG"},
                {"MGRE",
                 "another security of the company; the file does not say which | another "
                 "ticker of the company than its stock AMG"},
                {"SOJC",
                 "another security of the company; the file does not say which | another "
                 "ticker of the company than its stock SO"},
                {"FOXA", "FOX CORP                 FOXA  | the company's shortest ticker FOX"},
                {"BF-A", "BROWN FORMAN CORP  -CL A BF.A  | the company's shortest ticker BF"},
                {"BF-B", "BROWN FORMAN CORP  -CL B BF.B  | the company's shortest ticker BF"},
                {"MLPB", "UBS AG                   MLPB  | tickers of the company that tie as "
                         "its stock"},
                {"PFFL", "UBS AG                   PFFL  | tickers of the company that tie as "
                         "its stock"},
                {"LENDX",
                 "mutual or interval fund (five letters ending in X, with no exchange) | the "
                 "ticker's X and the file's empty exchange"},
                {"GLIBA", "GCI LIBERTY INC          GLIBA | a share: no mark or word of "
                          "another kind"},
            });
  import::readoptions o;
  import::edition e = import::importlisting(text, o);
  EXPECT_EQ("10 records; 8 rows not listed:\n"
            "  7 other securities of their companies; the file does not say which,\n"
            "  1 mutual or interval fund\n"
            "1 company's tickers tie as its stock, all listed; --review FILE says which",
            import::summary(e));
  // With --all-securities the other tickers are listed.
  EXPECT_EQ("BANK OF MONTREAL         BULZ ", outcomes(text, true)["BULZ"].substr(0, 30));
}

// Where the file's own marks and the name's words disagree: a fund's
// series is no class, a note marked a fund is a note.
TEST(Companies, FundsSeriesAndNotesMarkedFunds) {
  expectoutcomes(
      directoryheader +
          "FITB|Fifth Third Bancorp - Common Stock|Q|N|N|100|N|N\n"
          "FITBI|Fifth Third Bancorp - Depositary Share repstg 1/1000th Ownership Interest "
          "Perp Pfd Series I|Q|N|N|100|N|N\n" +
          otherheader +
          "MDY|SPDR MidCap Trust Series I|P|MDY|Y|100|N|MDY\n"
          "VXX|iPath Series B S&P 500 VIX Short-Term Futures ETN|Z|VXX|Y|100|N|VXX\n"
          "LSXMA|Liberty Media Corporation Series A Liberty SiriusXM Common Stock|Q|LSXMA|N|100|"
          "N|LSXMA\n",
      {
          {"FITBI", "preferred issue (told by the name) | the name's words"},
          {"MDY", "SPDR MIDCAP TRUST        MDY   | a share: no mark or word of another kind"},
          {"VXX", "note or bond (told by the name) | the name's words"},
          {"LSXMA",
           "LIBERTY MEDIA CORP  -CL ALSXMA | a share: no mark or word of another kind"},
      });
  // --all-securities: FITBI's series letter is its series, not a class.
  EXPECT_EQ("FIFTH THIRD  PFD I       FITBI",
            outcomes(directoryheader + "FITB|Fifth Third Bancorp - Common Stock|Q|N|N|100|N|N\n"
                                       "FITBI|Fifth Third Bancorp - Depositary Share repstg "
                                       "1/1000th Ownership Interest Perp Pfd Series I|Q|N|N|100|"
                                       "N|N\n",
                     true)["FITBI"].substr(0, 30));
}

TEST(Companies, ACompanysOnlyListingIsKept) {
  expectoutcomes(
      otherheader +
          "ITUB|Itau Unibanco Banco Holding SA American Depositary Shares (Each repstg 500 "
          "Preferred shares)|N|ITUB|N|100|N|ITUB\n"
          "AVAL|Grupo Aval Acciones y Valores S.A. ADR (Each representing 20 preferred shares)"
          "|N|AVAL|N|100|N|AVAL\n"
          "BSBR|Banco Santander Brasil SA American Depositary Shares, each representing one "
          "unit|N|BSBR|N|100|N|BSBR\n"
          "GOL|Gol Linhas Aereas Inteligentes S.A. Sponsored ADR representing 2 Pfd Shares|N|"
          "GOL|N|100|N|GOL\n"
          "GRP.U|Granite Real Estate Investment Trust Stapled Units, each consisting of one "
          "unit of Granite Real Estate Investment Trust and one common share of Granite REIT "
          "Inc.|N|GRP.U|N|100|N|GRP=U\n"
          "BSM|Black Stone Minerals, L.P. Common units representing limited partner interests"
          "|N|BSM|N|100|N|BSM\n"
          "PGX|PowerShares Preferred Portfolio|P|PGX|Y|100|N|PGX\n"
          "PGF|PowerShares Financial Preferred Portfolio|P|PGF|Y|100|N|PGF\n"
          "VRP|PowerShares Variable Rate Preferred Portfolio|P|VRP|Y|100|N|VRP\n"
          // A preferred issue beside its company's stock, spelled another way.
          "DB|Deutsche Bank AG Common Stock|N|DB|N|100|N|DB\n"
          "DKT|Deutsche Bk Contingent Cap Tr V Tr Pfd Secs|N|DKT|N|100|N|DKT\n" +
          directoryheader +
          "ATAX|America First Multifamily Investors, L.P. - Beneficial Unit Certificates "
          "(BUCs) representing Limited Partnership Interests|Q|N|N|100|N|N\n",
      {
          {"ITUB", "ITAU UNIBANCO BANCO HLDG ITUB  | a share: no mark or word of another kind"},
          {"AVAL", "GRUPO AVAL ACCIONES      AVAL  | a share: no mark or word of another kind"},
          {"BSBR", "BANCO SANTANDER BRASIL SABSBR  | a share: no mark or word of another kind"},
          {"GOL", "GOL LINHAS AEREAS        GOL   | a share: no mark or word of another kind"},
          {"GRP.U", "GRANITE REAL ESTATE  UN  GRP.U | the company's only row"},
          {"BSM", "BLACK STONE MINERALS LP  BSM   | a share: no mark or word of another kind"},
          {"PGX", "POWERSHARES              PGX   | the file's ETF mark"},
          {"PGF", "POWERSHARES FINANCIAL    PGF   | the file's ETF mark"},
          {"VRP", "POWERSHARES VARIABLE RATEVRP   | the file's ETF mark"},
          {"DKT", "preferred issue (told by the name) | the name's words"},
          {"ATAX",
           "AMERICA FIRST MULTIFAMILYATAX  | a share: no mark or word of another kind"},
      });
}

TEST(Companies, ReasonsThatSayWhatARowIs) {
  expectoutcomes(
      otherheader +
          "FTV|Fortive Corporation Common Stock|N|FTV|N|100|N|FTV\n"
          "FTV-WI|Fortive Corporation Common Stock When Issued|N|FTV-WI|N|100|N|FTV-WI\n"
          "LDOS.V|Leidos Holdings, Inc. Common Stock When Issued|N|LDOS.V|N|100|N|LDOS=V\n"
          "CELG-RI|Celgene Corporation Contingent Value Rights|N|CELG-RI|N|100|N|CELG-RI\n"
          "NE-WTA|Noble Corporation plc Tranche 1 Warrants|N|NE-WTA|N|100|N|NE-WTA\n"
          "KODK.A|Eastman Kodak Company Wt Exp 135%|N|KODK.A|N|100|N|KODK=A\n"
          "MOG-B|Moog Inc. Class A Common Stock|N|MOG-B|N|100|N|MOG-B\n"
          "AB.CV|AllianceBernstein Holding L.P. Units|N|AB.CV|N|100|N|AB.CV\n",
      {
          {"FTV-WI", "when issued | the ticker's when-issued mark"},
          {"LDOS.V", "when issued | the ticker's when-issued mark"},
          {"CELG-RI", "right (told by the ticker) | the ticker's mark"},
          {"NE-WTA", "warrant (told by the ticker) | the ticker's mark"},
          {"KODK.A", "note or bond (told by the name) | the name's words"},
          // The name's class wins over the ticker's.
          {"MOG-B", "MOOG INC  -CL A          MOG.B | a share: no mark or word of another kind"},
          {"AB.CV",
           "other symbol (ticker with a character other than letters and a class separator) | "
           "the ticker's characters"},
      });
}

// --securities: a symbol directory's names of the securities tell the
// kind and class of the regulator's tickers.
TEST(Companies, TheSecuritiesNamesOfADirectoryTellTheRegulatorsTickers) {
  import::readoptions o;
  import::readsecuritynames(
      directoryheader +
          "GOOG|Alphabet Inc. - Class C Capital Stock|Q|N|N|100|N|N\n"
          "GOOGL|Alphabet Inc. - Class A Common Stock|Q|N|N|100|N|N\n"
          "NWSA|News Corporation - Class A Common Stock|Q|N|N|100|N|N\n",
      "nasdaqlisted.txt", o.securitynames);
  import::readsecuritynames(
      otherheader +
          "BULZ|MicroSectors FANG & Innovation 3x Leveraged ETN|P|BULZ|Y|100|N|BULZ\n"
          "BRK.B|Berkshire Hathaway Inc. Class B|N|BRK.B|N|100|N|BRK/B\n",
      "otherlisted.txt", o.securitynames);
  import::edition e = import::importlisting(
      regulators({
          R"([1652044,"Alphabet Inc.","GOOGL","Nasdaq"])",
          R"([1652044,"Alphabet Inc.","GOOG","Nasdaq"])",
          R"([1564708,"News Corp","NWSA","Nasdaq"])",
          R"([1564708,"News Corp","NWS","Nasdaq"])",
          R"([927971,"BANK OF MONTREAL /CAN/","BMO","NYSE"])",
          R"([927971,"BANK OF MONTREAL /CAN/","BULZ","NYSE"])",
          R"([1067983,"BERKSHIRE HATHAWAY INC","BRK-B","NYSE"])",
          R"([1067983,"BERKSHIRE HATHAWAY INC","BRK-A","NYSE"])",
      }),
      o);
  EXPECT_EQ((std::vector<std::string>{
                "BANK OF MONTREAL         BMO  ",
                "BERKSHIRE HATHAWAY  -CL ABRK.A",
                "BERKSHIRE HATHAWAY  -CL BBRK.B",
                "ALPHABET INC  -CL C      GOOG ",
                "ALPHABET INC  -CL A      GOOGL",
                "NEWS CORP                NWS  ",
                "NEWS CORP  -CL A         NWSA ",
            }),
            e.records);
  EXPECT_EQ("note or bond (told by the name)", e.review[5].outcome);
  EXPECT_EQ("the security's name in --securities: MicroSectors FANG & Innovation 3x "
            "Leveraged ETN",
            e.review[5].rule);
}
