// vCard reading and writing: escapes, folding, cards of other programs, and address-book entries
// written out and read back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/AddressCards.h"
#include "model/ExchangeUid.h"
#include "model/VCard.h"
#include "platform/Collation.h"
#include "platform/Files.h"
#include "store/QDB.h"
#include "tests/support/FaultyFiles.h"
#include "tests/support/TempDir.h"

namespace {

using model::TAddressTexts;

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

class VCardEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(VCardEscapeTest, EscapesAndReadsBack) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(c.escaped, model::EscapeText(c.text));
    EXPECT_EQ(c.text, model::TextValue(c.escaped));
}

INSTANTIATE_TEST_SUITE_P(Texts, VCardEscapeTest,
                         ::testing::Values(EscapeCase{"Plain", "Ada Lovelace", "Ada Lovelace"},
                                           EscapeCase{"Separators", "a,b;c", "a\\,b\\;c"},
                                           EscapeCase{"Backslash", "C:\\notes", "C:\\\\notes"},
                                           EscapeCase{"LineBreaks", "one\ntwo\n", "one\\ntwo\\n"},
                                           EscapeCase{"BackslashBeforeN", "\\n", "\\\\n"},
                                           EscapeCase{"NonAscii", "Zoë – 東京", "Zoë – 東京"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VCardValues, ReadsACapitalNAsALineBreakAndACrLfAsOne) {
    EXPECT_EQ("a\nb", model::TextValue("a\\Nb"));
    EXPECT_EQ("a\\nb", model::EscapeText("a\r\nb"));
}

TEST(VCardValues, SplitsStructuredValuesOnlyAtUnescapedSemicolons) {
    EXPECT_EQ((std::vector<std::string>{"", "", "1 Main St; Flat 2", "Town", ""}),
              model::StructuredValue(";;1 Main St\\; Flat 2;Town;"));
}

TEST(VCardFolding, NoLineIsLongerThan75BytesNorSplitsACharacterAndUnfoldingGivesItBack) {
    std::string value;
    for (int i = 0; i < 40; ++i) value += "ab€ü";  // one-, three- and two-byte characters
    const std::string folded = model::ContentLine("NOTE", value);
    ASSERT_GE(folded.size(), 2u);
    EXPECT_EQ("\r\n", folded.substr(folded.size() - 2));
    std::size_t from = 0;
    std::size_t lines = 0;
    while (from < folded.size()) {
        const std::size_t end = folded.find("\r\n", from);
        const std::string line = folded.substr(from, end - from);
        EXPECT_LE(line.size(), 75u) << line;
        // A line never begins with the rest of a character.
        if (!line.empty() && lines > 0) {
            EXPECT_EQ(' ', line[0]);
            ASSERT_GT(line.size(), 1u);
            EXPECT_NE(0x80, static_cast<unsigned char>(line[1]) & 0xC0) << line;
        }
        ++lines;
        from = end + 2;
    }
    EXPECT_GT(lines, 1u);
    const std::vector<model::TVCard> cards =
        model::ReadVCards("BEGIN:VCARD\r\nVERSION:4.0\r\n" + folded + "END:VCARD\r\n");
    ASSERT_EQ(1u, cards.size());
    ASSERT_NE(nullptr, cards[0].Find("NOTE"));
    EXPECT_EQ(value, cards[0].Find("NOTE")->Value);
}

TEST(VCardReading, ReadsGroupsParametersAndQuotedValues) {
    const auto cards = model::ReadVCards(
        "begin:vcard\nversion:3.0\nitem1.TEL;type=\"work,voice\";PREF=1:+1 555\nEND:VCARD\n");
    ASSERT_EQ(1u, cards.size());
    EXPECT_EQ("3.0", cards[0].Version);
    const model::TVCardProperty* tel = cards[0].Find("TEL");
    ASSERT_NE(nullptr, tel);
    EXPECT_EQ("item1", tel->Group);
    EXPECT_TRUE(tel->HasType("WORK"));
    EXPECT_TRUE(tel->HasType("voice"));
    EXPECT_FALSE(tel->HasType("FAX"));
    EXPECT_EQ("+1 555", tel->Value);
}

TEST(VCardReading, ACardNeverEndedIsAnError) {
    EXPECT_THROW(model::ReadVCards("BEGIN:VCARD\r\nFN:Ada\r\n"), model::EVCardError);
    EXPECT_THROW(model::ReadVCards("BEGIN:VCARD\r\nFN:Ada\r\nBEGIN:VCARD\r\nEND:VCARD\r\n"),
                 model::EVCardError);
}

// Cards as other programs write them: the author card of the vCard 4.0 standard's example, the
// example of the 3.0 standard, and a card with no name.
const char* const kOtherProgramsCards =
    "BEGIN:VCARD\r\n"
    "VERSION:4.0\r\n"
    "FN:Simon Perreault\r\n"
    "N:Perreault;Simon;;;ing. jr,M.Sc.\r\n"
    "BDAY:--0203\r\n"
    "GENDER:M\r\n"
    "LANG;PREF=1:fr\r\n"
    "ORG;TYPE=work:Viagenie\r\n"
    "ADR;TYPE=work:;Suite D2-630;2875 Laurier;\r\n"
    " Quebec;QC;G1V 2M2;Canada\r\n"
    "TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254;ext=102\r\n"
    "TEL;VALUE=uri;TYPE=\"work,cell,voice,video,text\":tel:+1-418-262-6501\r\n"
    "EMAIL;TYPE=work:simon.perreault@viagenie.ca\r\n"
    "GEO;TYPE=work:geo:46.772673,-71.282945\r\n"
    "KEY;TYPE=work;VALUE=uri:\r\n"
    " http://www.viagenie.ca/simon.perreault/simon.asc\r\n"
    "URL;TYPE=home:http://nomis80.org\r\n"
    "END:VCARD\r\n"
    "BEGIN:vCard\r\n"
    "VERSION:3.0\r\n"
    "FN:Frank Dawson\r\n"
    "N:Dawson;Frank;;Mr.;\r\n"
    "ORG:Lotus Development Corporation\r\n"
    "ADR;TYPE=WORK,POSTAL,PARCEL:;;6544 Battleford Drive\r\n"
    " ;Raleigh;NC;27613-3502;U.S.A.\r\n"
    "TEL;TYPE=VOICE,MSG,WORK:+1-919-676-9515\r\n"
    "TEL;TYPE=FAX,WORK:+1-919-676-9564\r\n"
    "EMAIL;TYPE=INTERNET,PREF:Frank_Dawson@Lotus.com\r\n"
    "EMAIL;TYPE=INTERNET:fdawson@earthlink.net\r\n"
    "URL:http://home.earthlink.net/~fdawson\r\n"
    "NOTE:Met at the\\, conference\\nSecond line\r\n"
    "END:vCard\r\n"
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "TEL:+1 555 0100\r\n"
    "END:VCARD\r\n";

TEST(AddressCardsReading, CardsOfOtherProgramsFillTheFieldsAndWhatHasNoFieldIsListed) {
    const model::TCardReading reading = model::ReadAddressCards(kOtherProgramsCards);
    ASSERT_EQ(2u, reading.Entries.size());

    const TAddressTexts& simon = reading.Entries[0];
    EXPECT_EQ("Simon Perreault", simon[model::atName]);
    EXPECT_EQ("Suite D2-630", simon[model::atBusinessAddress1]);
    EXPECT_EQ("2875 Laurier", simon[model::atBusinessAddress1 + 1]);
    EXPECT_EQ("Quebec QC G1V 2M2", simon[model::atBusinessAddress1 + 2]);
    EXPECT_EQ("Canada", simon[model::atBusinessAddress1 + 3]);
    EXPECT_EQ("+1-418-656-9254 ext. 102", simon[model::atBusinessTelephone]);
    // The second work number finds the business field taken and goes to the home one.
    EXPECT_EQ("+1-418-262-6501", simon[model::atHomeTelephone]);
    EXPECT_EQ("simon.perreault@viagenie.ca", simon[model::atBusinessEmail]);
    EXPECT_EQ("http://nomis80.org", simon[model::atHomeWebPage]);

    const TAddressTexts& frank = reading.Entries[1];
    EXPECT_EQ("Frank Dawson", frank[model::atName]);
    EXPECT_EQ("Mr.", frank[model::atTitle]);
    EXPECT_EQ("6544 Battleford Drive", frank[model::atBusinessAddress1]);
    EXPECT_EQ("Raleigh NC 27613-3502", frank[model::atBusinessAddress1 + 1]);
    EXPECT_EQ("U.S.A.", frank[model::atBusinessAddress1 + 2]);
    EXPECT_EQ("+1-919-676-9515", frank[model::atBusinessTelephone]);
    EXPECT_EQ("+1-919-676-9564", frank[model::atBusinessFax]);
    EXPECT_EQ("Frank_Dawson@Lotus.com", frank[model::atHomeEmail]);
    EXPECT_EQ("fdawson@earthlink.net", frank[model::atBusinessEmail]);
    EXPECT_EQ("http://home.earthlink.net/~fdawson", frank[model::atHomeWebPage]);
    EXPECT_EQ("Met at the, conference\nSecond line", frank[model::atNotes]);

    const std::vector<std::string> skipped = {
        "Simon Perreault: BDAY not kept", "Simon Perreault: GENDER not kept",
        "Simon Perreault: GEO not kept",  "Simon Perreault: KEY not kept",
        "Simon Perreault: LANG not kept", "Simon Perreault: ORG not kept",
        "Frank Dawson: ORG not kept",     "card 3: no name (FN or N)"};
    EXPECT_EQ(skipped, reading.Skipped);
}

// Where a card's values land: a value typed HOME in the home field, one typed WORK in the
// business field, and the values of neither type (or whose field was taken) in what is left, in
// the order of the file.
struct PlacingCase {
    const char* name;
    std::string properties;  // between VERSION and END
    std::vector<std::pair<model::AddressText, std::string>> fields;
    std::vector<std::string> skipped;
};

class AddressCardsPlacing : public ::testing::TestWithParam<PlacingCase> {};

TEST_P(AddressCardsPlacing, TypedValuesTakeTheirPlaceAndTheOthersFillWhatIsLeft) {
    const PlacingCase& c = GetParam();
    const model::TCardReading reading = model::ReadAddressCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\n" + c.properties + "END:VCARD\r\n");
    ASSERT_EQ(1u, reading.Entries.size());
    TAddressTexts expected;
    expected[model::atName] = "Ann Lee";
    for (const auto& [field, value] : c.fields) expected[field] = value;
    for (std::size_t i = 0; i < model::kAddressTextCount; ++i)
        EXPECT_EQ(expected[i], reading.Entries[0][i]) << "text " << i + 1;
    EXPECT_EQ(c.skipped, reading.Skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, AddressCardsPlacing,
    ::testing::Values(
        // An Android phone's export: the mobile number first, marked preferred.
        PlacingCase{"PhoneWithCellHomeAndWork",
                    "TEL;type=CELL;type=VOICE;type=pref:905-555-1234\r\n"
                    "TEL;type=HOME;type=VOICE:905-666-1234\r\n"
                    "TEL;type=WORK;type=VOICE:905-777-1234\r\n",
                    {{model::atHomeTelephone, "905-666-1234"},
                     {model::atBusinessTelephone, "905-777-1234"}},
                    {"Ann Lee: TEL 905-555-1234 not kept (no field left for it)"}},
        PlacingCase{"CellBeforeHome",
                    "TEL;TYPE=CELL:0170 111\r\nTEL;TYPE=HOME:030 222\r\n",
                    {{model::atHomeTelephone, "030 222"}, {model::atBusinessTelephone, "0170 111"}},
                    {}},
        PlacingCase{"SeveralTypesInOneQuotedValue",
                    "TEL:030 222\r\nTEL;TYPE=\"work,cell\":0170 111\r\n",
                    {{model::atHomeTelephone, "030 222"}, {model::atBusinessTelephone, "0170 111"}},
                    {}},
        PlacingCase{"OlderPhonesBareTypes",
                    "TEL;CELL:3\r\nTEL;HOME;VOICE:1\r\nTEL;WORK;FAX:2\r\nEMAIL;INTERNET:a@b.c\r\n",
                    {{model::atHomeTelephone, "1"},
                     {model::atBusinessTelephone, "3"},
                     {model::atBusinessFax, "2"},
                     {model::atHomeEmail, "a@b.c"}},
                    {}},
        PlacingCase{"TelephoneUris",
                    "TEL;VALUE=uri:tel:+1-555-0199;ext=7\r\n"
                    "TEL;VALUE=uri;TYPE=home:tel:+1-555-0100\r\n",
                    {{model::atHomeTelephone, "+1-555-0100"},
                     {model::atBusinessTelephone, "+1-555-0199 ext. 7"}},
                    {}},
        PlacingCase{"SecondHomeNumberFillsBusiness",
                    "TEL;TYPE=HOME:1\r\nTEL;TYPE=HOME:2\r\nTEL;TYPE=HOME:3\r\n",
                    {{model::atHomeTelephone, "1"}, {model::atBusinessTelephone, "2"}},
                    {"Ann Lee: TEL 3 not kept (no field left for it)"}},
        PlacingCase{"EmailsAndWebPages",
                    "EMAIL;TYPE=INTERNET:x@y.z\r\nEMAIL;TYPE=WORK:w@y.z\r\n"
                    "EMAIL;TYPE=HOME:h@y.z\r\nURL:https://a.example\r\n"
                    "URL;TYPE=HOME:https://h.example\r\n",
                    {{model::atHomeEmail, "h@y.z"},
                     {model::atBusinessEmail, "w@y.z"},
                     {model::atHomeWebPage, "https://h.example"},
                     {model::atBusinessWebPage, "https://a.example"}},
                    {"Ann Lee: EMAIL x@y.z not kept (no field left for it)"}},
        // An address of no type first, and the home one after it with its label.
        PlacingCase{"Addresses",
                    "ADR:;;2 Side Road;Leeds;;;\r\nADR;TYPE=HOME:;;1 Main Street;York;;;\r\n"
                    "LABEL;TYPE=HOME:1 Main Street\\nYork\r\n",
                    {{model::atHomeAddress1, "1 Main Street"},
                     {model::AddressText(model::atHomeAddress1 + 1), "York"},
                     {model::atBusinessAddress1, "2 Side Road"},
                     {model::AddressText(model::atBusinessAddress1 + 1), "Leeds"}},
                    {}},
        // An address-book program's groups: a labelled number and address, the labels its own.
        PlacingCase{"GroupedWithTheirOwnLabels",
                    "item1.TEL;type=pref:+1 555 0100\r\nitem1.X-ABLabel:_$!<Mobile>!$_\r\n"
                    "TEL;type=WORK;type=VOICE:+1 555 0199\r\n"
                    "item2.ADR;type=HOME;type=pref:;;1 Loop Road;Cupertino;CA;95014;USA\r\n"
                    "item2.X-ABADR:us\r\n",
                    {{model::atHomeTelephone, "+1 555 0100"},
                     {model::atBusinessTelephone, "+1 555 0199"},
                     {model::atHomeAddress1, "1 Loop Road"},
                     {model::AddressText(model::atHomeAddress1 + 1), "Cupertino CA 95014"},
                     {model::AddressText(model::atHomeAddress1 + 2), "USA"}},
                    {"Ann Lee: X-ABADR not kept", "Ann Lee: X-ABLABEL not kept"}},
        // A mail program's 2.1 card: bare types, the label quoted-printable beside its address.
        PlacingCase{"MailProgramsOlderCard",
                    "TEL;CELL;VOICE:0170 111\r\nTEL;WORK;VOICE:030 999\r\n"
                    "ADR;WORK;PREF:;;Hauptstr. 1;Berlin;;10115;Germany\r\n"
                    "LABEL;WORK;PREF;ENCODING=QUOTED-PRINTABLE:Hauptstr. 1=0D=0A10115 Berlin\r\n"
                    "EMAIL;PREF;INTERNET:ann@example.de\r\n",
                    {{model::atHomeTelephone, "0170 111"},
                     {model::atBusinessTelephone, "030 999"},
                     {model::atBusinessAddress1, "Hauptstr. 1"},
                     {model::AddressText(model::atBusinessAddress1 + 1), "Berlin 10115"},
                     {model::AddressText(model::atBusinessAddress1 + 2), "Germany"},
                     {model::atHomeEmail, "ann@example.de"}},
                    {}},
        // A NUL inside a value is taken out and told; the rest of the value stays.
        PlacingCase{"NulInsideAValue",
                    std::string("NOTE:first\0second\r\nTEL;TYPE=HOME:1\0002\r\n", 38),
                    {{model::atNotes, "firstsecond"}, {model::atHomeTelephone, "12"}},
                    {"Ann Lee: the NUL characters in NOTE were left out, the rest of it kept",
                     "Ann Lee: the NUL characters in TEL were left out, the rest of it kept"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AddressCardsReading, AnOlderPhonesQuotedPrintableCardReadsAsUtf8) {
    const model::TCardReading reading = model::ReadAddressCards(
        "BEGIN:VCARD\r\n"
        "VERSION:2.1\r\n"
        "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=85ngstr=C3=B6m;Zo=C3=AB;;;\r\n"
        "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Zo=C3=AB =C3=85ngstr=C3=B6m\r\n"
        "TEL;CELL:+46 70 123 45 67\r\n"
        "NOTE;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Caf=E9 au lait, one line that=\r\n"
        " goes on; 1=3D1\r\n"
        "END:VCARD\r\n");
    ASSERT_EQ(1u, reading.Entries.size());
    EXPECT_EQ("Zoë Ångström", reading.Entries[0][model::atName]);
    EXPECT_EQ("+46 70 123 45 67", reading.Entries[0][model::atHomeTelephone]);
    EXPECT_EQ("Café au lait, one line that goes on; 1=1", reading.Entries[0][model::atNotes]);
}

TAddressTexts FullEntry() {
    TAddressTexts t;
    t[model::atName] = "Zoë Ångström";
    t[model::atTitle] = "Dr.";
    t[model::atHomeAddress1] = "1 Rue de l'Église";
    t[model::atHomeAddress1 + 2] = "75001 Paris";  // lines 2 and 4 empty
    t[model::atHomeAddress1 + 4] = "France";
    t[model::atHomeTelephone] = "+33 1 23 45 67 89";
    t[model::atHomeFax] = "+33 1 23 45 67 90";
    t[model::atHomeEmail] = "zoe@example.fr";
    t[model::atHomeWebPage] = "https://example.fr/~zoe?a=1;b=2,3";
    t[model::atBusinessAddress1] = "Labor; Haus 3, Etage 2";
    t[model::atBusinessAddress1 + 1] = "Straße\\Weg 7";
    t[model::atBusinessTelephone] = "+49 30 1234";
    t[model::atBusinessFax] = "+49 30 1235";
    t[model::atBusinessEmail] = "z.angstrom@example.de";
    t[model::atBusinessWebPage] = "https://example.de";
    t[model::atNotes] =
        "Erste Zeile\nzweite, mit Komma; und Semikolon\n\n東京 " + std::string(120, 'x');
    return t;
}

struct RoundTripCase {
    const char* name;
    const char* version;
    TAddressTexts entry;
};

class AddressCardsRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(AddressCardsRoundTrip, AnEntryWrittenOutReadsBackFieldForField) {
    const RoundTripCase& c = GetParam();
    const std::string file = model::WriteAddressCards({c.entry}, c.version);
    const model::TCardReading reading = model::ReadAddressCards(file);
    ASSERT_EQ(1u, reading.Entries.size()) << file;
    for (std::size_t i = 0; i < model::kAddressTextCount; ++i)
        EXPECT_EQ(c.entry[i], reading.Entries[0][i]) << "text " << i + 1 << "\n" << file;
    EXPECT_TRUE(reading.Skipped.empty()) << reading.Skipped.front();
    EXPECT_NE(std::string::npos, file.find(std::string("VERSION:") + c.version));
}

TAddressTexts NameOnly() {
    TAddressTexts t;
    t[model::atName] = "Ada";
    return t;
}

TAddressTexts BusinessOnly() {
    TAddressTexts t;
    t[model::atName] = "Bob, Ltd.";
    t[model::atBusinessAddress1 + 4] = "only the fifth line";
    t[model::atBusinessEmail] = "bob@example.com";
    return t;
}

INSTANTIATE_TEST_SUITE_P(Entries, AddressCardsRoundTrip,
                         ::testing::Values(RoundTripCase{"Full30", "3.0", FullEntry()},
                                           RoundTripCase{"Full40", "4.0", FullEntry()},
                                           RoundTripCase{"NameOnly", "3.0", NameOnly()},
                                           RoundTripCase{"BusinessOnly", "4.0", BusinessOnly()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AddressCardsWriting, AnOldWindows1252EntryIsWrittenAsUtf8) {
    TAddressTexts t;
    t[model::atName] = "Jos\xe9";  // "José" as older installations stored it
    const std::string file = model::WriteAddressCards({t});
    EXPECT_NE(std::string::npos, file.find("FN:José\r\n")) << file;
}

// The name other programs show: N in its parts, the title as prefix; and a UID made from the
// name, the same on every export, by the rule the reminders' UIDs follow.
struct NameCase {
    const char* name;
    std::string stored;
    std::string title;
    std::string n;
    std::string uid;
};

class AddressCardsNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(AddressCardsNames, AreWrittenInTheirPartsWithAUidOfTheName) {
    const NameCase& c = GetParam();
    TAddressTexts t;
    t[model::atName] = c.stored;
    t[model::atTitle] = c.title;
    const std::string card = model::WriteAddressCard(t);
    EXPECT_NE(std::string::npos, card.find("\r\nN:" + c.n + "\r\n")) << card;
    EXPECT_NE(std::string::npos, card.find("\r\nUID:" + c.uid + "\r\n")) << card;
    EXPECT_EQ(card, model::WriteAddressCard(t));
    EXPECT_EQ(c.uid, model::ExchangeUid(c.stored, "address"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, AddressCardsNames,
    ::testing::Values(NameCase{"GivenAndFamily", "Ada Lovelace", "", "Lovelace;Ada;;;",
                               "Ada%20Lovelace@address.pellmark"},
                      NameCase{"MiddleName", "Ada King Lovelace", "Dr.", "Lovelace;Ada;King;Dr.;",
                               "Ada%20King%20Lovelace@address.pellmark"},
                      NameCase{"FamilyFirst", "Lovelace, Ada", "", "Lovelace;Ada;;;",
                               "Lovelace%2C%20Ada@address.pellmark"},
                      NameCase{"OneWord", "Mum", "", ";Mum;;;", "Mum@address.pellmark"},
                      NameCase{"Suffix", "Martin Luther King Jr.", "", "King;Martin;Luther;;Jr.",
                               "Martin%20Luther%20King%20Jr.@address.pellmark"},
                      NameCase{"OlderInstallationsText",
                               "Jos\xe9 Mar\xed"
                               "a",
                               "",
                               "Mar\xc3\xad"
                               "a;Jos\xc3\xa9;;;",
                               "Jos%C3%A9%20Mar%C3%ADa@address.pellmark"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExchangeUid, ReminderAndAddressUidsFollowOneRule) {
    EXPECT_EQ("31%2F12%2F2026%20Bins@reminder.pellmark",
              model::ExchangeUid("31/12/2026 Bins", "reminder"));
    EXPECT_EQ("a-b.c_d@address.pellmark", model::ExchangeUid("a-b.c_d", "address"));
}

// Files no vCard reader could take for vCards are refused, saying what they are.
struct UnreadableCase {
    const char* name;
    std::string text;
    const char* why;
};

class UnreadableCardFiles : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableCardFiles, AreRefusedSayingWhy) {
    const UnreadableCase& c = GetParam();
    try {
        model::ReadAddressCards(c.text);
        ADD_FAILURE() << "read as cards";
    } catch (const model::EVCardError& e) {
        EXPECT_EQ(c.why, e.Message());
    }
}

std::string Utf16Le(std::string_view ascii, bool mark) {
    std::string text = mark ? "\xFF\xFE" : "";
    for (const char c : ascii) text += std::string{c, '\0'};
    return text;
}

const char* const kCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nEND:VCARD\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableCardFiles,
    ::testing::Values(
        UnreadableCase{"Empty", "", "the file is empty"},
        UnreadableCase{"OnlyLineEnds", "\r\n\r\n  \n", "the file is empty"},
        UnreadableCase{"Utf16WithMark", Utf16Le(kCard, true),
                       "it is UTF-16 text; saved as UTF-8 it can be imported"},
        UnreadableCase{"Utf16WithoutMark", Utf16Le(kCard, false),
                       "it is UTF-16 text; saved as UTF-8 it can be imported"},
        UnreadableCase{"LineEndsConvertedTwice",
                       "BEGIN:VCARD\r\r\nVERSION:3.0\r\r\nFN:Ann Lee\r\r\nEND:VCARD\r\r\n",
                       "its lines end in CR CR LF, as when line ends are converted twice; with "
                       "CR LF or LF line ends it can be imported"},
        UnreadableCase{"Binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                       "it holds binary data, not text"},
        UnreadableCase{"Calendar",
                       "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nSUMMARY:Bins\r\n"
                       "END:VEVENT\r\nEND:VCALENDAR\r\n",
                       "it is a calendar (iCalendar) file, not an address book"},
        UnreadableCase{"TextWithoutCards", "Ann Lee, 030 222\n",
                       "it holds no card (no BEGIN:VCARD line)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VCardReading, AByteOrderMarkBeforeTheFirstCardIsIgnored) {
    EXPECT_EQ(1u, model::ReadAddressCards(std::string("\xEF\xBB\xBF") + kCard).Entries.size());
}

class AddressImportTest : public ::testing::Test {
  protected:
    AddressImportTest() {
        platform::setCollationLocaleForTesting("en_US");
        addresses_.OpenFile(dir_.File("address.qdb"));
    }
    static TAddressTexts Entry(const std::string& name, const std::string& telephone) {
        TAddressTexts t;
        t[model::atName] = name;
        t[model::atHomeTelephone] = telephone;
        return t;
    }
    std::string StoredTelephone(const std::string& key) {
        if (!addresses_.FindKey(key)) return "(none)";
        std::string block(static_cast<std::size_t>(addresses_.ItemSize()), '\0');
        addresses_.GetItem(block.data());
        return model::ParseAddressBlock(block)[model::atHomeTelephone];
    }

    testing_support::TempDir dir_;
    store::TQDB addresses_;
};

TEST_F(AddressImportTest, AStoredNameStaysUnlessReplacingAndANameTwiceOrTooLongIsRefused) {
    model::ImportAddresses(addresses_, {Entry("Ada", "1")}, false);
    TAddressTexts tooLong = Entry("Long", "4");
    tooLong[model::atNotes] = std::string(70000, 'n');
    const std::vector<TAddressTexts> file = {Entry("ADA", "2"), Entry("Bob", "3"),
                                             Entry("bob", "5"), tooLong};

    const model::TAddressImport kept = model::ImportAddresses(addresses_, file, false);
    EXPECT_EQ(std::vector<std::string>{"ADA"}, kept.Kept);
    EXPECT_EQ(std::vector<std::string>{"Bob"}, kept.Added);
    ASSERT_EQ(2u, kept.Refused.size());
    EXPECT_EQ("bob: the file has this name twice", kept.Refused[0]);
    EXPECT_NE(std::string::npos, kept.Refused[1].find("notes")) << kept.Refused[1];
    EXPECT_EQ("1", StoredTelephone("Ada"));
    EXPECT_EQ("(none)", StoredTelephone("Long"));

    const model::TAddressImport replaced =
        model::ImportAddresses(addresses_, {Entry("ADA", "2")}, true);
    EXPECT_EQ(std::vector<std::string>{"ADA"}, replaced.Replaced);
    EXPECT_EQ("2", StoredTelephone("Ada"));
    EXPECT_EQ("3", StoredTelephone("Bob"));
}

// A full drive is told in words, and the file that was there stays as it was.
TEST(AddressCardsFile, AFullDriveIsToldAsSuchAndLeavesTheFileAlone) {
    testing_support::TempDir dir;
    const std::string path = dir.File("book.vcf");
    std::ofstream(path) << "before";
    testing_support::FaultyFileSystem files;
    files.FillDiskAfter(0);
    platform::setFileSystemForTesting(&files);
    std::string message;
    try {
        model::SaveAddressCards(path, {model::TAddressTexts{}});
    } catch (const platform::FileError& error) {
        message = error.what();
    }
    platform::setFileSystemForTesting(nullptr);
    EXPECT_NE(message.find(": no space left on device"), std::string::npos) << message;
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "before");
}

}  // namespace
