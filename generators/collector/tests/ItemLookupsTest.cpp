// The collector's look-ups by name and finders by id over a small collector, their failures, and the
// text helpers the filling methods share.

#include "generators/base/GeneratorError.h"
#include "generators/base/tests/ErrorOf.h"
#include "generators/base/tests/RunLog.h"
#include "generators/collector/DisplayPattern.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace generators {
namespace {

// The run's delimiter, character 182 of the Windows code page.
const std::string kPilcrow = "\xC2\xB6";

// The fillers are public because the case lambdas, which stand outside the class, call them
// through a reference to the fixture.
class ItemLookupsTest : public ::testing::Test {
public:
  // The records the cases' fillers save.
  void FormItem(const std::string& slide, const std::string& name, const std::string& value = "v")
  {
    items_.SetFormItemSlideID(slide);
    items_.SetFormItemName(name);
    items_.SetFormItemValue(value);
    items_.SetFormItemType("fiText");
    items_.SetFormItemLinkReferenceCount("0");
    items_.SaveFormItem();
  }
  // The path is built from the id, and the name can be chosen, so that cases can search for a text
  // that occurs in a photo record but not as its id.
  void Photo(const std::string& id, const std::string& name = "front")
  {
    items_.SetPhotoItemID(id);
    items_.SetPhotoItemPath("/cases/" + id + ".jpg");
    items_.SetPhotoItemName(name);
    items_.SavePhotoItem();
  }
  void Diagram(const std::string& id)
  {
    items_.SetDiagramID(id);
    items_.SaveDiagramItem();
  }
  void CustomImage(const std::string& id)
  {
    items_.SetCustomImageID(id);
    items_.SaveCustomImageItem();
  }

protected:
  ItemLookupsTest()
  {
    items_.SetDelimiter(kPilcrow);
    // The finders put this name in brackets after the error number in their log records, and the
    // tests below look for it.
    items_.SetProgramName("Slatework");
  }

  // A record without any field, as no save makes it but a damaged list may hold it.
  void EmptyPhotoRecord() { const_cast<FormItemInfoCls::List&>(items_.PhotoItems()).push_back(""); }
  // Appends past the setters and the save, so the text is stored just as given. Casting the const
  // away is allowed because the collector itself is not a const object.
  void RawFormItem(const std::string& record)
  {
    const_cast<FormItemInfoCls::List&>(items_.FormItems()).push_back(record);
  }

  // Members are built in the order they are declared, and log_ needs the folder's path, so folder_
  // has to come first.
  TempFolder folder_{"quenda-lookups"};
  ErrorClass log_ = LogIn(folder_.Path());
  FormItemInfoCls items_;
};

// The fill member adds the records, lookup runs one search on them, and expected is the position
// in the searched list, or -1 for no match. The log is passed along for the finders by id; the
// look-ups by name take none.
struct LookupCase {
  const char* name;
  std::function<void(ItemLookupsTest&)> fill;
  std::function<std::int16_t(FormItemInfoCls&, ErrorClass&)> lookup;
  std::int16_t expected;
};

class RecordScans : public ItemLookupsTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(RecordScans, FindTheFirstMatchingRecordAndLogNothing)
{
  GetParam().fill(*this);
  EXPECT_EQ(GetParam().lookup(items_, log_), GetParam().expected);
  // Finding nothing is an ordinary result, so the cases that expect -1 leave the log empty as
  // well.
  EXPECT_TRUE(LogTexts(folder_.Path()).empty());
}

const auto kNothing = [](ItemLookupsTest&) {};
// Saved into empty lists, these records stand at positions 1, 2 and 3, the same numbers as their
// slides.
const auto kSameNameOnTwoSlides = [](ItemLookupsTest& t) {
  t.FormItem("1", "Heading");
  t.FormItem("2", "Name");
  t.FormItem("3", "Name");
};
// The first photo has the id "P1" but the name "D7", which is also a diagram's id, and the two
// diagram ids differ in letter case alone.
const auto kPictures = [](ItemLookupsTest& t) {
  t.Photo("P1", "D7");
  t.Photo("Shared");
  t.Diagram("D7");
  t.Diagram("d7");
  t.CustomImage("C1");
};

// With "Name" at positions 2 and 3, a search by name gives 2, while the search on slide 3 passes
// over position 2 and gives 3. "d7" finds "D7" at position 1 although position 2 has the exact
// letters. The last lambda names the tests, and GoogleTest takes letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordScans,
    ::testing::Values(
        LookupCase{"EmptyOnSlide", kNothing, [](auto& c, auto&) { return c.FindFormItemOnSlide("Name", 1); }, -1},
        LookupCase{"EmptyByName", kNothing, [](auto& c, auto&) { return c.FindFormItem("Name"); }, -1},
        LookupCase{"EmptyDiagram", kNothing, [](auto& c, auto& log) { return c.FindDiagram(log, "D7"); }, -1},
        LookupCase{"EmptyPhoto", kNothing, [](auto& c, auto& log) { return c.FindPhoto(log, "P1"); }, -1},
        LookupCase{"EmptyCustomImage", kNothing, [](auto& c, auto& log) { return c.FindCustomImage(log, "C1"); }, -1},
        LookupCase{"NameInOtherCase", kSameNameOnTwoSlides, [](auto& c, auto&) { return c.FindFormItem("HEADING"); },
                   1},
        LookupCase{"OnTheLaterSlide", kSameNameOnTwoSlides,
                   [](auto& c, auto&) { return c.FindFormItemOnSlide("name", 3); }, 3},
        LookupCase{"ByNameTheFirst", kSameNameOnTwoSlides, [](auto& c, auto&) { return c.FindFormItem("name"); }, 2},
        LookupCase{"OnASlideWithoutIt", kSameNameOnTwoSlides,
                   [](auto& c, auto&) { return c.FindFormItemOnSlide("Heading", 2); }, -1},
        LookupCase{"IdInOtherCaseFirstWins", kPictures, [](auto& c, auto& log) { return c.FindDiagram(log, "d7"); }, 1},
        LookupCase{"PhotoId", kPictures, [](auto& c, auto& log) { return c.FindPhoto(log, "p1"); }, 1},
        LookupCase{"CustomImageId", kPictures, [](auto& c, auto& log) { return c.FindCustomImage(log, "c1"); }, 1},
        LookupCase{"PhotoIdIsNoCustomImage", kPictures,
                   [](auto& c, auto& log) { return c.FindCustomImage(log, "Shared"); }, -1},
        LookupCase{"PhotoIdIsNoDiagram", kPictures, [](auto& c, auto& log) { return c.FindDiagram(log, "P1"); }, -1},
        LookupCase{"OnlyFieldZeroCounts", kPictures, [](auto& c, auto& log) { return c.FindPhoto(log, "D7"); }, -1},
        LookupCase{"NotAPath", kPictures, [](auto& c, auto& log) { return c.FindPhoto(log, "/cases/P1.jpg"); }, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemLookupsTest, TheValueComesForDisplayOrMinusOne)
{
  // A missing record gives the text "-1", not a number or an empty string.
  EXPECT_EQ(items_.GetFormItemValue("Notes"), "-1") << "no record";
  FormItem("1", "Notes", "a<br />b");
  FormItem("1", "Shout", "a<BR />b");
  FormItem("2", "notes", "later");
  // "Notes" and "notes" both match, and the earlier record wins. Its line-break mark comes back as
  // carriage return and line feed.
  EXPECT_EQ(items_.GetFormItemValue("NOTES"), "a\r\nb");
  EXPECT_EQ(items_.GetFormItemValue("Shout"), "a<BR />b") << "the mark in these letters only";
  EXPECT_EQ(items_.GetFormItemValue("Missing"), "-1");
}

TEST_F(ItemLookupsTest, ASlideIdThatIsNoSixteenBitNumberFailsToTheCaller)
{
  // The slide id is turned into a number during the scan, so a bad one fails only when its record
  // is reached. The record is put in raw to have full control of that field.
  RawFormItem("x" + kPilcrow + "Name" + kPilcrow);
  EXPECT_EQ(ErrorOf([&] { items_.FindFormItemOnSlide("Name", 1); }), kTypeMismatch);
  // The list is emptied first, since the "x" record at position 1 would otherwise fail again
  // before "40000" is read.
  items_.InitializeContainers();
  RawFormItem("40000" + kPilcrow + "Name" + kPilcrow);
  EXPECT_EQ(ErrorOf([&] { items_.FindFormItemOnSlide("Name", 1); }), kOverflow);
  // A record without a name field fails the name scans too.
  items_.InitializeContainers();
  // An empty record splits into no fields, so reading its name goes past the end. Both look-ups by
  // name pass that error on instead of skipping the record.
  RawFormItem("");
  EXPECT_EQ(ErrorOf([&] { items_.FindFormItem("Name"); }), kSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { items_.GetFormItemValue("Name"); }), kSubscriptOutOfRange);
  EXPECT_TRUE(LogTexts(folder_.Path()).empty()) << "the caller decides";
}

TEST_F(ItemLookupsTest, MoreRecordsThanSixteenBitsCountAreAnOverflowNotAShortScan)
{
  auto& records = const_cast<FormItemInfoCls::List&>(items_.FormItems());
  // The size includes the empty entry at position 0, which leaves records 1 to 32767, the highest
  // index sixteen bits can hold.
  records.resize(32768, "1" + kPilcrow + "Other" + kPilcrow);
  EXPECT_EQ(items_.FindFormItem("Name"), -1) << "32767 records are scanned";
  // The one matching record sits at index 32768. An answer of -1 would wrongly say that the name
  // is absent, so the look-up has to throw.
  records.push_back("1" + kPilcrow + "Name" + kPilcrow);
  EXPECT_EQ(ErrorOf([&] { items_.FindFormItem("Name"); }), kOverflow);
  // A finder logs the overflow instead and finds nothing.
  auto& photos = const_cast<FormItemInfoCls::List&>(items_.PhotoItems());
  // All 32768 records here match "P1", yet the result is -1: the overflow is met before the first
  // record is compared.
  photos.resize(32769, "P1" + kPilcrow);
  EXPECT_EQ(items_.FindPhoto(log_, "P1"), -1);
  const std::vector<std::string> logged = LogTexts(folder_.Path());
  ASSERT_EQ(logged.size(), 1u);
  // rfind with start 0 can match at the beginning only, so this checks how the log text starts and
  // leaves its end open.
  EXPECT_EQ(logged[0].rfind("FormItemInfoCls::FindPhoto - " + std::to_string(kOverflow) + " (Slatework) Overflow ", 0),
            0u);
}

TEST_F(ItemLookupsTest, AFinderLogsARecordItCannotReadAndFindsALaterMatch)
{
  Photo("P1");
  EmptyPhotoRecord();
  Photo("P2");
  // The unreadable record is at position 2. The finder logs it, goes on and matches "P2" at 3;
  // unlike the look-ups by name it does not throw.
  EXPECT_EQ(items_.FindPhoto(log_, "p2"), 3);
  const std::vector<std::string> records = LogTexts(folder_.Path());
  ASSERT_EQ(records.size(), 1u);
  const std::string expected =
      "FormItemInfoCls::FindPhoto - " + std::to_string(kSubscriptOutOfRange) + " (Slatework) Subscript out of range ";
  EXPECT_EQ(records[0].substr(0, expected.size()), expected);
  EXPECT_EQ(records[0].find("Error Line"), std::string::npos);
  // Only the system code follows the description.
  EXPECT_EQ(records[0].substr(expected.size()).find_first_not_of("-0123456789"), std::string::npos);
}

TEST(RecordSplit, EveryFieldIsFollowedByTheDelimiterAndAnEmptyTextHasNoField)
{
  EXPECT_EQ(SplitRecord("a" + kPilcrow + "b" + kPilcrow, kPilcrow), (std::vector<std::string>{"a", "b", ""}));
  // The lone byte equals the first byte of the delimiter that follows it. The splitter must not
  // give up after the failed match at that byte, but find the delimiter one byte later.
  EXPECT_EQ(SplitRecord("a\xC2" + kPilcrow, kPilcrow), (std::vector<std::string>{"a\xC2", ""}))
      << "the two bytes together split, a lone first byte does not";
  EXPECT_TRUE(SplitRecord("", kPilcrow).empty());
  // Field checks its index, so a caller that reads field 0 of an empty record gets an error number
  // instead of undefined behaviour.
  EXPECT_EQ(ErrorOf([] { Field(SplitRecord("", kPilcrow), 0); }), kSubscriptOutOfRange);
}

TEST_F(ItemLookupsTest, IniStringsAndMessagesComeFromTheLanguageFile)
{
  const auto file = folder_ / "lang.ini";
  WriteWholeFile(file, "[BrePptString]\r\n206=Chargement\r\nEmpty=\r\n");
  // The fallback text is used when the key is missing. A key that is present with nothing behind
  // it gives an empty text, not the fallback.
  EXPECT_EQ(FormItemInfoCls::ReadIniString("BrePptString", "Missing", "Loading", file.string()), "Loading");
  EXPECT_EQ(FormItemInfoCls::ReadIniString("BrePptString", "Empty", "Loading", file.string()), "");
  EXPECT_EQ(FormItemInfoCls::ReadIniString("BrePptString", "Missing", "", file.string()), "");
  // ReadIniString gets its file as an argument, but ReadMessage reads the one set here, so the
  // file has to be set first. The message number serves as the key: 206 is in the file, while 207
  // is not and gives the fallback.
  items_.SetLangIni(file.string());
  EXPECT_EQ(items_.ReadMessage(206, "Loading"), "Chargement");
  EXPECT_EQ(items_.ReadMessage(207, "Finishing"), "Finishing");
}

TEST(ReplaceAll, ReplacementsAreNeverSearchedAgain)
{
  // Each of the three letters becomes two, which makes six. Searching the inserted text again
  // would find new matches without end.
  EXPECT_EQ(FormItemInfoCls::ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(FormItemInfoCls::ReplaceAll("plain", "-", "+"), "plain");
}

// The number is kept as text because HEXCOL2RGB returns its result as a string.
struct ColourCase {
  const char* name;
  const char* text;
  const char* number;
};

class HexColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(HexColours, BecomeColourNumbersWithRedInTheLowByte)
{
  EXPECT_EQ(FormItemInfoCls::HEXCOL2RGB(GetParam().text), GetParam().number);
}

// The number is red + 256 * green + 65536 * blue, so "ff8000" gives 255 + 128 * 256 = 33023. A
// part counts up to its first character that is no hex digit: "1G", "2H", "3I" give 1 + 512 +
// 196608 = 197121. In the last case the accented letter spoils the red part alone, because the
// parts are cut by characters; cut by bytes, green and blue would shift too.
INSTANTIATE_TEST_SUITE_P(Cases, HexColours,
                         ::testing::Values(ColourCase{"Red", "#FF0000", "255"},
                                           ColourCase{"Blue", "#0000FF", "16711680"},
                                           ColourCase{"GreenWithoutHash", "00FF00", "65280"},
                                           ColourCase{"SmallLetters", "ff8000", "33023"}, ColourCase{"Empty", "", "0"},
                                           ColourCase{"OneDigit", "#F", "15"}, ColourCase{"NoHexDigit", "G00000", "0"},
                                           ColourCase{"LeadingDigitOfAPart", "#1G2H3I", "197121"},
                                           ColourCase{"EveryHashDropped", "#F#F#00#00", "255"},
                                           ColourCase{"NonAsciiCountsAsOneCharacter",
                                                      "\xC3\xA9"
                                                      "F00FF",
                                                      "16711680"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PatternCase {
  const char* name;
  std::string pattern;
  std::string text;
  bool matches;
};

class Patterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Patterns, MatchAnywhereIgnoringCase)
{
  EXPECT_EQ(FormItemInfoCls::FirstMatch(GetParam().pattern, GetParam().text), GetParam().matches);
}

// An empty text gives false before the pattern is looked at: "^$" would match it and "*" would be
// rejected. The star in "Unclass*" repeats the "s" and is no wildcard. "^" and "$" stand for the
// ends of the whole text, not of a line.
INSTANTIATE_TEST_SUITE_P(Cases, Patterns,
                         ::testing::Values(PatternCase{"EmptyTextMatchesNothing", "^$", "", false},
                                           PatternCase{"EmptyTextWithARejectedPattern", "*", "", false},
                                           PatternCase{"Anywhere", "secret", "TOP SECRET", true},
                                           PatternCase{"Quantifier", "Unclass*", "unclassified", true},
                                           PatternCase{"NoMatch", "^secret", "TOP SECRET", false},
                                           PatternCase{"NotMultiLine", "^secret$", "top\nsecret", false},
                                           PatternCase{"DotStopsAtLineBreaks", "top.secret", "top\nsecret", false},
                                           PatternCase{"Alternatives", "^(U|FOUO)$", "fouo", true},
                                           PatternCase{"InvalidUtf8", "\xFF", "a\xFF", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstMatch, APatternTheEngineRejectsOrThatWouldNotEndFailsToTheCaller)
{
  // The three kinds of broken pattern have error numbers of their own, so a caller can tell them
  // apart. None of them is reported as a plain mismatch.
  EXPECT_EQ(ErrorOf([] { FormItemInfoCls::FirstMatch("*", "anything"); }), kRegexUnexpectedQuantifier);
  EXPECT_EQ(ErrorOf([] { FormItemInfoCls::FirstMatch("(secret", "secret"); }), kRegexExpectedParenthesis);
  EXPECT_EQ(ErrorOf([] { FormItemInfoCls::FirstMatch("[secret", "secret"); }), kRegexExpectedBracket);
  // Nested repetition backtracks without end on a text that almost matches.
  const std::string text = std::string(2000, 'a') + "b";
  // The letters can be shared out between the inner and the outer repetition in a number of ways
  // that doubles with each further "a". The search has to be given up and reported as an error,
  // since false would claim a finished search.
  EXPECT_EQ(ErrorOf([&] { FormItemInfoCls::FirstMatch("(a+)+$", text); }), kOutOfStackSpace);
}

TEST(MatchDisplayPattern, TheStarShowsEverythingAndOtherPatternsAreRegularExpressions)
{
  struct Case {
    const char* name;
    const char* pattern;
    const char* text;
    bool matches;
  };
  // A lone star is handled before the regular expressions, which would reject it, and it accepts
  // an empty text too. ".*" does go to the engine's path, where an empty text matches nothing.
  const Case cases[] = {
      {"star with a class", "*", "SECRET", true},      {"star with an empty text", "*", "", true},
      {"pattern found", "^(U|C)$", "c", true},         {"pattern not found", "^(U|C)$", "SECRET", false},
      {"pattern with an empty text", ".*", "", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(MatchDisplayPattern(test.pattern, test.text), test.matches);
  }
  // The exception covers exactly one star; "**" is taken as a regular expression and fails as one.
  EXPECT_EQ(ErrorOf([] { MatchDisplayPattern("**", "SECRET"); }), kRegexUnexpectedQuantifier);
}

TEST(GetMatchPositions, ListsEveryMatchInCharactersBehindAZeroOrGivesMinusOne)
{
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::int16_t> positions;
  };
  // With a match the list starts with an extra 0, so the first match is at index 1: "--n a --i b"
  // has matches at 0 and 6 and gives 0, 0, 6. Without one the list is -1 alone. In the case with
  // accented letters the second option is at character 7, though at byte 9. Text inside a value is
  // matched as well.
  const Case cases[] = {
      {"empty text", "", {-1}},
      {"no match", "plain words", {-1}},
      {"two options", "--n a --i b", {0, 0, 6}},
      {"case ignored", "--N x", {0, 0}},
      {"characters, not bytes", "--m \xC3\xA9\xC3\xA9 --i y", {0, 0, 7}},
      {"inside a value", "--d a--bc", {0, 0, 5}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(GetMatchPositions("--[a-z]", test.text), test.positions);
  }
  EXPECT_EQ(ErrorOf([] { GetMatchPositions("[a-", "text"); }), kRegexExpectedBracket);
}

}  // namespace
}  // namespace generators
