// The rules that make a file's company name a record's name field, shown
// on names as the exchanges' and the regulator's files spell them.

#include "import/names.h"
#include "import/securities.h"

#include <gtest/gtest.h>

namespace {

struct namecase {
  const char* given;
  char tickerclass;  // the class letter of the row's ticker, or 0
  const char* name;
};

void expectnames(std::initializer_list<namecase> cases) {
  for (const auto& c : cases) EXPECT_EQ(c.name, import::recordname(c.given, c.tickerclass)) << c.given;
}

// Names as the regulator's file gives them, with its filing tags.
void expectregulators(std::initializer_list<namecase> cases) {
  for (const auto& c : cases)
    EXPECT_EQ(c.name, import::recordname(c.given, c.tickerclass, true)) << c.given;
}

}  // namespace

TEST(Names, FromTheFilesSpellingToTheListingsStyle) {
  expectnames({
      // The security words symbol files add are dropped.
      {"Apple Inc. - Common Stock", 0, "APPLE INC"},
      {"Agilent Technologies, Inc. Common Stock", 0, "AGILENT TECHNOLOGIES INC"},
      {"AstraZeneca PLC - American Depositary Shares", 0, "ASTRAZENECA PLC"},
      {"Alibaba Group Holding Limited American Depositary Shares each representing eight Ordinary share",
       0, "ALIBABA GROUP HOLDING LTD"},
      {"ASML Holding N.V. - New York Registry Shares", 0, "ASML HOLDING NV"},
      {"Berkshire Hathaway Inc. New Common Stock", 0, "BERKSHIRE HATHAWAY INC"},
      {"Enterprise Products Partners L.P. Common Units", 0, "ENTERPRISE PRODS PTNRS LP"},
      {"BP Prudhoe Bay Royalty Trust Units of Beneficial Interest", 0, "BP PRUDHOE BAY ROYALTY TR"},
      // ... but the first word stays, whatever it is.
      {"ADS-TEC Energy PLC - Ordinary Shares", 0, "ADS-TEC ENERGY PLC"},
      {"Common Stock", 0, "COMMON STOCK"},
      {"Unit Corporation", 0, "UNIT CORP"},
      // Legal forms short and without their full stop; a full stop after a
      // single letter stays.
      {"Microsoft Corporation", 0, "MICROSOFT CORP"},
      {"Imperial Oil Limited", 0, "IMPERIAL OIL LTD"},
      {"JPMorgan Chase & Co.", 0, "JPMORGAN CHASE & CO"},
      {"U.S. Bancorp", 0, "U.S. BANCORP"},
      {"Zions Bancorporation, N.A.", 0, "ZIONS BANCORPORATION N.A."},
      {"Amazon.com, Inc.", 0, "AMAZON.COM INC"},
      {"Mesa Limited Partnership", 0, "MESA LP"},
      // A legal form as the first word is a word of the name.
      {"CORPORATION BANK", 0, "CORPORATION BANK"},
      {"LIMITED BRANDS INC", 0, "LIMITED BRANDS INC"},
      // Characters outside the record's set are made a blank, or dropped
      // where they sit inside a word; blanks are folded.
      {"Koninklijke Philips N.V. \"Royal Philips\"", 0, "KONINKLIJKE PHILIPS NV"},
      {"E*TRADE Financial Corporation", 0, "ETRADE FINANCIAL CORP"},
      {"Yahoo! Inc.", 0, "YAHOO INC"},
      {"  Alcoa   Corporation\tCommon Stock ", 0, "ALCOA CORP"},
      {"SPDR S&P 500 ETF Trust", 0, "SPDR S&P 500 ETF TRUST"},
      {"", 0, ""},
  });
}

TEST(Names, TheRegulatorsFilingTagsAndTheAreNoPartOfTheName) {
  expectregulators({
      {"BANK OF AMERICA CORP /DE/", 0, "BANK OF AMERICA CORP"},
      {"QUALCOMM INC/DE", 0, "QUALCOMM INC"},
      {"COSTCO WHOLESALE CORP /NEW", 0, "COSTCO WHOLESALE CORP"},
      {"KEYCORP /NEW/", 0, "KEYCORP"},
      {"WELLS FARGO & COMPANY/MN", 0, "WELLS FARGO & CO"},
      {"US BANCORP \\DE\\", 0, "US BANCORP"},
      {"VERTEX PHARMACEUTICALS INC / MA", 0, "VERTEX PHARM INC"},
      {"TOYOTA MOTOR CORP/", 0, "TOYOTA MOTOR CORP"},
      {"FNB CORP/PA/", 0, "FNB CORP"},
      {"AMERICAN TOWER CORP /MA/ /NEW/", 0, "AMERICAN TOWER CORP"},
      {"ASAHI INTECC CO LTD./ADR", 0, "ASAHI INTECC CO LTD"},
      // A slash after a single letter is the name's own.
      {"NOVO NORDISK A/S", 0, "NOVO NORDISK A/S"},
      {"Sjælsø Gruppen A/S", 0, "SJAELSO GRUPPEN A/S"},
      // THE in brackets, first or last.
      {"COCA-COLA CO (THE)", 0, "COCA-COLA CO"},
      {"Boeing Company (The) Common Stock", 0, "BOEING CO"},
      {"The Coca-Cola Company", 0, "COCA-COLA CO"},
      {"TRAVELERS COMPANIES, THE", 0, "TRAVELERS COMPANIES"},
      {"The9 Limited", 0, "THE9 LTD"},
      {"THE", 0, "THE"},
  });
}

TEST(Names, CommonWordsAbbreviatedFromTheEndOnlyUntilTheNameFits) {
  expectnames({
      // Names that fit keep every word.
      {"American Express Company", 0, "AMERICAN EXPRESS CO"},
      {"Agilent Technologies, Inc.", 0, "AGILENT TECHNOLOGIES INC"},
      {"ABBOTT LABORATORIES", 0, "ABBOTT LABORATORIES"},
      // The others from the last word on, until they fit: AMERICAN stays
      // once INTERNATIONAL is short.
      {"Honeywell International Inc.", 0, "HONEYWELL INTL INC"},
      {"ARMSTRONG WORLD INDUSTRIES INC", 0, "ARMSTRONG WORLD INDS INC"},
      {"Minnesota Mining & Manufacturing Co", 0, "MINNESOTA MINING & MFG CO"},
      {"American Medical International Inc", 0, "AMERICAN MEDICAL INTL INC"},
      {"AMERICAN INTERNATIONAL GROUP, INC.", 0, "AMERICAN INTL GRP INC"},
      {"PNC FINANCIAL SERVICES GROUP, INC.", 0, "PNC FINL SVCS GRP INC"},
      {"AUTOSCOPE TECHNOLOGIES CORP", 0, "AUTOSCOPE TECH CORP"},
      {"EDISON BROTHERS STORES INCORPORATED", 0, "EDISON BROS STORES INC"},
      {"Regeneron Pharmaceuticals, Inc.", 0, "REGENERON PHARM INC"},
      {"Fidelity National Financial, Inc.", 0, "FIDELITY NATL FINL INC"},
      // What still does not fit is cut, but a legal form goes whole rather
      // than cut to another word: no CO of CORP, no IN of INC.
      {"International Business Machines Corporation Common Stock", 0, "INTL BUSINESS MACHINES"},
      {"Hilton Grand Vacations Inc.", 0, "HILTON GRAND VACATIONS"},
      // Nor is a name left hanging on a joining word.
      {"CANADIAN IMPERIAL BANK OF COMMERCE /CAN/", 0, "CANADIAN IMPERIAL BANK"},
      {"Reinsurance Group of America, Incorporated", 0, "REINSURANCE GRP OF AMERIC"},
      {"Duff & Phelps Utility and Infrastructure Fund Inc.", 0, "DUFF & PHELPS UTILITY"},
      {"Gabelli Healthcare & WellnessRx Trust (The)", 0, "GABELLI HEALTHCARE"},
      {"Banco Latinoamericano de Comercio Exterior, S.A.", 0, "BANCO LATINOAMERICANO"},
      {"Grupo Aeroportuario del Pacifico, S.A.B. de C.V.", 0, "GRUPO AEROPORTUARIO"},
      {"Compagnie Generale des Etablissements Michelin", 0, "COMPAGNIE GENERALE"},
      // Joining words inside a name stay.
      {"Bank of the Ozarks Incorporated", 0, "BANK OF THE OZARKS INC"},
      {"Check Point Software Technologies Ltd. - Ordinary Shares", 0, "CHECK POINT SOFTWARE TECH"},
      {"Hilton Grand Vacations Inc.", 0, "HILTON GRAND VACATIONS"},
      {"Taiwan Semiconductor Manufacturing Company Ltd", 0, "TAIWAN SEMICONDUCTOR MFG"},
      {"Roche Holding AG\r\nGenussscheine", 0, "ROCHE HLDG AG"},
      {"Invesco QQQ Trust, Series 1", 0, "INVESCO QQQ TR SERIES 1"},
  });
}

TEST(Names, EveryScriptInLatinLetters) {
  expectnames({
      {"Société Générale S.A.", 0, "SOCIETE GENERALE SA"},
      {"Schloß Wachenheim AG", 0, "SCHLOSS WACHENHEIM AG"},
      {"Ørsted A/S", 0, "ORSTED A/S"},
      {"McDonald’s Corporation", 0, "MCDONALD'S CORP"},
      {"L’Oréal S.A.", 0, "L'OREAL SA"},
      {"Rio Tinto plc – ADR", 0, "RIO TINTO PLC"},
      {"Lululemon Athletica Inc.®", 0, "LULULEMON ATHLETICA INC"},
      {"Сбербанк", 0, "SBERBANK"},
      {"ПАО Сбербанк России", 0, "PAO SBERBANK ROSSII"},
      {"Αλφα Bank", 0, "ALPHA BANK"},
      {"東京電力ホールディングス", 0, "DONG JING DIAN LIHORUDING"},
      {"삼성전자", 0, "SAMSEONGJEONJA"},
  });
}

TEST(Names, AShareClassIsTheClassNoteFromEverySpelling) {
  expectnames({
      {"Alphabet Inc. - Class A Common Stock", 0, "ALPHABET INC  -CL A"},
      {"Alphabet Inc. - Class C Capital Stock", 0, "ALPHABET INC  -CL C"},
      {"Liberty Global plc - Class A Ordinary Shares", 0, "LIBERTY GLOBAL PLC  -CL A"},
      {"Haverty Furniture Companies, Inc. Cl. A", 0, "HAVERTY FURNITURE  -CL A"},
      {"Moog Inc. Cl A", 'A', "MOOG INC  -CL A"},
      {"Qurate Retail, Inc. - Series B Common Stock", 0, "QURATE RETAIL INC  -CL B"},
      {"Shopify Inc. Class A Subordinate Voting Shares", 0, "SHOPIFY INC  -CL A"},
      {"Rogers Communications Inc. Class B Non-Voting Shares", 0, "ROGERS COMM INC  -CL B"},
      {"Visa Inc. Class A", 0, "VISA INC  -CL A"},
      {"H & M Hennes & Mauritz AB, Class B", 0, "H & M HENNES  -CL B"},
      // Non-Voting with no class letter is a note of its own.
      {"Federal Agricultural Mortgage Corp. Non-Voting Common Stock", 0, "FEDERAL AGRIC MTG  -NV"},
      // From the ticker where the name has none; the name's where they differ.
      {"Brown-Forman Corporation Class B Common Stock", 'B', "BROWN-FORMAN CORP  -CL B"},
      {"Berkshire Hathaway Inc.", 'B', "BERKSHIRE HATHAWAY  -CL B"},
      {"SEQUA CORP  -CL A", 'A', "SEQUA CORP  -CL A"},
      {"Moog Inc. Class A Common Stock", 'B', "MOOG INC  -CL A"},
      // The company's part is cut so that the note fits.
      {"Liberty Broadband Corporation - Class A Common Stock", 0, "LIBERTY BROADBAND  -CL A"},
  });
}

TEST(Names, TheDescriptionAfterTheIssuerByItsPlaceAndWords) {
  expectnames({
      {"Ares Capital Corporation - Closed End Fund", 0, "ARES CAPITAL CORP"},
      {"Gladstone Investment Corporation - Business Development Company", 0,
       "GLADSTONE INVESTMENT CORP"},
      {"Diamondback Energy, Inc. - Commmon Stock", 0, "DIAMONDBACK ENERGY INC"},
      {"MagneGas Corporation - Common Stcok", 0, "MAGNEGAS CORP"},
      {"Alon USA Energy, Inc. common stick", 0, "ALON USA ENERGY INC"},
      {"Eastman Kodak Company Common New", 0, "EASTMAN KODAK CO"},
      {"Vanguard Financials ETF - DNQ", 0, "VANGUARD FINANCIALS ETF"},
      {"Pope Resources - A Delaware Limited Partnership", 0, "POPE RESOURCES"},
      {"WGL Holdings IncCommon Stock", 0, "WGL HOLDINGS INC"},
      // A name the file repeats, once.
      {"BUNGE LTD BUNGE LTD", 0, "BUNGE LTD"},
      {"EXCO RES INC EXCO RES INC", 0, "EXCO RES INC"},
      // However it spells the legal form, and where the repeat would be cut.
      {"Celanese Corp Celanese Corporation Series A Common Stock", 0, "CELANESE CORP  -CL A"},
      {"Celanese Corporation Celanese Corp.", 0, "CELANESE CORP"},
      // Brackets and domiciles go before anything is cut; a class in
      // brackets is read.
      {"Crown Castle International Corp. (REIT)", 0, "CROWN CASTLE INTL CORP"},
      {"American Tower Corporation (REIT) Common Stock", 0, "AMERICAN TOWER CORP"},
      {"Beyond Air, Inc. (Name to be changed from AIT Therapeutics, Inc.)", 0, "BEYOND AIR INC"},
      {"Haverty Furniture Companies, Inc. (Class A)", 0, "HAVERTY FURNITURE  -CL A"},
      // A bracket the file leaves open is closed at the end.
      {"Beyond Air, Inc. (Name to be changed from AIT Therapeutics", 0, "BEYOND AIR INC"},
  });
  expectregulators({
      {"MELAR ACQUISITION CORP. I/CAYMAN", 0, "MELAR ACQUISITION CORP I"},
      {"NAVIOS MARITIME HOLDINGS INC/MARSHALL ISLANDS", 0, "NAVIOS MARITIME HLDGS INC"},
      {"SIERRA BANCORP /CALIFORNIA", 0, "SIERRA BANCORP"},
  });
}

TEST(Names, LegalFormsOfTheWorldWholeOrNotAtAll) {
  expectnames({
      {"Federal National Mortgage Association", 0, "FEDERAL NATIONAL MTG ASSN"},
      {"Energy Transfer Partners, L.P.", 0, "ENERGY TRANSFER PTNRS LP"},
      {"Mesa Royalty Limited Partnership", 0, "MESA ROYALTY LP"},
      {"Deutsche Bank Aktiengesellschaft", 0, "DEUTSCHE BANK AG"},
      {"America Movil, S.A.B. de C.V.", 0, "AMERICA MOVIL SAB DE CV"},
      {"America Movil, S.A.B. de C.V. Class L", 0, "AMERICA MOVIL  -CL L"},
      {"Controladora Vuela Compania de Aviacion, S.A.B. de C.V.", 0, "CONTROLADORA VUELA"},
      {"Nokia Oyj", 0, "NOKIA OYJ"},
      {"Equinor ASA", 0, "EQUINOR ASA"},
      // A word cut short of the room would read as another, a legal form
      // above all (CORP of CORPORATE): it goes, or fills the room.
      {"PIMCO Investment Grade Corporate Bond Index Exchange-Traded Fund", 0,
       "PIMCO INVT GRADE CORPORAT"},
      {"First Trust Strategic Income Opportunities Fund", 0, "FIRST TR STRATEGIC INCOME"},
      {"Eaton Vance Municipal Income Trust", 0, "EATON VANCE MUNICIPAL"},
      // A legal form as the first word stays, and one that ends at the
      // 25th character is kept.
      {"LIMITED BRANDS INTERNATIONAL HOLDINGS INC", 0, "LIMITED BRANDS INTL HLDGS"},
      {"Enterprise Products Partners L.P.", 0, "ENTERPRISE PRODS PTNRS LP"},
  });
}

TEST(Names, ASlashBetweenWordsIsTheNamesOwnInEveryFile) {
  expectnames({
      {"First Trust High Yield Long/Short ETF", 0, "FIRST TR HIGH YIELD"},
      {"WisdomTree Low P/E Fund", 0, "WISDOMTREE LOW P/E FUND"},
      {"DATA I/O CORP", 0, "DATA I/O CORP"},
      {"QUAD/GRAPHICS INC", 0, "QUAD/GRAPHICS INC"},
      {"Janus Small/Mid Cap Growth Alpha ETF", 0, "JANUS SMALL/MID CAP GROWT"},
      // A word of the security after a slash is a word of its own.
      {"Market Vectors Chinese Renminbi/USD ETN", 0, "MARKET VECTORS CHINESE"},
      {"ASAHI INTECC CO LTD./ADR", 0, "ASAHI INTECC CO LTD"},
      // A tag set off by a blank or closed by a slash is one in any file.
      {"U-Haul Holding Co /NV/", 0, "U-HAUL HOLDING CO"},
      {"US BANCORP \\DE\\", 0, "US BANCORP"},
  });
  expectregulators({
      {"DATA I/O CORP", 0, "DATA I/O CORP"},
      {"QUAD/GRAPHICS INC", 0, "QUAD/GRAPHICS INC"},
      {"FNB CORP/PA/", 0, "FNB CORP"},
      // A place of two words at the start of a name is the name's.
      {"CAYMAN ISLANDS", 0, "CAYMAN ISLANDS"},
      {"NEW JERSEY RESOURCES CORP", 0, "NEW JERSEY RESOURCES CORP"},
      {"NEW YORK TIMES CO /NY/", 0, "NEW YORK TIMES CO"},
  });
}

TEST(Names, LegalFormsAreTheNamesLastWordsWrittenOnceAndWhole) {
  expectnames({
      // LIMITED, COMPANY and PARTNERS in the middle of a name are words, and
      // a cut never ends on one (BLACKROCK LIMITED would read as the form).
      {"Blackrock Limited Duration Income Trust", 0, "BLACKROCK LIMITED DURATIO"},
      {"Cohen & Steers Limited Duration Preferred and Income Fund, Inc.", 0, "COHEN & STEERS"},
      {"Schwab Fundamental U.S. Small Company Index ETF", 0, "SCHWAB FUNDAMENTAL U.S."},
      {"Western Gas Partners, LP Limited Partner Interests", 0, "WESTERN GAS PARTNERS LP"},
      {"Allied World Assurance Company Holdings, AG", 0, "ALLIED WORLD ASSURANCE"},
      // ... but a form before the place it is of is one.
      {"Public Service Company of New Mexico", 0, "PUBLIC SVC CO"},
      {"Eagle Point Credit Company Inc.", 0, "EAGLE POINT CREDIT CO INC"},
      {"Brookfield Property Partners L.P. Limited Partnership Units", 0,
       "BROOKFIELD PROPERTY PTNRS"},
      // Whole: S A is SA, S.A.B. de C.V. one form.
      {"Coca-Cola FEMSA, S.A.B. de C.V.", 0, "COCA-COLA FEMSA SAB DE CV"},
      {"Fomento Economico Mexicano S.A.B. de C.V.", 0, "FOMENTO ECONOMICO MEXICAN"},
      {"Cemex S.A.B. de C.V. ADS", 0, "CEMEX SAB DE CV"},
  });
  expectregulators({
      {"TELEFONICA S A", 0, "TELEFONICA SA"},
      {"ING GROEP N V", 0, "ING GROEP NV"},
  });
  // Once: L.P. Limited Partnership is LP.
  EXPECT_EQ((std::vector<std::string>{"BROOKFIELD", "PROPERTY", "PARTNERS", "LP"}),
            import::parsename("Brookfield Property Partners L.P. Limited Partnership").company);
}

TEST(Names, ACutNeverEndsOnAWordThatNeedsTheNext) {
  expectnames({
      {"WisdomTree Australia & New Zealand Debt Fund", 0, "WISDOMTREE AUSTRALIA"},
      {"BlackRock MuniYield New Jersey Fund, Inc.", 0, "BLACKROCK MUNIYIELD"},
      {"First Trust New Opportunities MLP & Energy Fund", 0, "FIRST TR NEW OPPORTUNITIE"},
      {"Grupo Aval Acciones y Valores S.A. ADS (Each representing 20 preferred shares)", 0,
       "GRUPO AVAL ACCIONES"},
      // A pair that fits stays.
      {"iShares MSCI South Africa ETF", 0, "ISHARES MSCI SOUTH AFRICA"},
      // Where nothing was cut, the name's last word stays, whatever it is.
      {"AMES DEPARTMENT STORES IN", 0, "AMES DEPARTMENT STORES IN"},
  });
  expectregulators({
      {"PUBLIC SERVICE CO OF NEW MEXICO", 0, "PUBLIC SVC CO"},
  });
  // Where the generic words go first, what is left ends as a cut does (the
  // name rules' fuzz target's words).
  for (const char* note : {"", "  -CL A"}) {
    std::string fitted =
        import::fitname({"MST", "I/CAYMITU", "COMPANY", "IS", "B", "FOR", "CO", "I"}, note);
    EXPECT_EQ(fitted.find(" FOR"), std::string::npos) << fitted;
  }
}

// Where a name does not fit, its legal form and generic words go and the
// common words are shortened before a word of the company's own is lost;
// the last that does not fit whole is cut to fill the room where at least
// leastcut of its letters stay.  Whole families at a time, so that no fix
// of one breaks its neighbours.
TEST(Names, ACompanysOwnWordsGoLastAndTheLastIsCutToFillTheRoom) {
  expectnames({
      // Companies of Class A with two long words of their own (room 18).
      {"Interactive Brokers Group, Inc. - Class A Common Stock", 0, "INTERACTIVE BROKER  -CL A"},
      {"Federal Agricultural Mortgage Corporation Class A Voting Common Stock", 0,
       "FEDERAL AGRIC MTG  -CL A"},
      {"Federal Agricultural Mortgage Corp. Class C Common Stock", 0, "FEDERAL AGRIC MTG  -CL C"},
      {"Brookfield Business Corporation Class A Exchangeable Subordinate Voting Shares", 0,
       "BROOKFIELD BUSINES  -CL A"},
      {"Brookfield Renewable Corporation Class A Exchangeable Subordinate Voting Shares", 0,
       "BROOKFIELD RENEWAB  -CL A"},
      {"Brookfield Infrastructure Corporation Class A Exchangeable Subordinate Voting Shares", 0,
       "BROOKFIELD INFRAST  -CL A"},
      {"Brookfield Corporation Class A Limited Voting Shares", 0, "BROOKFIELD CORP  -CL A"},
      {"Liberty TripAdvisor Holdings, Inc. - Series A Common Stock", 0,
       "LIBERTY TRIPADVISO  -CL A"},
      {"Molson Coors Beverage Company Class A Common Stock", 0, "MOLSON COORS BEVER  -CL A"},
      {"Sinclair Broadcast Group, Inc. - Class A Common Stock", 0, "SINCLAIR BROADCAST  -CL A"},
      {"Lions Gate Entertainment Corporation Class A Voting Shares", 0, "LIONS GATE ENTMT  -CL A"},
      // Fewer than leastcut letters would be left: the word goes whole (BRAN
      // of BRANDS, GAR of GARDEN, AMER of AMERICA would read as other words).
      {"Constellation Brands, Inc. Class A Common Stock", 0, "CONSTELLATION  -CL A"},
      {"Madison Square Garden Sports Corp. Class A Common Stock", 0, "MADISON SQUARE  -CL A"},
      {"Liberty Latin America Ltd. - Class A Common Stock", 0, "LIBERTY LATIN  -CL A"},
      {"Hamilton Beach Brands Holding Company Class A Common Stock", 0, "HAMILTON BEACH  -CL A"},
      {"Central Garden & Pet Company - Class A Common Stock Nonvoting", 0, "CENTRAL GARDEN  -CL A"},
      // A short form is not cut further: ENTMT stays whole or goes.
      {"World Wrestling Entertainment, Inc. Class A Common Stock", 0, "WORLD WRESTLING  -CL A"},
      // One family of funds: the family's words stay where a word of each
      // fund's own follows them, cut where it must be (no LONG/S, no EX-TE:
      // fewer than leastcut letters of the part cut); the generic words go
      // only where nothing of the fund's own would be left but its first.
      {"First Trust NASDAQ-100-Technology Sector Index Fund", 0, "FIRST TR NASDAQ-100-TECHN"},
      {"First Trust NASDAQ-100 Equal Weighted Index Fund", 0, "FIRST TR NASDAQ-100 EQUAL"},
      {"First Trust NASDAQ-100 Ex-Technology Sector Index Fund", 0, "FIRST TR NASDAQ-100"},
      {"First Trust Consumer Discretionary AlphaDEX Fund", 0, "FIRST TR CONSUMER DISCRET"},
      {"First Trust Multi Cap Growth AlphaDEX Fund", 0, "FIRST TR MULTI CAP GROWTH"},
      {"First Trust Large Cap Core AlphaDEX Fund", 0, "FIRST TR LARGE CAP CORE"},
      {"First Trust Mid Cap Core AlphaDEX Fund", 0, "FIRST TR MID CAP CORE"},
      {"First Trust Industrials/Producer Durables AlphaDEX Fund", 0, "FIRST TR INDUSTRIALS"},
      {"First Trust Dow Jones Internet Index Fund", 0, "FIRST DOW JONES INTERNET"},
      {"First Trust High Yield Long/Short ETF", 0, "FIRST TR HIGH YIELD"},
  });
}

TEST(Names, RepeatsAndDashesAsTheFilesWriteThem) {
  expectnames({
      // Only a name written twice whole is a repeat.
      {"BUNGE LTD BUNGE", 0, "BUNGE LTD BUNGE"},
      {"EXCO RES INC EXCO RES INC EXCO", 0, "EXCO RES INC EXCO RES INC"},
      {"Celanese Corporation Celanese Corp.", 0, "CELANESE CORP"},
      {"WALKER & DUNLOP INC WALKER & DUNLOP INCORPORATED", 0, "WALKER & DUNLOP INC"},
      // A double dash starts the description as a dash does.
      {"Ares Capital Corporation -- Closed End Fund", 0, "ARES CAPITAL CORP"},
  });
}

// The kind a name's words say, wherever a coupon or maturity stands.
TEST(Names, TheKindOfTrustsAndIssuesOverTheirCouponsAndMaturities) {
  struct {
    const char* given;
    import::kind what;
    const char* company;
  } cases[] = {
      {"JPMorgan Chase Capital XV", import::kind::note, "JPMORGAN CHASE"},
      {"JPMorgan Chase Capital XXIX 6.70% Capital Securities, Series II", import::kind::note,
       "JPMORGAN CHASE"},
      {"Wells Fargo & Company Non-Cumulative 5.85% Fixed-to-Floating Rate Preferred Stock",
       import::kind::preferred, "WELLS FARGO & CO"},
      {"Citigroup Inc. 6.875% Fixed-to-Floating Rate Non-Cumulative Preferred Stock, Series K",
       import::kind::preferred, "CITIGROUP INC"},
      {"Goldman Sachs Group Inc. Non Cumulative 6.375% Depositary Shares due 2029",
       import::kind::preferred, "GOLDMAN SACHS GROUP INC"},
      {"Bank of America Corporation Fixed-to-Floating Rate Notes due 2031", import::kind::note,
       "BANK OF AMERICA CORP"},
      {"Kimco Realty Corp Fixed to Floating 5.125% due 2027", import::kind::note,
       "KIMCO REALTY CORP"},
  };
  for (const auto& c : cases) {
    import::nameparts p = import::parsename(c.given);
    EXPECT_EQ(c.what, import::kindofname(c.given).what) << c.given;
    std::string company;
    for (const std::string& w : p.company) company += (company.empty() ? "" : " ") + w;
    EXPECT_EQ(c.company, company) << c.given;
  }
}
