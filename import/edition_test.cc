// Records told apart: names that read the same in 25 characters though the
// file names them apart, on whole families of rows shaped as the current
// files have them.

#include "import/edition.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "import/names.h"
#include "listings/record.h"

namespace {

const std::string directoryheader =
    "Symbol|Security Name|Market Category|Test Issue|Financial Status|Round Lot Size|ETF|"
    "NextShares\n";
const std::string otherheader =
    "ACT Symbol|Security Name|Exchange|CQS Symbol|ETF|Round Lot Size|Test Issue|NASDAQ Symbol\n";

struct row {
  const char* ticker;
  const char* name;
};

// The other-listed directory of the rows.
std::string otherlisted(const std::vector<row>& rows) {
  std::string s = otherheader;
  for (const row& r : rows)
    s += std::string(r.ticker) + "|" + r.name + "|P|" + r.ticker + "|Y|100|N|" + r.ticker + "\n";
  return s;
}

import::edition imported(const std::string& text, bool all = false) {
  import::readoptions o;
  o.file = "test";
  o.allsecurities = all;
  return import::importlisting(text, o);
}

// Each row's name field and the review's rule of its name, by its ticker.
std::map<std::string, std::pair<std::string, std::string>> byticker(const import::edition& e) {
  std::map<std::string, std::pair<std::string, std::string>> m;
  for (const import::reviewrow& r : e.review) m[r.ticker] = {r.recordname, r.namerule};
  return m;
}

// Whether each word of the name field (before its note) is one of the
// given name's words, or its short form, in the given name's order; the
// last may be the start of one, of at least leastcut letters, where it
// fills the field to its 25th character.
bool inthefilesorder(const std::string& field, const std::string& given) {
  std::vector<std::string> file;
  std::string word;
  for (char c : given + " ") {
    if (c == ' ' || c == ',') {
      if (!word.empty()) file.push_back(word);
      word.clear();
    } else {
      word += c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    }
  }
  std::string name = field.substr(0, field.find("  "));
  bool fills = field.size() == record::namewidth;
  size_t at = 0;
  for (size_t i = 0; i < name.size();) {
    size_t end = name.find(' ', i);
    if (end == std::string::npos) end = name.size();
    std::string w = name.substr(i, end - i);
    auto startof = [&](const std::string& x) {
      // Words joined by a slash, cut at it (INDUSTRIALS of INDUSTRIALS/PRODUCER).
      if (w.size() >= import::leastcut && x.compare(0, w.size() + 1, w + "/") == 0) return true;
      return fills && end == name.size() && w.size() >= import::leastcut && x.size() > w.size() &&
             x.compare(0, w.size(), w) == 0;
    };
    while (at < file.size() && w != file[at] && w != import::shortword(file[at]) &&
           w + "." != file[at] && !startof(file[at]))
      at++;
    if (at++ == file.size()) return false;
    i = end + 1;
  }
  return true;
}

struct toldcase {
  const char* ticker;
  const char* name;
  const char* field;
};

void expectfamily(const std::vector<toldcase>& cases) {
  std::vector<row> rows;
  for (const toldcase& c : cases) rows.push_back({c.ticker, c.name});
  auto got = byticker(imported(otherlisted(rows)));
  std::set<std::string> fields;
  for (const toldcase& c : cases) {
    const std::string& field = got[c.ticker].first;
    if (c.field) {
      EXPECT_EQ(c.field, field) << c.ticker;
    }
    EXPECT_TRUE(fields.insert(field).second) << c.ticker << " reads as another: " << field;
    EXPECT_TRUE(inthefilesorder(field, c.name)) << c.ticker << ": " << field;
  }
}

}  // namespace

TEST(Apart, EachOfAFamilyByTheWordThatTellsItInTheFilesOrder) {
  // Eight funds of one family, each told by a word or two of its own.
  expectfamily({
      {"CURE", "Direxion Daily Healthcare Bull 3X Shares", "DIREXION HEALTHCARE BULL"},
      {"DPST", "Direxion Daily Regional Banks Bull 3X Shares", "DIREXION REGIONAL BANKS"},
      {"GASL", "Direxion Daily Natural Gas Related Bull 3X Shares", nullptr},
      {"FAS", "Direxion Daily Financial Bull 3X Shares", "DIREXION FINANCIAL BULL"},
      {"FAZ", "Direxion Daily Financial Bear 3X Shares", "DIREXION FINANCIAL BEAR"},
      {"TNA", "Direxion Daily Small Cap Bull 3X Shares", "DIREXION SMALL CAP BULL"},
      {"TZA", "Direxion Daily Small Cap Bear 3X Shares", "DIREXION SMALL CAP BEAR"},
      {"SOXL", "Direxion Daily Semiconductor Bull 3X Shares", nullptr},
  });
  // Years are words of their own: eight funds, eight years.
  expectfamily({
      {"BSCP", "Invesco BulletShares 2025 Corporate Bond ETF", "INVESCO BULLETSHARES 2025"},
      {"BSCQ", "Invesco BulletShares 2026 Corporate Bond ETF", nullptr},
      {"BSCR", "Invesco BulletShares 2027 Corporate Bond ETF", nullptr},
      {"BSCS", "Invesco BulletShares 2028 Corporate Bond ETF", nullptr},
      {"BSCT", "Invesco BulletShares 2029 Corporate Bond ETF", nullptr},
      {"BSCU", "Invesco BulletShares 2030 Corporate Bond ETF", nullptr},
      {"BSCV", "Invesco BulletShares 2031 Corporate Bond ETF", nullptr},
      {"BSCW", "Invesco BulletShares 2032 Corporate Bond ETF", "INVESCO BULLETSHARES 2032"},
  });
  expectfamily({
      {"CCX", "WisdomTree Commodity Currency Strategy Fund", "WISDOMTREE COMMODITY"},
      {"CEW", "WisdomTree Emerging Currency Strategy Fund", "WISDOMTREE EMERGING STRAT"},
      {"DDEZ", "WisdomTree Dynamic Currency Hedged Europe Equity Fund", "WISDOMTREE DYNAMIC EUROPE"},
      {"DDJP", "WisdomTree Dynamic Currency Hedged Japan Equity Fund", "WISDOMTREE DYNAMIC JAPAN"},
      {"XLE", "SPDR Select Sector Fund - Energy Select Sector", "SPDR SELECT SECTOR ENERGY"},
      {"XLF", "SPDR Select Sector Fund - Financial", "SPDR SELECT SECTOR FINL"},
      {"XLU", "SPDR Select Sector Fund - Utilities", "SPDR SELECT UTILITIES"},
      {"DBEF", "Deutsche X-trackers MSCI EAFE Hedged Equity ETF", "DEUTSCHE X-TRACKERS EAFE"},
      {"DBJP", "Deutsche X-trackers MSCI Japan Hedged Equity ETF", "DEUTSCHE X-TRACKERS JAPAN"},
      {"UXI", "ProShares Ultra Industrials", "PROSHARES ULTRA INDUSTRIA"},
      {"SIJ", "ProShares UltraShort Industrials", "PROSHARES ULTRASHORT"},
  });
}

TEST(Apart, FamiliesFittedByTheirOwnWordsComeOutApartAndInOrder) {
  // Companies of Class A whose own words fill the room, the last cut.
  expectfamily({
      {"IBKR", "Interactive Brokers Group, Inc. - Class A Common Stock", "INTERACTIVE BROKER  -CL A"},
      {"AGM.A", "Federal Agricultural Mortgage Corporation Class A Voting Common Stock",
       "FEDERAL AGRIC MTG  -CL A"},
      {"AGM", "Federal Agricultural Mortgage Corp. Class C Common Stock", "FEDERAL AGRIC MTG  -CL C"},
      {"BN", "Brookfield Corporation Class A Limited Voting Shares", "BROOKFIELD CORP  -CL A"},
      {"BBUC", "Brookfield Business Corporation Class A Exchangeable Subordinate Voting Shares",
       "BROOKFIELD BUSINES  -CL A"},
      {"BEPC", "Brookfield Renewable Corporation Class A Exchangeable Subordinate Voting Shares",
       "BROOKFIELD RENEWAB  -CL A"},
      {"BIPC", "Brookfield Infrastructure Corporation Class A Exchangeable Subordinate Voting "
               "Shares", "BROOKFIELD INFRAST  -CL A"},
      {"LTRPA", "Liberty TripAdvisor Holdings, Inc. - Series A Common Stock",
       "LIBERTY TRIPADVISO  -CL A"},
  });
  // Eight funds of one family, each with a word of its own.
  expectfamily({
      {"QTEC", "First Trust NASDAQ-100-Technology Sector Index Fund", "FIRST TR NASDAQ-100-TECHN"},
      {"QQEW", "First Trust NASDAQ-100 Equal Weighted Index Fund", "FIRST TR NASDAQ-100 EQUAL"},
      {"QQXT", "First Trust NASDAQ-100 Ex-Technology Sector Index Fund", "FIRST TR NASDAQ-100"},
      {"FXD", "First Trust Consumer Discretionary AlphaDEX Fund", "FIRST TR CONSUMER DISCRET"},
      {"FXR", "First Trust Industrials/Producer Durables AlphaDEX Fund", nullptr},
      {"FDN", "First Trust Dow Jones Internet Index Fund", nullptr},
      {"FEX", "First Trust Large Cap Core AlphaDEX Fund", nullptr},
      {"FNX", "First Trust Mid Cap Core AlphaDEX Fund", nullptr},
  });
}

TEST(Apart, TheDescriptionsWordsOfTheSecurityNeverNameIt) {
  // Shares of Beneficial Interest and Common Shares are the security's,
  // wherever they stand; the funds' own words tell them.
  expectfamily({
      {"PCQ", "PIMCO California Municipal Income Fund Common Shares of Beneficial Interest",
       nullptr},
      {"PCK", "PIMCO California Municipal Income Fund II Common Shares of Beneficial Interest",
       nullptr},
      {"PML", "PIMCO Municipal Income Fund II Common Shares of Beneficial Interest", nullptr},
      {"PNI", "PIMCO New York Municipal Income Fund II Common Shares of Beneficial Interest",
       nullptr},
      {"EIM", "Eaton Vance Municipal Bond Fund Common Shares of Beneficial Interest $.01 par "
              "value", nullptr},
      {"EVM", "Eaton Vance California Municipal Bond Fund Common Shares of Beneficial Interest "
              "$.01 par value", nullptr},
  });
  auto got = byticker(imported(otherlisted({
      {"PCK", "PIMCO California Municipal Income Fund II Common Shares of Beneficial Interest"},
      {"PNI", "PIMCO New York Municipal Income Fund II Common Shares of Beneficial Interest"},
      {"EIM", "Eaton Vance Municipal Bond Fund Common Shares of Beneficial Interest $.01 par value"},
      {"EVM", "Eaton Vance California Municipal Bond Fund Common Shares of Beneficial Interest "
              "$.01 par value"},
  })));
  for (const auto& [ticker, outcome] : got)
    for (const char* w : {" OF", "BENEFICIAL", "INTEREST", "COMMON", " PAR", ".01"})
      EXPECT_EQ(std::string::npos, outcome.first.find(w)) << ticker << ": " << outcome.first;
}

TEST(Apart, NeverAsAnotherCompanysRecordAndSaidWhere25CharactersCannotTell) {
  auto got = byticker(imported(otherlisted({
      {"BLK", "BlackRock, Inc. Common Stock"},
      {"MHD", "BlackRock MuniHoldings Fund, Inc."},
      {"MUC", "BlackRock MuniHoldings California Quality Fund, Inc."},
      {"MHN", "BlackRock MuniHoldings New York Quality Fund, Inc."},
      // The Brookfield companies of Class A: the plain rule tells them,
      // by the company's word cut to fill the room.
      {"BN", "Brookfield Corporation Class A Limited Voting Shares"},
      {"BIP", "Brookfield Infrastructure Partners L.P. Limited Partnership Units"},
      {"BIPC", "Brookfield Infrastructure Corporation Class A Exchangeable Subordinate Voting "
               "Shares"},
      {"BBUC", "Brookfield Business Corporation Class A Exchangeable Subordinate Voting Shares"},
      {"BEPC", "Brookfield Renewable Corporation Class A Exchangeable Subordinate Voting Shares"},
      {"LTRPA", "Liberty TripAdvisor Holdings, Inc. - Series A Common Stock"},
      // Two tracking stocks of one company: their own words.
      {"LVNTA", "Liberty Interactive Corporation - Series A Liberty Ventures Common Stock"},
      {"QVCA", "Liberty Interactive Corporation - Series A QVC Group Common Stock"},
      // The note's own words tell notes of one company apart; its coupon no
      // record has (a finding of the fuzz target).
      {"TBB", "AT&T Inc. 5.350% Global Notes due 2066"},
      {"TBC", "AT&T Inc. 5.625% Global Notes due 2067"},
  }), true));
  struct {
    const char* ticker;
    const char* field;
  } cases[] = {
      {"BLK", "BLACKROCK INC"},
      {"MHD", "BLACKROCK MUNIHOLDINGS"},
      {"MUC", "BLACKROCK CALIFORNIA"},
      {"MHN", "BLACKROCK NEW YORK QUALIT"},  // NEW goes with YORK
      {"BN", "BROOKFIELD CORP  -CL A"},
      {"BIP", "BROOKFIELD INFRASTRUCTURE"},
      {"BIPC", "BROOKFIELD INFRAST  -CL A"},
      {"BBUC", "BROOKFIELD BUSINES  -CL A"},
      {"BEPC", "BROOKFIELD RENEWAB  -CL A"},
      {"LTRPA", "LIBERTY TRIPADVISO  -CL A"},
      {"LVNTA", "LIBERTY VENTURES  -CL A"},
      {"QVCA", "LIBERTY QVC GROUP  -CL A"},
      {"TBB", "AT&T INC 2066  NT"},
      {"TBC", "AT&T INC 2067  NT"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.field, got[c.ticker].first) << c.ticker;
  // MUNIHOLDINGS, the word of the family, goes before the words that tell
  // its funds apart, and the review says so.
  EXPECT_EQ("Words its fund family shares go first, before the words that tell it apart.",
            got["MUC"].second);

  // The regulator's file names the two Brookfield Infrastructure companies
  // by their legal forms alone (PARTNERS L.P., CORP), which tell no company
  // from another (BROOKFIELD CORP is another's): both stay as they read,
  // and the review says so.
  got = byticker(imported(
      R"({"0":{"cik_str":1406234,"ticker":"BIP","title":"Brookfield Infrastructure Partners L.P."},)"
      R"("1":{"cik_str":1788348,"ticker":"BIPC","title":"Brookfield Infrastructure Corp"}})"));
  for (const char* ticker : {"BIP", "BIPC"}) {
    EXPECT_EQ("BROOKFIELD INFRASTRUCTURE", got[ticker].first) << ticker;
    EXPECT_EQ("25 characters do not tell it from another that reads BROOKFIELD INFRASTRUCTURE.",
              got[ticker].second)
        << ticker;
  }
}

TEST(Apart, TrackingStocksByTheirOwnWords) {
  auto got = byticker(imported(
      directoryheader +
      "LSXMA|Liberty Media Corporation - Series A Liberty SiriusXM Common Stock|Q|N|N|100|N|N\n"
      "BATRA|Liberty Media Corporation - Series A Liberty Braves Common Stock|Q|N|N|100|N|N\n"
      "FWONA|Liberty Media Corporation - Series A Liberty Media Common Stock|Q|N|N|100|N|N\n"));
  EXPECT_EQ("LIBERTY SIRIUSXM  -CL A", got["LSXMA"].first);
  EXPECT_EQ("LIBERTY BRAVES  -CL A", got["BATRA"].first);
  EXPECT_EQ("LIBERTY MEDIA CORP  -CL A", got["FWONA"].first);
  EXPECT_EQ("Told apart by its own words from another that read LIBERTY MEDIA CORP  -CL A.",
            got["LSXMA"].second);
}

TEST(Apart, AFamilysSharedWordsGoBeforeTheWordsThatTellItsFundsApart) {
  // Eight AlphaDEX funds: ALPHADEX and FUND, which all share, go, and the
  // brand's FIRST TR stays, the same for every one; beside them a fund of
  // the brand outside the family keeps its own words.
  expectfamily({
      {"FXG", "First Trust Consumer Staples AlphaDEX Fund", "FIRST TR CONSUMER STAPLES"},
      {"FXN", "First Trust Energy AlphaDEX Fund", "FIRST TR ENERGY"},
      {"FXO", "First Trust Financials AlphaDEX Fund", "FIRST TR FINANCIALS"},
      {"FXH", "First Trust Health Care AlphaDEX Fund", "FIRST TR HEALTH CARE"},
      {"FXR", "First Trust Industrials/Producer Durables AlphaDEX Fund", "FIRST TR INDUSTRIALS"},
      {"FXZ", "First Trust Materials AlphaDEX Fund", "FIRST TR MATERIALS"},
      {"FXL", "First Trust Technology AlphaDEX Fund", "FIRST TR TECHNOLOGY"},
      {"FXU", "First Trust Utilities AlphaDEX Fund", "FIRST TR UTILITIES"},
      {"HYLS", "First Trust High Yield Long/Short ETF", "FIRST TR HIGH YIELD"},
  });
  // DAILY and 3X, every Direxion fund's, go; BULL, where the family has
  // no BEAR, goes too.
  expectfamily({
      {"CURE", "Direxion Daily Healthcare Bull 3X Shares", "DIREXION HEALTHCARE"},
      {"DPST", "Direxion Daily Regional Banks Bull 3X Shares", "DIREXION REGIONAL BANKS"},
      {"GASL", "Direxion Daily Natural Gas Related Bull 3X Shares", "DIREXION NATURAL GAS"},
  });
  // Bull and Bear pairs: BULL and BEAR tell them, DAILY and 3X go.
  expectfamily({
      {"DPST", "Direxion Daily Regional Banks Bull 3X Shares", "DIREXION REGIONAL BULL"},
      {"WDRW", "Direxion Daily Regional Banks Bear 3X Shares", "DIREXION REGIONAL BEAR"},
      {"CURE", "Direxion Daily Healthcare Bull 3X Shares", "DIREXION HEALTHCARE BULL"},
      {"SICK", "Direxion Daily Healthcare Bear 3X Shares", "DIREXION HEALTHCARE BEAR"},
      {"TECL", "Direxion Daily Technology Bull 3X Shares", "DIREXION TECHNOLOGY BULL"},
      {"TECS", "Direxion Daily Technology Bear 3X Shares", "DIREXION TECHNOLOGY BEAR"},
      {"GASL", "Direxion Daily Natural Gas Related Bull 3X Shares", "DIREXION NATURAL GAS BULL"},
      {"GASX", "Direxion Daily Natural Gas Related Bear 3X Shares", "DIREXION NATURAL GAS BEAR"},
  });
  // Two funds are no family: the plain rule names them.
  expectfamily({
      {"HYLS", "First Trust High Yield Long/Short ETF", "FIRST TR HIGH YIELD"},
      {"HYLD", "First Trust High Yield ETF", "FIRST TR HIGH YIELD ETF"},
  });
  // Nor are one company's share classes: a company counts once.
  expectfamily({
      {"LBRDA", "Liberty Broadband Corporation - Class A Common Stock", "LIBERTY BROADBAND  -CL A"},
      {"LBRDK", "Liberty Broadband Corporation - Class C Common Stock", "LIBERTY BROADBAND  -CL C"},
      {"LILA", "Liberty Latin America Ltd. - Class A Common Shares", nullptr},
      {"LILAK", "Liberty Latin America Ltd. - Class C Common Shares", nullptr},
  });
}
