// What security a row is, from its ticker by each source's convention and
// from its name, and the ticker and name field a record writes for it.

#include "import/securities.h"

#include <gtest/gtest.h>

namespace {

using import::kind;
using import::tickerfault;

}  // namespace

TEST(Securities, TickersByEverySourcesConventions) {
  struct {
    const char* given;
    const char* root;
    kind what;
    bool marked;
    char letter;
    bool bad;
  } cases[] = {
      {"AAPL", "AAPL", kind::share, false, 0, false},
      {" msft ", "MSFT", kind::share, false, 0, false},
      {"sap", "SAP", kind::share, false, 0, false},
      // A class, by every source's separator.
      {"BRK.B", "BRK", kind::share, false, 'B', false},
      {"BRK-B", "BRK", kind::share, false, 'B', false},
      {"BRK/B", "BRK", kind::share, false, 'B', false},
      {"HM B", "HM", kind::share, false, 'B', false},
      {"UHAL-B", "UHAL", kind::share, false, 'B', false},
      // Preferred: the regulator's -P and -PA, the dotted forms, the
      // directories' $ and CQS's p.
      {"ETI-P", "ETI", kind::preferred, true, 0, false},
      {"T-PA", "T", kind::preferred, true, 'A', false},
      {"BAC-PB", "BAC", kind::preferred, true, 'B', false},
      {"GS.PA", "GS", kind::preferred, true, 'A', false},
      {"BAC.PR.K", "BAC", kind::preferred, true, 'K', false},
      {"BAC$K", "BAC", kind::preferred, true, 'K', false},
      {"ABR$", "ABR", kind::preferred, true, 0, false},
      {"BACpK", "BAC", kind::preferred, true, 'K', false},
      // Warrants, units, rights.
      {"NE-WT", "NE", kind::warrant, true, 0, false},
      {"GIG.WS", "GIG", kind::warrant, true, 0, false},
      {"GIG.W", "GIG", kind::warrant, true, 0, false},
      {"GIG.WS.A", "GIG", kind::warrant, true, 'A', false},
      {"GIG+", "GIG", kind::warrant, true, 0, false},
      {"GIG+A", "GIG", kind::warrant, true, 'A', false},
      {"GIG-UN", "GIG", kind::unit, true, 0, false},
      {"GIG.U", "GIG", kind::unit, true, 0, false},
      {"NETD=", "NETD", kind::unit, true, 0, false},
      // The Gabelli Equity Trust's rights, as each source writes them.
      {"GAB-RT", "GAB", kind::right, true, 0, false},
      {"GAB.R", "GAB", kind::right, true, 0, false},
      {"GAB^", "GAB", kind::right, true, 0, false},
      {"GABr", "GAB", kind::right, true, 0, false},
      // When issued (told apart below), and a warrant or right of a series.
      {"FTVw", "FTV", kind::share, false, 0, false},
      {"FTV-WI", "FTV", kind::share, false, 0, false},
      {"LDOS.V", "LDOS", kind::share, false, 0, false},
      {"NE-WTA", "NE", kind::warrant, true, 'A', false},
      {"CELG-RI", "CELG", kind::right, true, 0, false},
      // No company's symbol: an index, digits, called or convertible,
      // doubled or trailing separators, letters other than A to Z.
      {"^GSPC", "", kind::share, false, 0, true},
      {"DB1", "DB", kind::share, false, 0, true},
      {"AB.CV", "AB", kind::share, false, 0, true},
      {"AB.CL", "AB", kind::share, false, 0, true},
      {"BAC$KK", "BAC", kind::preferred, true, 0, true},
      // Two letters after PR are no series: the letters are kept.
      {"BAC.PR.KK", "BAC", kind::share, false, 0, false},
      {"BRK..B", "BRK", kind::share, false, 0, true},
      {"AB.", "AB", kind::share, false, 0, true},
      {".A", "", kind::share, false, 0, true},
      {"ÉTÉ", "", kind::share, false, 0, true},
  };
  for (const auto& c : cases) {
    import::symbol s = import::readticker(c.given);
    EXPECT_EQ(c.root, s.root) << c.given;
    EXPECT_EQ(c.what, s.what) << c.given;
    EXPECT_EQ(c.marked, s.marked) << c.given;
    EXPECT_EQ(c.letter, s.letter) << c.given;
    EXPECT_EQ(c.bad, s.bad) << c.given;
    bool whenissued = c.given == std::string("FTVw") || c.given == std::string("FTV-WI") ||
                      c.given == std::string("LDOS.V");
    EXPECT_EQ(whenissued, s.whenissued) << c.given;
  }
}

TEST(Securities, KindsFromTheNamesOfTheSymbolDirectories) {
  struct {
    const char* name;
    kind what;
  } cases[] = {
      {"Apple Inc. - Common Stock", kind::share},
      {"JD.com, Inc. - American Depositary Shares", kind::share},
      {"SPDR S&P 500 ETF Trust", kind::share},
      {"Bank of America Corporation Depositary Shares, each representing a 1/1,000th interest "
       "in a share of 6.00% Non-Cumulative Preferred Stock, Series GG",
       kind::preferred},
      {"Aspen Insurance Holdings Limited 5.95% Fixed-to-Floating Rate Perpetual Non-Cumulative "
       "Preference Shares",
       kind::preferred},
      {"Priority Income Fund, Inc. 6.625% Series F Term Preferred Stock due 2027", kind::preferred},
      {"GigCapital7 Corp. - Warrant", kind::warrant},
      {"Nabors Energy Transition Corp. II Units", kind::unit},
      {"Haymaker Acquisition Corp. 4 Units, each consisting of one Class A ordinary share and "
       "one-half of one redeemable warrant",
       kind::unit},
      {"Sanofi Contingent Value Rights", kind::right},
      {"AT&T Inc. 5.350% Global Notes due 2066", kind::note},
      {"Entergy Arkansas, LLC First Mortgage Bonds, 4.875% Series due September 1, 2066",
       kind::note},
      {"Qwest Corporation 6.5% Notes due 2056", kind::note},
      {"Georgia Power Company Series 2017A 5.00% Junior Subordinated Notes", kind::note},
      // A fund's shares, whatever its own name says.
      {"iShares Preferred and Income Securities ETF", kind::share},
      {"Nuveen Preferred & Income Opportunities Fund", kind::share},
      {"iShares 20+ Year Treasury Bond ETF", kind::share},
      // The units of a partnership or a trust are its shares.
      {"Enterprise Products Partners L.P. Common Units", kind::share},
      {"Icahn Enterprises L.P. - Depositary Units", kind::share},
      {"BP Prudhoe Bay Royalty Trust Units of Beneficial Interest", kind::share},
      {"Plains All American Pipeline, L.P. Units representing Limited Partner Interests",
       kind::share},
      // Preferred and capital securities by every spelling.
      {"Fifth Third Bancorp - Depositary Share repstg 1/1000th Ownership Interest Perp Pfd "
       "Series I", kind::preferred},
      {"IBERIABANK Corporation - Depositary Shares Representing Series B Fixed to Floating",
       kind::preferred},
      {"Huntington Bancshares Incorporated - Non Cumulative Perp Conv Pfd Ser A",
       kind::preferred},
      {"Northern Trust Corporation - Depository Shares", kind::preferred},
      {"Stericycle, Inc. - Depository Receipt", kind::preferred},
      {"Deutsche Bk Contingent Cap Tr V Tr Pfd Secs", kind::preferred},
      {"Aegon N.V. Perp. Cap. Secs. Floating Rate (Perpetual)", kind::preferred},
      {"Morgan Stanley Capital Trust IV Gtd Cap Secs", kind::note},
      {"Corts Tr For Kraft Foods Corts 7.625 Pfd", kind::preferred},
      {"HSBC USA Inc. PERP SUB CAP SECS EXCH PREF SHS", kind::preferred},
      {"ING Groep NV Perpetual Debt Securities", kind::preferred},
      {"Aegon N.V. Fixed-to-Floating Rate Notes", kind::note},
      // ETNs, structured products and trust certificates are notes.
      {"iPath Series B S&P 500 VIX Short-Term Futures ETN", kind::note},
      {"STRATS Trust for Goldman Sachs Capital I Securities Series 2006-2", kind::note},
      {"PPlus Trust Series RRD-1 Trust Certificates", kind::note},
      {"JPMorgan Chase Capital XV Alerian MLP Index ETN", kind::note},
      // A maturity three words after DUE.
      {"Entergy Texas, Inc. First Mortgage Bonds due October 1, 2075", kind::note},
      // American Depositary Shares are the stock, whatever they represent.
      {"Itau Unibanco Banco Holding SA American Depositary Shares (Each repstg 500 Preferred "
       "shares)", kind::share},
      {"Gol Linhas Aereas Inteligentes S.A. Sponsored ADR representing 2 Pfd Shares",
       kind::share},
      {"Black Stone Minerals, L.P. Common units representing limited partner interests",
       kind::share},
      // The first word is the company's.
      {"Unit Corporation", kind::share},
      {"Preferred Bank - Common Stock", kind::share},
  };
  for (const auto& c : cases) EXPECT_EQ(c.what, import::securityof("ABCD", c.name).what) << c.name;
}

// The kind read from the whole name: a kind's word wherever it stands,
// the surest sign first, and what depositary shares stand for.  Each
// family is of rows the current files have, with the words that tell.
TEST(Securities, KindsReadFromTheWholeName) {
  struct {
    const char* name;
    kind what;
    const char* words;  // that told it, or "" where nothing did
  } cases[] = {
      // A kind's word first, last and before a full stop.
      {"PPlus Tr GSC-2 Tr Ctf", kind::note, "PPlus"},
      {"Columbus Circle Capital Corp. I - Warrant.", kind::warrant, "Warrant"},
      {"Columbus Circle Capital Corp. I - Class A Ordinary Shares", kind::share, ""},
      {"Columbus Circle Capital Corp. I - Unit.", kind::unit, "Unit"},
      // The share words over a series' label; a CorTS or trust preferred.
      {"Bank Nova Scotia Halifax Pfd 3 Ordinary Shares", kind::share, "Ordinary Shares"},
      {"Corts Tr For Kraft Foods Corts 7.625 Pfd Common Stock", kind::preferred, "Pfd"},
      {"Deutsch Bk Contingent Cap Tr V Tr Pfd Secs", kind::preferred, "Pfd"},
      {"Bank of America Corporation Depositary Shares, each representing a 1/1,000th interest "
       "in a share of 6.00% Non-Cumulative Preferred Stock, Series GG",
       kind::preferred, "Depositary Shares"},
      // Depositary shares and receipts of the company's stock are its stock.
      {"IRSA Inversiones Y Representaciones S.A. Global Depositary Shares (Each representing "
       "ten shares of Common Stock)",
       kind::share, "Global Depositary Shares"},
      {"New England Realty Associates Limited Partnership Class A Depositary Receipts "
       "Evidencing Units of Limited Partnership",
       kind::share, "Depositary Receipts"},
      {"MagnaChip Semiconductor Corporation Depositary Shares, each for one share of common "
       "stock",
       kind::share, "Depositary Shares"},
      // Notes by every spelling: linked to an index, ELEMENTS, an ETN after
      // a slash, trust certificates, a capital trust, mandatory convertibles.
      {"AB Svensk Ekportkredit (Swedish Export Credit Corporation) ELEMENTS Linked to the "
       "Rogers International Commodity Index - Agriculture Total Return",
       kind::note, "ELEMENTS"},
      {"AB Svensk Ekportkredit (Swedish Export Credit Corporation) ELEMENTS Linked to the "
       "Rogers International Commodity Index - Total Return",
       kind::note, "ELEMENTS"},
      {"AB Svensk Ekportkredit (Swedish Export Credit Corporation) ELEMENTS Linked to the "
       "Rogers International Commodity Index - Energy Total Return",
       kind::note, "ELEMENTS"},
      {"AB Svensk Ekportkredit (Swedish Export Credit Corporation) ELEMENTS Linked to the "
       "Rogers International Commodity Index - Metals Total Return",
       kind::note, "ELEMENTS"},
      {"Market Vectors Chinese Renminbi/USD ETN", kind::note, "ETN"},
      {"Market Vectors Indian Rupee/USD ETN", kind::note, "ETN"},
      {"Morgan Stanley Capital Trust III 6.25% Capital Securities", kind::note, "Capital Trust"},
      {"Morgan Stanley Capital Trust Securities", kind::note, "Capital Trust"},
      {"Hartford Financial Services Group Mandatory Convertible Securities", kind::note,
       "Convertible Securities"},
      // Notes named perpetual are notes; a perpetual security named no
      // further is a preferred issue.
      {"BIP Bermuda Holdings I Limited 5.125% Perpetual Subordinated Notes", kind::note, "Notes"},
      {"ING Groep NV Perpetual Debt Securities", kind::preferred, "Perpetual"},
      // A trust or a capital company of that name is no note.
      {"Capital Trust, Inc. Class A Common Stock", kind::share, ""},
      {"Capital Southwest Corporation - Common Stock", kind::share, ""},
      // Words of a fund's name, and of what a unit holds, tell nothing.
      {"Invesco Preferred ETF", kind::share, ""},
      {"Haymaker Acquisition Corp. 4 Units, each consisting of one Class A ordinary share and "
       "one-half of one redeemable warrant",
       kind::unit, "Units"},
  };
  for (const auto& c : cases) {
    import::namekind k = import::kindofname(c.name);
    EXPECT_EQ(c.what, k.what) << c.name;
    EXPECT_EQ(c.words, k.words) << c.name;
  }
  EXPECT_TRUE(import::kindofname("Fortive Corporation Common Stock When Issued").whenissued);
  EXPECT_FALSE(import::kindofname("Fortive Corporation Common Stock").whenissued);
}

TEST(Securities, EachKindWhateverItsTickersLength) {
  struct {
    const char* ticker;
    const char* name;
    kind what;
    bool byticker;
    const char* recordticker;
    tickerfault fault;
    const char* namefield;
  } cases[] = {
      // Short and long preferred tickers alike, never a class.
      {"T-PA", "AT&T INC.", kind::preferred, true, "T.PA", tickerfault::none, "AT&T INC  PFD A"},
      {"F.PB", "Ford Motor Company", kind::preferred, true, "F.PB", tickerfault::none,
       "FORD MOTOR CO  PFD B"},
      {"ETI-P", "Entergy Texas, Inc.", kind::preferred, true, "ETI.P", tickerfault::none,
       "ENTERGY TEXAS INC  PFD"},
      {"BAC-PB", "BANK OF AMERICA CORP /DE/", kind::preferred, true, "BAC.PB",
       tickerfault::toolong, "BANK OF AMERICA  PFD B"},
      {"BAC$K", "Bank of America Corporation Depositary Shares, Series GG", kind::preferred, true,
       "BAC.PK", tickerfault::toolong, "BANK OF AMERICA  PFD K"},
      {"ACGLO", "Arch Capital Group Ltd. - Depositary Shares Each Representing 1/1,000th Interest "
       "in a share of 5.45% Non-Cumulative Preferred Shares, Series F",
       kind::preferred, false, "ACGLO", tickerfault::none, "ARCH CAPITAL GRP  PFD F"},
      // The directories' own column gives the series after a dash.
      {"BAC-K", "Bank of America Corporation Depositary Shares ... Preferred Stock, Series GG",
       kind::preferred, false, "BAC.PK", tickerfault::toolong, "BANK OF AMERICA  PFD K"},
      // Warrants, units, rights: their mark, not a class.
      {"NE-WT", "NOBLE CORP PLC", kind::warrant, true, "NE.W", tickerfault::none, "NOBLE CORP PLC  WT"},
      {"GIG.W", "GigCapital7 Corp. - Warrant", kind::warrant, true, "GIG.W", tickerfault::none,
       "GIGCAPITAL7 CORP  WT"},
      {"GIG.U", "GigCapital7 Corp. - Unit", kind::unit, true, "GIG.U", tickerfault::none,
       "GIGCAPITAL7 CORP  UN"},
      {"GIG-UN", "GIGCAPITAL INC", kind::unit, true, "GIG.U", tickerfault::none, "GIGCAPITAL INC  UN"},
      {"GIGGU", "GigCapital7 Corp. - Unit", kind::unit, false, "GIGGU", tickerfault::none,
       "GIGCAPITAL7 CORP  UN"},
      {"NETD.U", "Nabors Energy Transition Corp. II Units", kind::unit, true, "NETD.U",
       tickerfault::toolong, "NABORS ENERGY TRANSIT  UN"},
      {"GAB-RT", "GABELLI EQUITY TRUST INC", kind::right, true, "GAB.R", tickerfault::none,
       "GABELLI EQUITY TR INC  RT"},
      {"TBB", "AT&T Inc. 5.350% Global Notes due 2066", kind::note, false, "TBB", tickerfault::none,
       "AT&T INC  NT"},
      // Classes, and a class whose ticker is too long.
      {"BRK-B", "BERKSHIRE HATHAWAY INC", kind::share, false, "BRK.B", tickerfault::none,
       "BERKSHIRE HATHAWAY  -CL B"},
      {"UHAL-B", "U-Haul Holding Co /NV/", kind::share, false, "UHAL.B", tickerfault::toolong,
       "U-HAUL HOLDING CO  -CL B"},
      {"ORSTED", "Ørsted A/S", kind::share, false, "ORSTED", tickerfault::toolong, "ORSTED A/S"},
      {"AB.CD", "AB Corp", kind::share, false, "AB.CD", tickerfault::none, "AB CORP"},
      {"^GSPC", "S&P 500 Index", kind::share, false, "^GSPC", tickerfault::badcharacter,
       "S&P 500 INDEX"},
      {"", "Robert Bosch GmbH", kind::share, false, "", tickerfault::empty, "ROBERT BOSCH GMBH"},
      // No letter left of the name: nothing to write.
      {"XX", "---", kind::share, false, "XX", tickerfault::none, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticker);
    import::security s = import::securityof(c.ticker, c.name);
    EXPECT_EQ(c.what, s.what);
    EXPECT_EQ(c.byticker, s.byticker);
    EXPECT_EQ(c.recordticker, s.ticker);
    EXPECT_EQ(c.fault, s.fault);
    EXPECT_EQ(c.namefield, s.name);
  }
  EXPECT_TRUE(import::securityof("UHAL-B", "U-Haul").isclass);
  EXPECT_FALSE(import::securityof("BRK", "Berkshire Hathaway Inc. Class B").isclass);
  EXPECT_TRUE(import::securityof("XX", "").blankname);
  EXPECT_FALSE(import::securityof("XX", "---").blankname);
}
