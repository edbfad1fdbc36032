// Casebook XML built from a mobile archive's JSON files: the whole fixture against its golden text,
// then one entry varied at a time.

#include "core/files/ZipUtil.h"
#include "exchange/mobile/MobileJsonValues.h"
#include "exchange/mobile/MobileToCasebook.h"
#include "exchange/mobile/tests/MobileJsonArchive.h"
#include "markup/XmlCursor.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mobile_test;

namespace {

// Calls MobileToCasebook::ExtractFromMobile on archives made from the JSON fixture and checks the
// three things it leaves behind: the XML, the caller's error text and the log. Convert does the
// writing, opening, converting and closing for nearly all tests; the one that must alter the
// archive's bytes first does these steps itself. Two parameterized suites replace or remove one
// entry at a time, one for archives that still convert and one for those that stop with an error
// text. Small builders wrap JSON fragments into a form, field or attachment so that a case shows
// just what it varies.
struct Converted {
  std::string xml;
  std::string error;
  std::string log;
};

class MobileJsonConversionTest : public testing::Test {
protected:
  // Gives back everything one conversion produced. The errorBefore text is placed in the error
  // string first, so a test can tell an error that was left alone from one that was cleared or
  // replaced.
  Converted Convert(const std::vector<ArchiveEntry>& entries, const std::string& errorBefore = {})
  {
    const std::string path = (m_files / "Scene 12.zip").string();
    // Tests may convert more than once in the same folder, so the archive of the previous call is
    // removed first.
    std::filesystem::remove(path);
    EXPECT_TRUE(WriteArchive(path, entries));
    // Starts after the archive is written, so the captured text covers only the opening, the
    // conversion and the closing.
    const LogCapture log;
    Converted converted{{}, errorBefore, {}};
    ZipUtil::ZipArchive* zip = ZipUtil::OpenArchive(path);
    EXPECT_NE(zip, nullptr);
    MobileToCasebook importer;
    // ExtractFromMobile receives just the open handle, yet UnzipEntryText also passes
    // m_archivePath when it reads an entry, so the path has to be set beforehand.
    importer.SetArchivePath(path);
    converted.xml = importer.ExtractFromMobile(zip, converted.error);
    ZipUtil::CloseArchive(zip);
    converted.log = log.Text();
    return converted;
  }

  TempFolder m_files{"quenda-mobile-json"};
};

// QUENDA_SOURCE_DIR must be set in the environment, since the path is built straight from getenv's
// result with no fallback.
std::string Golden()
{
  return ReadBytes(
      (std::filesystem::path(std::getenv("QUENDA_SOURCE_DIR")) / "tests/data/mobile/casebook-from-json.xml").string());
}

TEST_F(MobileJsonConversionTest, TheFixtureGivesItsGoldenText)
{
  const Converted converted = Convert(JsonArchiveEntries());
  EXPECT_EQ(converted.error, "");
  EXPECT_EQ(converted.xml, Golden());
  // Equality with the golden text would also hold if that text were malformed, so the result is
  // parsed separately.
  XmlCursor parsed;
  EXPECT_TRUE(parsed.Parse(converted.xml)) << parsed.Error();
}

// One entry varied: what the XML then holds (and does not hold), and the records logged.
struct VariedEntry {
  // Also becomes the gtest parameter name, so it may hold only letters, digits and underscores and
  // must be unique in its suite.
  const char* name;
  std::string entry;
  // Replaces the entry's whole content; an empty text leaves an entry of zero bytes.
  std::string data;
  std::vector<std::string> present;
  std::vector<std::string> absent;
  std::vector<std::string> records;  // "TAG message", in order, of the severities ERR, EXC and INF
};

// The elements are comma-separated JSON objects placed in the form's single page. An empty text is
// allowed and gives an empty elements array.
std::string Form(const std::string& elements)
{
  return R"({"xml_formgroup_name":"G","xml_form_name":"F","pages":[{"elements":[)" + elements + "]}]}";
}

// The members follow a comma, so at least one is needed for the result to be JSON.
std::string Field(const std::string& members)
{
  return R"({"type":"field",)" + members + "}";
}

// The fields sit two elements arrays deep, as in the fixture. The guid matches the fixture's
// attachments/a.json, so looking for AT-A in the XML tells whether the replaced attachment was
// written.
std::string Attachment(const std::string& fields)
{
  return R"({"guid":"AT-A","pages":[{"elements":[{"elements":[)" + fields + "]}]}]}";
}

// A field inside containers nested `depth` deep.
std::string Nested(int depth)
{
  // Built from the inside out: with a depth of 2 the field is wrapped once, then that container is
  // wrapped again. The suites use 200 levels, which still convert, and 300, which stop with
  // "Mobile data nested too deeply", so the conversion's limit lies between them.
  std::string nested = Field(R"("field_type":"input","xml_tag":"Deep","value":"v")");
  for (int level = 0; level < depth; ++level)
    nested = R"({"type":"container","elements":[)" + nested + "]}";
  return nested;
}

// The folders before "/temp/" differ from the fixture's; what follows still names
// evidence/e1.json.
const std::string kPhotoField = R"({"name":"photo","field_type":"photo","value":"/x/temp/evidence/e1.json"})";

// The records of the conversion's own severities, tagged.
std::vector<std::string> Records(const std::string& log)
{
  // Results are grouped by tag, ERR first, then EXC, then INF, and keep log order only within a
  // tag. Expected lists that mix severities must follow this grouping. Warnings are not collected.
  std::vector<std::string> records;
  for (const char* tag : {"ERR ", "EXC ", "INF "})
    for (const std::string& message : LogMessages(log, tag))
      records.push_back(std::string(tag) + message);
  return records;
}

class VariedEntryTest : public MobileJsonConversionTest, public testing::WithParamInterface<VariedEntry> {};

TEST_P(VariedEntryTest, WritesWhatTheEntryHolds)
{
  const VariedEntry& c = GetParam();
  const Converted converted = Convert(WithEntry(JsonArchiveEntries(), c.entry, c.data));
  // No error text was set beforehand, so an empty one means the conversion reported nothing.
  ASSERT_EQ(converted.error, "");
  // Stops here on an empty result, since the checks for absent fragments would all pass on it.
  ASSERT_FALSE(converted.xml.empty()) << converted.log;
  for (const std::string& fragment : c.present)
    EXPECT_NE(converted.xml.find(fragment), std::string::npos) << fragment << "\n" << converted.xml;
  for (const std::string& fragment : c.absent)
    EXPECT_EQ(converted.xml.find(fragment), std::string::npos) << fragment << "\n" << converted.xml;
  // The whole list is compared, so a case that expects no records also fails on an unexpected one.
  EXPECT_EQ(Records(converted.log), c.records);
}

// Used for base64 text: three bytes "AAA" encode to "QUFB", so a run of As becomes a run of that
// group.
std::string Repeated(const std::string& text, int times)
{
  std::string repeated;
  for (int i = 0; i < times; ++i)
    repeated += text;
  return repeated;
}

// GetValueStr logs two records for a value of the wrong type: this one, then one with the field's
// name. Cases that provoke it list both in that order.
const std::string kNumberRecord = "EXC Exception description: value is not a string";

// Two results worked out: 01:22:31 at +0230 less two and a half hours is 22:52:31 the day before,
// so the GMT date moves from the 13th to the 12th. The photo of 64 bytes is 21 groups of three
// plus one byte; 16 groups fill the first line of 64 characters, and the remaining 5 and "QQ=="
// make the second. Fragments with line breaks and tabs also fix the indentation, so a change of
// layout breaks them.
INSTANTIATE_TEST_SUITE_P(
    Entries, VariedEntryTest,
    testing::Values(
        VariedEntry{"NoCreatedTime",
                    "casebook.json",
                    R"({"guid":"CB-1"})",
                    {"<CreatedTimestampLocal />", "<CreatedTimestampGmt />"},
                    {},
                    {}},
        VariedEntry{"CreatedTimeWithoutOffsetKeepsTheReplacement",
                    "casebook.json",
                    R"({"created_time":"2016-05-13 late"})",
                    {"<CreatedTimestampGmt>2016-05-13-0000</CreatedTimestampGmt>"},
                    {},
                    {}},
        VariedEntry{"CreatedTimeEastOfGreenwichCrossesMidnight",
                    "casebook.json",
                    R"({"created_time":"2016-05-13T01:22:31+0230"})",
                    {"<CreatedTimestampGmt>2016-05-12T22:52:31-0000</CreatedTimestampGmt>"},
                    {},
                    {}},
        VariedEntry{
            "ANumberWhereTextIsReadGivesTheDefault",
            "zeruriz.json",
            R"({"zeruriz_name":7,"zeruriz_version":"4.2"})",
            {"<ZerurizName />"},
            {},
            {kNumberRecord, "EXC Exception ocurred while trying to get a string value for fieldname: zeruriz_name"}},
        VariedEntry{"ACheckboxNoInLowerCaseIsCopied",
                    "forms/a.json",
                    Form(Field(R"("field_type":"checkbox","xml_tag":"Towed","value":"no")")),
                    {"<value>no</value>"},
                    {},
                    {}},
        VariedEntry{"ADateTimeOnTheSecond",
                    "forms/a.json",
                    Form(Field(R"("field_type":"datetime","xml_tag":"At","value":"1463149351000")")),
                    {"<valueLastSelected>20160513T142231.000</valueLastSelected>"},
                    {},
                    {}},
        VariedEntry{
            "AFieldWithoutTagLeavesTheNestingAlone",
            "forms/a.json",
            Form(R"({"type":"xml_node_open","name":"Outer"},)" + Field(R"("field_type":"input","value":"lost")") +
                 R"(,{"type":"xml_node_close"},)" + Field(R"("field_type":"input","xml_tag":"After","value":"kept")")),
            {"<Outer />\n\t\t\t\t\t\t<After datatype=\"fiText\">"},
            {"lost"},
            {}},
        VariedEntry{
            "GeolocationNumbersGiveEmptyValues",
            "forms/a.json",
            Form(Field(R"("field_type":"geolocation","xml_tag":"Geo","value_object":{"latitude":1,"longitude":"2"})")),
            {"<Latitude datatype=\"fiText\">\n\t\t\t\t\t\t\t<value />", "<value>2</value>"},
            {"<Geo"},
            {kNumberRecord, "EXC Exception ocurred while trying to get a string value for fieldname: latitude"}},
        VariedEntry{"GeolocationWithoutValueObject",
                    "forms/a.json",
                    Form(Field(R"("field_type":"geolocation","xml_tag":"Geo")")),
                    {},
                    {"<Latitude"},
                    {"ERR value_object not found.  Latitude, Longitude fields will be missing in casebook."}},
        VariedEntry{"MgrsWithoutValueObject",
                    "forms/a.json",
                    Form(Field(R"("field_type":"mgrs","xml_tag":"Grid")")),
                    {},
                    {"<Grid", "<MGRS1"},
                    {"ERR value_object missing MGRS fields will be missing in casebook."}},
        VariedEntry{"AnEaselDrawingWithoutSvg",
                    "evidence/e2.json",
                    R"({"guid":"EV-2","easel_diagram":"<drawing/>"})",
                    {"<diagramSvg />\n\t\t\t\t\t\t\t<imageGuid>EV-2</imageGuid>\n\t\t\t\t\t\t\t<drawingStream />"},
                    {"<svg"},
                    {"INF Svg Info missing..."}},
        VariedEntry{"AnEaselImageNamingNoEvidenceWritesNoGuid",
                    "forms/a.json",
                    Form(Field(R"("field_type":"easel_image","xml_tag":"D","value":"/x/temp/evidence/none.json")")),
                    {"<diagramSvg />\n\t\t\t\t\t\t\t<drawingStream />"},
                    {"<imageGuid"},
                    {}},
        VariedEntry{"ALocationIsWrittenLikeText",
                    "forms/a.json",
                    Form(Field(R"("field_type":"location","xml_tag":"Where","value":"Main & 5th")")),
                    {"<Where datatype=\"fiText\">\n\t\t\t\t\t\t\t<value><![CDATA[Main & 5th]]></value>"},
                    {},
                    {}},
        VariedEntry{"AnAttachmentWithoutClassOrNarrative",
                    "attachments/a.json",
                    Attachment(kPhotoField),
                    {"<ImageMetadata>\n\t\t\t\t\t<AllForm />"},
                    {"PhotoSecurityClass code=\"2\""},
                    {}},
        VariedEntry{"AClassWithTextAndCode",
                    "attachments/a.json",
                    Attachment(kPhotoField + R"(,{"name":"attachment_class_rel","code":"","value":"Secret"})"),
                    {"<PhotoSecurityClass datatype=\"fiCombo\" code=\"\" text=\"Secret\" />"},
                    {},
                    {}},
        VariedEntry{"AnAttachmentWithoutPagesIsLeftOut", "attachments/a.json", R"({"guid":"AT-A"})", {}, {"AT-A"}, {}},
        VariedEntry{"AnAttachmentWithoutMediaFieldIsLeftOut",
                    "attachments/a.json",
                    Attachment(R"({"name":"edit_photo_desc","value":"x"})"),
                    {},
                    {"AT-A"},
                    {}},
        VariedEntry{"AnEvidenceWithoutDataLeavesTheAttachmentOut",
                    "evidence/e1.json",
                    R"({"guid":"EV-1","data":""})",
                    {},
                    {"AT-A"},
                    {}},
        VariedEntry{
            "PhotoAndRecordingShareOneAttachment",
            "attachments/a.json",
            Attachment(kPhotoField + R"(,{"name":"audio","field_type":"audio","value":"/x/temp/evidence/e1.json"})"),
            {"filename=\"p1.jpg.jpg\">\n\t\t\t<image>", "</image>\n\t\t\t<audio>\n\t\t\t\t<bits format=\"3gp\">"},
            {},
            {}},
        VariedEntry{"ContainersNestedDeeplyStillWrite",
                    "forms/a.json",
                    Form(Nested(200)),
                    {"<Deep datatype=\"fiText\">"},
                    {},
                    {}},
        VariedEntry{"APhotoTheArchiveLacksLeavesItsAttachmentOut",
                    "evidence/e1.json",
                    R"({"guid":"EV-1","data":"/x/temp/images/p9.jpg"})",
                    {"AT-B"},
                    {"AT-A"},
                    {}},
        VariedEntry{"AnEmptyPhotoIsALineBreak", "images/p1.jpg", "", {"<bits format=\"jpg\">\r\n</bits>"}, {}, {}},
        VariedEntry{
            "APhotoOf64Bytes",
            "images/p1.jpg",
            std::string(64, 'A'),
            {"<bits format=\"jpg\">\r\n" + Repeated("QUFB", 16) + "\r\n" + Repeated("QUFB", 5) + "QQ==\r\n</bits>"},
            {},
            {}}),
    [](const testing::TestParamInfo<VariedEntry>& info) { return std::string(info.param.name); });

// One entry that stops the conversion: an empty result and the error text.
struct StoppingEntry {
  const char* name;
  std::string entry;
  std::string data;
  // Taking an entry out differs from emptying it: an empty casebook.json is no JSON and would
  // leave the error text alone, while a missing one leaves m_casebook unfilled and gives the
  // not-an-object error.
  bool remove;
  // The full text expected, which replaces the caller's earlier text and is not appended to it.
  std::string error;
};

class StoppingEntryTest : public MobileJsonConversionTest, public testing::WithParamInterface<StoppingEntry> {};

TEST_P(StoppingEntryTest, GivesNothingAndSaysWhy)
{
  const StoppingEntry& c = GetParam();
  // The error starts as "before", so the comparison below also shows that the old text is gone.
  const Converted converted = Convert(WithEntry(JsonArchiveEntries(), c.entry, c.data, c.remove), "before");
  EXPECT_EQ(converted.xml, "");
  EXPECT_EQ(converted.error, c.error);
  // These failures reach the caller through the error text alone, with no record of the three
  // severities.
  EXPECT_TRUE(Records(converted.log).empty()) << converted.log;
}

// The wording of Boost's bad_lexical_cast. It is expected for "12x" and for "-5", the latter in a
// field without an xml_tag: a bad time stops the conversion even where the missing tag would keep
// the field out of the XML.
const std::string kLexicalCast = "bad lexical cast: source type value could not be interpreted as target";

// The cases cover missing entries, values of the wrong JSON type, times that are no number, names
// that cannot be XML element names, and nesting past the limit. In contrast to a wrong type read
// through GetValueStr, which is logged and replaced by a default, each of these gives up the whole
// casebook.
INSTANTIATE_TEST_SUITE_P(
    Entries, StoppingEntryTest,
    testing::Values(
        StoppingEntry{"NoCasebook", "casebook.json", "", true, mobile_json::kNotAnObject},
        StoppingEntry{"NoZeruriz", "zeruriz.json", "", true, mobile_json::kNotAnObject},
        StoppingEntry{"CreatedTimeOfAnotherType", "casebook.json", R"({"created_time":20160513})", false,
                      mobile_json::kNotAString},
        StoppingEntry{"ADateTimeThatIsNoNumber", "forms/a.json",
                      Form(Field(R"("field_type":"datetime","xml_tag":"At","value":"12x")")), false, kLexicalCast},
        StoppingEntry{"ADateTimeThatIsNoNumberWithoutTag", "forms/a.json",
                      Form(Field(R"("field_type":"datetime","value":"-5")")), false, kLexicalCast},
        StoppingEntry{"ATypeOfAnotherType", "forms/a.json", Form(R"({"type":3})"), false, mobile_json::kNotAString},
        StoppingEntry{"PagesThatAreNoArray", "forms/a.json",
                      R"({"xml_formgroup_name":"G","xml_form_name":"F","pages":{}})", false, mobile_json::kNotAnArray},
        StoppingEntry{"AGroupThatIsNoObject", "forms/a.json", "[1]", false, mobile_json::kNotAnObject},
        StoppingEntry{"AnElementNameWithMarkup", "forms/a.json", Form(R"({"type":"xml_node_open","name":"<x>"})"),
                      false, "Invalid element name in mobile data: <x>"},
        StoppingEntry{"AnElementNameWithABlank", "forms/a.json",
                      Form(Field(R"("field_type":"input","xml_tag":"a b","value":"v")")), false,
                      "Invalid element name in mobile data: a b"},
        StoppingEntry{"AGroupNameStartingWithADigit", "forms/a.json",
                      R"({"xml_formgroup_name":"1abc","xml_form_name":"F"})", false,
                      "Invalid element name in mobile data: 1abc"},
        StoppingEntry{"AnAttachmentThatIsNoObject", "attachments/a.json", "\"text\"", false, mobile_json::kNotAnObject},
        StoppingEntry{"ContainersNestedPastTheLimit", "forms/a.json", Form(Nested(300)), false,
                      "Mobile data nested too deeply"},
        StoppingEntry{"AnEvidenceOfADrawingThatIsNoObject", "evidence/e2.json", "[]", false,
                      mobile_json::kNotAnObject}),
    [](const testing::TestParamInfo<StoppingEntry>& info) { return std::string(info.param.name); });

// NotJson is caught apart from other exceptions: the conversion logs it and returns nothing,
// without writing to the error text.
TEST_F(MobileJsonConversionTest, AnEntryThatIsNoJsonIsLoggedAndLeavesTheErrorText)
{
  // The first text breaks off in the middle of an object. The second is a folder entry: its name
  // contains "forms/", so it is sorted as a form, and its empty content does not parse.
  for (const auto& [entry, data] : {std::pair{"forms/a.json", "{\"pages\":"}, std::pair{"forms/", ""}}) {
    SCOPED_TRACE(entry);
    const Converted converted = Convert(WithEntry(JsonArchiveEntries(), entry, data), "before");
    EXPECT_EQ(converted.xml, "");
    EXPECT_EQ(converted.error, "before");
    EXPECT_EQ(Records(converted.log),
              std::vector<std::string>{"EXC Exception occurred while trying to generat xml from JSON files."});
    EXPECT_NE(converted.log.find("MobileToCasebook"), std::string::npos) << "the record names its source";
  }
}

TEST_F(MobileJsonConversionTest, AJsonEntryAboveItsLimitIsNotDecompressed)
{
  // Convert is not used because the archive has to be altered between writing and opening.
  const std::string path = (m_files / "declared.zip").string();
  ASSERT_TRUE(WriteArchive(path, JsonArchiveEntries()));
  // One byte over the limit for a single entry. The JSON written above is far smaller, so it is
  // the declared size that is tested.
  DeclareUncompressedSize(path, static_cast<std::uint32_t>(kMaxMobileJsonEntrySize + 1));
  ZipUtil::ZipArchive* zip = ZipUtil::OpenArchive(path);
  ASSERT_NE(zip, nullptr);
  MobileToCasebook importer;
  importer.SetArchivePath(path);
  std::string error;
  EXPECT_EQ(importer.ExtractFromMobile(zip, error), "");
  // The fixture lists casebook.json first, so it is the first entry read and the one the message
  // names.
  EXPECT_EQ(error, "Failure occurred decompressing casebook.json");
  ZipUtil::CloseArchive(zip);
}

// Form entries each under the entry's limit stop the conversion once they pass the limit of all the
// archive's JSON together: none of them is held parsed beyond it.
TEST_F(MobileJsonConversionTest, FormEntriesTogetherAboveTheirLimitStopTheConversion)
{
  // Blanks after the JSON value are valid, so an entry can be made large without changing what it
  // parses to. At half the limit each entry stays acceptable by itself.
  const std::string blanks(static_cast<std::size_t>(kMaxMobileJsonEntrySize / 2), ' ');
  std::vector<ArchiveEntry> entries = JsonArchiveEntries();
  // Rounding down and adding one makes the blanks alone exceed the total: with a total of 10 and
  // blanks of 3 it gives 4 entries, or 12.
  const std::size_t forms = static_cast<std::size_t>(kMaxMobileJsonTotalSize / blanks.size()) + 1;
  for (std::size_t form = 0; form < forms; ++form)
    entries = WithEntry(entries, "forms/big" + std::to_string(form) + ".json", Form("") + blanks);
  const Converted converted = Convert(entries, "before");
  EXPECT_EQ(converted.xml, "");
  // Only the start of the message is compared, because which of the big entries crosses the total
  // depends on the limits and on the JSON read before it.
  EXPECT_EQ(converted.error.rfind("Failure occurred decompressing forms/big", 0), 0u) << converted.error;
}

TEST_F(MobileJsonConversionTest, ADocumentThatDoesNotParseBackIsDroppedAndExportXmlLookedFor)
{
  // Closing more elements than were opened puts the later ones beside the document's root.
  const std::string closes = R"({"type":"xml_node_close"},{"type":"xml_node_close"},{"type":"xml_node_close"},)"
                             R"({"type":"xml_node_close"},{"type":"xml_node_close"},{"type":"xml_node_close"},)"
                             R"({"type":"xml_node_open","name":"Stray"})";
  // The text itself is valid JSON with names that are allowed, so the fault shows only when the
  // finished XML is parsed back.
  const std::vector<ArchiveEntry> entries = WithEntry(JsonArchiveEntries(), "forms/a.json", Form(closes));
  // Without export.xml the error text is replaced. With it the text stays "before", and the empty
  // result is the sole sign that the JSON gave no casebook.
  for (const bool withExport : {false, true}) {
    SCOPED_TRACE(withExport);
    // ExtractFromMobile only looks for export.xml by name and does not read it, so its content has
    // no effect here.
    const Converted converted =
        Convert(withExport ? WithEntry(entries, "export.xml", CasebookXml("Crash Report")) : entries, "before");
    EXPECT_EQ(converted.xml, "");
    EXPECT_EQ(converted.error, withExport ? "before" : "Could not find export.xml file...");
    const std::vector<std::string> records = Records(converted.log);
    ASSERT_EQ(records.size(), 1U) << converted.log;
    // What follows the colon is the reason ParseError gives, which is left open here.
    EXPECT_TRUE(records.front().starts_with("ERR Failed to create xml from JSON files: ")) << records.front();
  }
}

}  // namespace
