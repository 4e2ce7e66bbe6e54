// What a row is, told with the file's other rows: a company's other
// tickers, its only row, what the file says beside the name, and records
// told apart; each rule on rows shaped as the current files have them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "import/edition.h"
#include "import/report.h"
#include "testing/testing.h"

namespace {

// Each row's outcome in the review, by its ticker: the record made or the
// reason it is not listed, then the rule that decided.
std::map<std::string, std::string> outcomes(const std::string& text, bool all = false) {
  import::readoptions o;
  o.file = "test";
  o.allsecurities = all;
  import::edition e = import::importlisting(text, o);
  std::map<std::string, std::string> m;
  for (const import::reviewrow& r : e.review) {
    std::string listed = r.recordname;
    listed.resize(25, ' ');
    listed += r.recordticker;
    listed.resize(30, ' ');
    m[r.ticker] = (r.outcome.empty() ? listed : r.outcome) + " | " + r.rule;
  }
  return m;
}

struct expected {
  const char* ticker;
  std::string outcome;  // and " | " and the rule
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

// The review's sentences, as the cases below expect them.
const std::string stock =
    "Nothing in its ticker or name says another kind than the company's stock.";
const std::string other = "another security of the company; the file does not say which | ";

std::string fifth(char letter, const char* root, const std::string& says) {
  return std::string("Its fifth letter ") + letter + " beside the company's ticker " + root +
         " says " + says + ".";
}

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
          // V: the stock when issued, beside the stock (ZimVie's spin-off).
          R"([1876588,"ZimVie Inc.","ZIMV","Nasdaq"])",
          R"([1876588,"ZimVie Inc.","ZIMVV","Nasdaq"])",
          // A lone warrant's ticker: no root, today's rule (the name's).
          R"([1869974,"Bannix Acquisition Corp.","BNIXW","Nasdaq"])",
          // Six letters whose first four are the company's ticker: no fifth
          // letter of that convention.  SEATWS does not exist (Vivid Seats'
          // warrant is SEATW, above): no listed ticker has six letters, so
          // only a made-up one shows that the rule of five leaves it alone.
          R"([1856031,"Vivid Seats Inc.","SEATWS","Nasdaq"])",
      }),
      {
          {"CLSK", "CLEANSPARK INC           CLSK  | " + stock},
          {"CLSKW", "warrant (told by the ticker) | " + fifth('W', "CLSK", "a warrant")},
          {"HBANP", "preferred issue (told by the ticker) | " +
                        fifth('P', "HBAN", "a preferred issue")},
          {"AGNCM", "preferred issue (told by the ticker) | " +
                        fifth('M', "AGNC", "a preferred issue")},
          {"AGNCN", "preferred issue (told by the ticker) | " +
                        fifth('N', "AGNC", "a preferred issue")},
          {"SEATW", "warrant (told by the ticker) | " + fifth('W', "SEAT", "a warrant")},
          {"DISTR", "right (told by the ticker) | " + fifth('R', "DIST", "a right")},
          {"DISTU", "unit (told by the ticker) | " + fifth('U', "DIST", "a unit")},
          {"LBTYA", "LIBERTY GLOBAL LTD  -CL ALBTYA | " + fifth('A', "LBTY", "class A")},
          {"LBTYB", "LIBERTY GLOBAL LTD  -CL BLBTYB | " + fifth('B', "LBTY", "class B")},
          // L is a class by another name: GOOGL stays, as its own class.
          {"GOOGL", "ALPHABET INC             GOOGL | The company's stock is its shortest "
                    "ticker GOOG."},
          {"GOOG", "ALPHABET INC             GOOG  | The company's stock is its shortest "
                   "ticker GOOG."},
          // K and the other letters say nothing here: the regulator's rule
          // finds LBTYK its stock, LBTY and a class letter.
          {"LBTYK", "LIBERTY GLOBAL LTD       LBTYK | The company's stock is its shortest "
                    "ticker LBTY."},
          {"ZIMV", "ZIMVIE INC               ZIMV  | " + stock},
          {"ZIMVV", "when issued | " + fifth('V', "ZIMV", "a security when issued")},
          {"BNIXW", "BANNIX ACQUISITION CORP  BNIXW | " + stock},
          {"SEATWS", "ticker longer than 5 | A record cannot be made of its ticker."},
      });
}

// In a symbol directory the name says the class the fifth letter may be:
// one it names is that class, a series' letter is none.
TEST(Companies, TheFifthLetterAndTheNamesClass) {
  expectoutcomes(
      directoryheader +
          "LILA|Liberty Latin America Ltd. - Class A Common Shares|Q|N|N|100|N|N\n"
          // The fifth letter the class the name gives.  LILAC does not exist
          // (Liberty Latin America's class C is LILAK, below): no listed
          // ticker we know has a fifth letter other than A, B or a kind's
          // that is its name's class, so it is made for this case alone.
          "LILAC|Liberty Latin America Ltd. - Class C Common Shares|Q|N|N|100|N|N\n"
          "LILAK|Liberty Latin America Ltd. - Class C Common Shares|Q|N|N|100|N|N\n"
          // A fund's series letter is no class: the fifth letter says nothing.
          // QQQMC does not exist: no listed fund we know has a five-letter
          // ticker ending in the letter of its series, so it is made for
          // this case alone, in the shape of QQQM's row.
          "QQQM|Invesco NASDAQ 100 ETF|G|N|N|100|Y|N\n"
          "QQQMC|Invesco NASDAQ 100 ETF Series C|G|N|N|100|Y|N\n",
      {
          {"LILA", "LIBERTY LATIN  -CL A     LILA  | " + stock},
          {"LILAC", "LIBERTY LATIN  -CL C     LILAC | " + fifth('C', "LILA", "class C")},
          // K is not the name's class: the name's own reading stands.
          {"LILAK", "LIBERTY LATIN  -CL C     LILAK | " + stock},
          {"QQQMC", "INVESCO NASDAQ 100 ETF   QQQMC | " + stock},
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
  const std::string amg = "The company's stock is its shortest ticker AMG.";
  expectoutcomes(
      text, {
                {"BMO", "BANK OF MONTREAL         BMO   | The company's stock is its shortest "
                        "ticker BMO."},
                {"BULZ", other + "The company's stock is its shortest ticker BMO."},
                {"FNGU", other + "The company's stock is its shortest ticker BMO."},
                // AMG and MGR are both three letters; MGR is the root of notes.
                {"AMG", "AFFILIATED MANAGERS GRP  AMG   | " + amg},
                {"MGR", other + amg},
                {"MGRB", other + amg},
                {"MGRE", other + amg},
                {"SOJC", other + "The company's stock is its shortest ticker SO."},
                {"FOXA", "FOX CORP                 FOXA  | The company's stock is its shortest "
                         "ticker FOX."},
                {"BF-A", "BROWN FORMAN CORP  -CL A BF.A  | The company's stock is its shortest "
                         "ticker BF."},
                {"BF-B", "BROWN FORMAN CORP  -CL B BF.B  | The company's stock is its shortest "
                         "ticker BF."},
                {"MLPB", "UBS AG                   MLPB  | The company's stock is its tickers "
                         "that tie as the shortest: MLPB, PFFL."},
                {"PFFL", "UBS AG                   PFFL  | The company's stock is its tickers "
                         "that tie as the shortest: MLPB, PFFL."},
                {"LENDX",
                 "mutual or interval fund (five letters ending in X, with no exchange) | Five "
                 "letters ending in X and no exchange are a mutual or interval fund's."},
                {"GLIBA", "GCI LIBERTY INC          GLIBA | " + stock},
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

// Tickers of one length tie as the stock; one of them is the root of notes
// only where others extend it by a letter no class has.  Each family is one
// company's tickers in the regulator's file.
TEST(Companies, TiedTickersAndTheRootsOfNotes) {
  struct {
    const char* family;
    std::vector<const char*> tickers;
    const char* ties;  // the summary's, or "" where one ticker is the stock
  } cases[] = {
      {"MGR extended by notes' letters", {"AMG", "MGR", "MGRB", "MGRD", "MGRE"}, ""},
      // MGRB alone extends MGR by B, a class letter: no root of notes.
      {"MGR extended by a class letter", {"AMG", "MGR", "MGRB"}, "AMG, MGR, MGRB"},
      // Where every tied ticker is a root of notes, none is dropped.  AMGD
      // does not exist: no company we know has two tied tickers that both
      // have notes, so AMG is given a made-up note here alone.
      {"every root extended", {"AMG", "AMGD", "MGR", "MGRD"}, "AMG, MGR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    std::string rows;
    for (const char* t : c.tickers)
      rows += std::string(rows.empty() ? "" : ",") + R"([1004434,"AFFILIATED MANAGERS GROUP, INC.",")" +
              t + R"(","NYSE"])";
    import::readoptions o;
    import::edition e = import::importlisting(
        "{\"fields\":[\"cik\",\"name\",\"ticker\",\"exchange\"],\"data\":[" + rows + "]}", o);
    if (*c.ties) {
      ASSERT_EQ(1u, e.ties.size());
      EXPECT_EQ(std::string("AFFILIATED MANAGERS GROUP INC (") + c.ties + ")", e.ties[0]);
    } else {
      EXPECT_TRUE(e.ties.empty());
      EXPECT_EQ((std::vector<std::string>{"AFFILIATED MANAGERS GRP  AMG  "}), e.records);
    }
  }
}

// Where the file's own marks and the name's words disagree: a fund's
// series is no class, a note the file marks a fund's is a note, a fund
// named for preferred stock is a fund.
TEST(Companies, FundsSeriesAndNotesMarkedFunds) {
  expectoutcomes(
      directoryheader +
          "FITB|Fifth Third Bancorp - Common Stock|Q|N|N|100|N|N\n"
          "FITBI|Fifth Third Bancorp - Depositary Share repstg 1/1000th Ownership Interest "
          "Perp Pfd Series I|Q|N|N|100|N|N\n"
          "LSXMA|Liberty Media Corporation - Series A Liberty SiriusXM Common Stock|Q|N|N|100|"
          "N|N\n",
      {
          {"FITBI", "preferred issue (told by the name) | Its name says a preferred issue: "
                    "Depositary Share."},
          {"LSXMA", "LIBERTY MEDIA CORP  -CL ALSXMA | " + stock},
      });
  // The other-listed directory's ETF column is its fifth.
  std::map<std::string, std::string> got = outcomes(
      otherheader +
      "MDY|SPDR MidCap Trust Series I|P|MDY|Y|100|N|MDY\n"
      "VXX|iPath Series B S&P 500 VIX Short-Term Futures ETN|Z|VXX|Y|100|N|VXX\n"
      "CNY|Market Vectors Chinese Renminbi/USD ETN|P|CNY|Y|100|N|CNY\n"
      "PGX|PowerShares Preferred Portfolio|P|PGX|Y|100|N|PGX\n"
      "PGF|PowerShares Financial Preferred Portfolio|P|PGF|Y|100|N|PGF\n"
      "VRP|PowerShares Variable Rate Preferred Portfolio|P|VRP|Y|100|N|VRP\n");
  EXPECT_EQ("SPDR MIDCAP TRUST        MDY   | " + stock, got["MDY"]);
  EXPECT_EQ("note or bond (told by the name) | Its name says a note or bond: ETN.", got["VXX"]);
  EXPECT_EQ("note or bond (told by the name) | Its name says a note or bond: ETN.", got["CNY"]);
  for (const char* t : {"PGX", "PGF", "VRP"})
    EXPECT_EQ(" | The file's ETF column says a fund's share.",
              got[t].substr(30)) << t;
  // --all-securities: FITBI's series letter is its series, not a class.
  EXPECT_EQ("FIFTH THIRD  PFD I       FITBI",
            outcomes(directoryheader + "FITB|Fifth Third Bancorp - Common Stock|Q|N|N|100|N|N\n"
                                       "FITBI|Fifth Third Bancorp - Depositary Share repstg "
                                       "1/1000th Ownership Interest Perp Pfd Series I|Q|N|N|100|"
                                       "N|N\n",
                     true)["FITBI"].substr(0, 30));
}

TEST(Companies, ACompanysOnlyListingIsKept) {
  const std::string only = "Its company's only row is listed, whatever its kind.";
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
          // Stapled units alone, though other rows begin with GRANITE.
          "BAR|GraniteShares Gold Trust|P|BAR|Y|100|N|BAR\n"
          "PLTM|GraniteShares Platinum Trust|P|PLTM|Y|100|N|PLTM\n"
          "GRP.U|Granite Real Estate Investment Trust Stapled Units, each consisting of one "
          "unit of Granite Real Estate Investment Trust and one common share of Granite REIT "
          "Inc.|N|GRP.U|N|100|N|GRP=U\n"
          "BSM|Black Stone Minerals, L.P. Common units representing limited partner interests"
          "|N|BSM|N|100|N|BSM\n"
          // A lone preferred issue, though other rows begin with Entergy.
          "ETR|Entergy Corporation Common Stock|N|ETR|N|100|N|ETR\n"
          "ETI$|Entergy Texas, Inc. 5.375% Series A Preferred Stock Cumulative, No Par Value|N|"
          "ETIpA|N|100|N|ETI-A\n"
          // A preferred issue beside its company's stock, spelled another way.
          "DB|Deutsche Bank AG Common Stock|N|DB|N|100|N|DB\n"
          "DKT|Deutsch Bk Contingent Cap Tr V Tr Pfd Secs|N|DKT|N|100|N|DKT\n"
          // A trust's preferred of another company's securities, alone: no
          // company's listing.
          "KTP|Corts Tr For Kraft Foods Corts 7.625 Pfd Common Stock|N|KTP|N|100|N|KTP\n"
          // The bank's ordinary shares, beside a bank of another name.
          "BMO|Bank Of Montreal Common Stock|N|BMO|N|100|N|BMO\n"
          "BNS|Bank Nova Scotia Halifax Pfd 3 Ordinary Shares|N|BNS|N|100|N|BNS\n",
      {
          {"ITUB", "ITAU UNIBANCO BANCO HLDG ITUB  | Its name says the company's stock: "
                   "American Depositary Shares."},
          {"AVAL", "GRUPO AVAL ACCIONES      AVAL  | Its name says the company's stock: ADR."},
          {"BSBR", "BANCO SANTANDER BRASIL SABSBR  | Its name says the company's stock: "
                   "American Depositary Shares."},
          {"GOL", "GOL LINHAS AEREAS INTELIGGOL   | Its name says the company's stock: ADR."},
          {"GRP.U", "GRANITE REAL ESTATE  UN  GRP.U | " + only},
          {"BSM", "BLACK STONE MINERALS LP  BSM   | Its name says the company's stock: "
                  "Common units."},
          {"ETI$", "ENTERGY TEXAS INC  PFD A ETI.P | " + only},
          {"DKT", "preferred issue (told by the name) | Its name says a preferred issue: Pfd."},
          {"KTP", "preferred issue (told by the name) | Its name says a preferred issue: Pfd."},
          {"BNS", "BANK NOVA SCOTIA HALIFAX BNS   | Its name says the company's stock: "
                  "Ordinary Shares."},
      });
  // In the regulator's file the company's key tells its rows: its only row
  // is listed whatever its kind (Entergy Texas's preferred ETI-P); one
  // whose ticker a record cannot hold is not (CMS-PB, Consumers Energy's).
  expectoutcomes(regulators({
                     R"([65984,"ENTERGY CORP /DE/","ETR","NYSE"])",
                     R"([1427437,"Entergy Texas, Inc.","ETI-P","NYSE"])",
                     R"([811156,"CMS ENERGY CORP","CMS","NYSE"])",
                     R"([201533,"CONSUMERS ENERGY CO","CMS-PB","NYSE"])",
                 }),
                 {
                     {"ETI-P", "ENTERGY TEXAS INC  PFD   ETI.P | " + only},
                     {"CMS-PB", "preferred issue (told by the ticker) | Its ticker's mark -PB "
                                "says a preferred issue."},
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
          "AB.CV|AllianceBernstein Holding L.P. Units|N|AB.CV|N|100|N|AB.CV\n"
          // .V of McCormick's voting stock, which the CQS column writes as a
          // class; its non-voting stock is MKC.
          "MKC|McCormick & Company, Incorporated Common Stock Non-Voting|N|MKC|N|100|N|MKC\n"
          "MKC.V|McCormick & Company, Incorporated Common Stock|N|MKC/V|N|100|N|MKC=V\n"
          // The kind's word before a full stop: the warrant is no stock.
          "BRR|Columbus Circle Capital Corp. I - Class A Ordinary Shares|N|BRR|N|100|N|BRR\n"
          "BRRWW|Columbus Circle Capital Corp. I - Warrant.|N|BRRWW|N|100|N|BRRWW\n",
      {
          {"FTV-WI", "when issued | Its ticker's mark -WI says a security when issued."},
          {"LDOS.V", "when issued | Its ticker's mark .V says a security when issued."},
          {"CELG-RI", "right (told by the ticker) | Its ticker's mark -RI says a right."},
          {"NE-WTA", "warrant (told by the ticker) | Its ticker's mark -WTA says a warrant."},
          {"KODK.A", "warrant (told by the name) | Its name says a warrant: Wt."},
          // The name's class wins over the ticker's.
          {"MOG-B", "MOOG INC  -CL A          MOG.B | " + stock},
          {"AB.CV",
           "other symbol (ticker with a character other than letters and a class separator) | "
           "A record cannot be made of its ticker."},
          {"MKC", "MCCORMICK & CO INC  -NV  MKC   | " + stock},
          {"BRRWW", "warrant (told by the name) | Its name says a warrant: Warrant."},
          {"MKC.V", "MCCORMICK & CO INC  -CL VMKC.V | Its ticker's mark /V in the CQS column, "
                    "MKC/V, says class V."},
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
          "NWSA|News Corporation - Class A Common Stock|Q|N|N|100|N|N\n"
          "FWONA|Liberty Media Corporation - Series A Liberty Formula One Common Stock|Q|N|N|"
          "100|N|N\n"
          "FWONK|Liberty Media Corporation - Series C Liberty Formula One Common Stock|Q|N|N|"
          "100|N|N\n"
          "LSXMA|Liberty Media Corporation - Series A Liberty SiriusXM Common Stock|Q|N|N|100|"
          "N|N\n"
          "LSXMK|Liberty Media Corporation - Series C Liberty SiriusXM Common Stock|Q|N|N|100|"
          "N|N\n",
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
          // Liberty Media's tracking stocks, all of one length: told by
          // their names, none ties with another as the stock.
          R"([1560385,"Liberty Media Corp","FWONA","Nasdaq"])",
          R"([1560385,"Liberty Media Corp","FWONK","Nasdaq"])",
          R"([1560385,"Liberty Media Corp","LSXMA","Nasdaq"])",
          R"([1560385,"Liberty Media Corp","LSXMK","Nasdaq"])",
      }),
      o);
  EXPECT_EQ((std::vector<std::string>{
                "BANK OF MONTREAL         BMO  ",
                "BERKSHIRE HATHAWAY  -CL ABRK.A",
                "BERKSHIRE HATHAWAY  -CL BBRK.B",
                "LIBERTY MEDIA CORP  -CL AFWONA",
                "LIBERTY MEDIA CORP  -CL CFWONK",
                "ALPHABET INC  -CL C      GOOG ",
                "ALPHABET INC  -CL A      GOOGL",
                "LIBERTY MEDIA CORP  -CL ALSXMA",
                "LIBERTY MEDIA CORP  -CL CLSXMK",
                "NEWS CORP                NWS  ",
                "NEWS CORP  -CL A         NWSA ",
            }),
            e.records);
  EXPECT_EQ("note or bond (told by the name)", e.review[5].outcome);
  EXPECT_EQ("Its security's name in --securities says a note or bond: MicroSectors FANG & "
            "Innovation 3x Leveraged ETN.",
            e.review[5].rule);
  EXPECT_TRUE(e.ties.empty()) << e.ties[0];
  EXPECT_EQ("Its security's name in --securities says class C: Liberty Media Corporation - "
            "Series C Liberty Formula One Common Stock.",
            e.review[9].rule);
}

// The review's sentence is true of its row, on every fixture of the tree
// (the rows of import/testdata/kinds.txt are those the rules above quote),
// with and without --all-securities: a kind the rule names is the row's
// outcome, or its record's note where the row is listed.
TEST(Companies, TheReviewsRuleIsTrueOfItsRow) {
  const std::map<std::string, std::pair<std::string, std::string>> kinds = {
      // what the rule says: the outcome unlisted, the note listed
      {"a preferred issue", {"preferred issue", "  PFD"}},
      {"a warrant", {"warrant", "  WT"}},
      {"a unit", {"unit", "  UN"}},
      {"a right", {"right", "  RT"}},
      {"a note or bond", {"note or bond", "  NT"}},
  };
  for (const char* file : {"symbols.txt", "other-symbols.txt", "securities.txt", "kinds.txt",
                           "companies.csv", "names.csv", "holdings.tsv", "company_tickers.json",
                           "company_tickers_exchange.json", "company_tickers_kinds.json"})
    for (bool all : {false, true}) {
      import::readoptions o;
      o.file = file;
      o.allsecurities = all;
      import::edition e =
          import::importlisting(readfile(std::string(TESTDATA) + "/" + file), o);
      for (const import::reviewrow& r : e.review) {
        SCOPED_TRACE(std::string(file) + (all ? " --all-securities " : " ") + r.where + " " +
                     r.ticker + ": " + r.rule + " | " + r.outcome + r.recordname);
        bool listed = r.outcome.empty();
        EXPECT_EQ(listed, !r.recordname.empty() && !r.recordticker.empty());
        auto says = [&](const std::string& what) {
          return r.rule.find(" says " + what) != std::string::npos;
        };
        for (const auto& [what, said] : kinds) {
          if (says(what) && r.rule.find("only row") == std::string::npos) {
            EXPECT_TRUE(listed ? r.recordname.find(said.second) != std::string::npos
                               : r.outcome.find(said.first) == 0 ||
                                     r.outcome.find("ticker longer") == 0);
          }
        }
        if (says("the company's stock") || says("a fund's share") ||
            r.rule.rfind("Nothing in", 0) == 0) {
          EXPECT_TRUE(listed);
          for (const auto& [what, said] : kinds)
            EXPECT_EQ(std::string::npos, r.recordname.find(said.second));
        }
        size_t cls = r.rule.find(" says class ");
        if (cls != std::string::npos && listed) {
          EXPECT_NE(std::string::npos,
                    r.recordname.find("  -CL " + r.rule.substr(cls + 12, 1)));
        }
        if (r.rule.rfind("A record cannot", 0) == 0) {
          EXPECT_FALSE(listed);
        }
        if (r.rule.rfind("Its ticker is an earlier", 0) == 0) {
          EXPECT_EQ(0u, r.outcome.find("repeated ticker"));
        }
        if (says("a security when issued")) {
          EXPECT_EQ("when issued", r.outcome);
        }
        if (r.rule.find("only row") != std::string::npos) {
          EXPECT_TRUE(listed);
        }
      }
    }
}
