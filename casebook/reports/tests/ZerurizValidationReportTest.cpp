// The zeruriz validation report over real workbooks and drawings with stand-in form items, read back
// as plain text and checked on its control words.

#include "casebook/reports/ZerurizValidationReport.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/reports/ValidationIssues.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/FormItemStandIns.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "richtext/RtfText.h"
#include "shapes/shape/ShapeFlags.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace zeruriz_validation_report_test {
namespace {

// Numbers under which forms and items keep their texts. A GUID has one number on a form (114) and
// another on an item (1121), yet the duplicate check compares across both.
constexpr WORD kPropName = 17;
constexpr WORD kPropLabel = 18;
constexpr WORD kPropGroup = 52;
constexpr WORD kPropEditTable = 63;
constexpr WORD kPropLinkItem = 84;
constexpr WORD kPropSceneType = 82;
constexpr WORD kPropFormGuid = 114;
constexpr WORD kPropXmlPath = 1101;
constexpr WORD kPropFormula = 1103;
constexpr WORD kPropValidationRule = 1114;
constexpr WORD kPropItemGuid = 1121;
constexpr char kGuid[] = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
// A fixed creation line handed to ZerurizValidationRtf, so the reports built directly do not vary
// with the date.
constexpr char kCreated[] = "This report was created on today\r\n\r\n";

// The layer is made here because Add puts items into it by name. Without a guid the property is
// set to empty text, which the duplicate check passes over.
std::unique_ptr<kDrawing> Form(const std::string& name, const std::string& guid = {})
{
  auto form = std::make_unique<kDrawing>(name, kDgmScale());
  form->SetProperty(kPropSceneType, "1");
  form->SetProperty(kPropFormGuid, guid);
  form->Exec_AddLayer("Form Entry");
  return form;
}

// An item of the class with the properties, added to the form's "Form Entry" layer.
template <class Item>
kShape& Add(kDrawing& form, const std::map<WORD, std::string>& properties)
{
  auto item = std::make_unique<Item>();
  for (const auto& [number, text] : properties)
    item->SetProperty(number, text);
  // Taken before the move, since item is null afterwards. The form owns the shape, so the
  // reference is good while the form lives; some cases use it to set flags.
  kShape& added = *item;
  form.Exec_AddShapeToLayer("Form Entry", std::move(item));
  return added;
}

// The last cell of the item row that begins with the type and name: the item's problems, one per
// line.
std::string ErrorCell(const std::string& plain, const std::string& type, const std::string& name)
{
  // The leading newline and the closing tab pin whole cells, so looking for Speed does not hit the
  // row of Speeds. If two rows share type and name, the first is read.
  const std::string start = "\n" + type + "\t" + name + "\t";
  const std::size_t at = plain.find(start);
  if (at == std::string::npos)
    return "<no row>";
  // A row ends in tab and newline, while problems inside a cell are parted by a newline alone, so
  // a cell of several lines does not end the search early.
  const std::size_t end = plain.find("\t\n", at + 1);
  std::string row = plain.substr(at + 1, end - at - 1);
  // Seven cells mean six tabs before the last one. For fiText, Officer, Officer name, three empty
  // cells and the error, six cuts leave the error; a row without problems leaves empty text.
  for (int cell = 0; cell < 6; ++cell)
    row = row.substr(row.find('\t') + 1);
  return row;
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
  std::size_t count = 0;
  // Moving on by one character counts overlapping hits too: "aa" is found twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Swaps in its own display query, program opener and form row services, and puts the former ones
// back on destruction so that they do not carry over into the next test.
class ZerurizValidationReportTest : public ::testing::Test {
protected:
  ZerurizValidationReportTest()
      : m_previousDisplay(SetMessageDisplayQuery([] { return 1; })),
        m_previousOpener(SetUserProgramOpener([this](const std::string& path) {
          // The path is noted and success reported, without starting a program. The lambda holds
          // this, so it must not stay installed after the fixture is gone.
          m_opened.push_back(path);
          return true;
        }))
  {
    FormRowServices services;
    // Lets a test give a rich text item its content as a plain property, which is how the tables
    // text gets in.
    services.richTextItemText = [](kShape& item) { return std::optional(item.Qry_Property(kStandInText)); };
    m_previousForms = SetFormRowServices(services);
  }
  // The body runs before the members are destroyed, so m_opened still exists while the opener that
  // writes to it is taken out.
  ~ZerurizValidationReportTest() override
  {
    SetFormRowServices(m_previousForms);
    SetUserProgramOpener(m_previousOpener);
    SetMessageDisplayQuery(m_previousDisplay);
  }

  // A zeruriz with the required forms but the one named `without`, whose tables define "[Colors]",
  // naming "Photo Metadata" and "Attachment Metadata" as metadata forms and "Photos" as every image
  // output form.
  static std::unique_ptr<CCasebookDoc> Zeruriz(const std::string& without = {})
  {
    auto workbook = std::make_unique<kWrkBk>();
    for (const char* name : {"Zeruriz Tables", "Image Metadata", "Attachment Metadata", "Diagram Page",
                             "Other Attachments", "Photo Metadata", "Photos"})
    {
      // The document properties set below still name the skipped form, which is how a test gets a
      // reference to a form that is not there.
      if (name == without)
        continue;
      auto form = Form(name);
      if (std::string(name) == "Zeruriz Tables")
        Add<fiRichText>(*form, {{kStandInText, "{\\rtf1 [Colors]\\par Red\\par [Sizes]}"}});
      workbook->Exec_AppendDrawing(std::move(form));
    }
    auto zeruriz = std::make_unique<CCasebookDoc>(std::move(workbook));
    zeruriz->SetDocProperty(CCasebookDoc::kPropDocType, "1");
    zeruriz->SetDocProperty(1, "Main.brfs");
    // Properties 16 and 17 hold the metadata form names and 11 to 15 the image output form names.
    // Property 10, which picks among those five, is not set here.
    zeruriz->SetDocProperty(16, "Photo Metadata");
    zeruriz->SetDocProperty(17, "Attachment Metadata");
    for (std::uint16_t property = 11; property <= 15; ++property)
      zeruriz->SetDocProperty(property, "Photos");
    return zeruriz;
  }

  static kWrkBk& Workbook(CCasebookDoc& zeruriz) { return dynamic_cast<kWrkBk&>(*zeruriz.GetWrkBk()); }

  static std::string PlainReport(CCasebookDoc& zeruriz)
  {
    // Calls the RTF builder directly, without the modified check and the opened file of
    // ReportZerurizValidation, so a document that was not saved will do.
    return richtext::RtfToPlainText(ZerurizValidationRtf(zeruriz, kCreated));
  }

  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  TempFolder m_folder;
  MessageBoxRecorder m_boxes;
  // Paths the report command asked to open, in order; empty means that no report was opened.
  std::vector<std::string> m_opened;

private:
  IntSettingQuery m_previousDisplay;
  UserProgramOpener m_previousOpener;
  FormRowServices m_previousForms;
};

TEST_F(ZerurizValidationReportTest, AModifiedZerurizGetsOnlyTheMessage)
{
  const std::unique_ptr<CCasebookDoc> zeruriz = Zeruriz();
  zeruriz->SetModifiedFlag(true);
  zeruriz->ReportZerurizValidation();
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Zeruriz changes have not been saved. Please save and then "
                                                      "retry the Validate Zeruriz command."});
  EXPECT_TRUE(m_opened.empty());
}

TEST_F(ZerurizValidationReportTest, TheSavedZerurizIsReportedAndOpened)
{
  const std::unique_ptr<CCasebookDoc> zeruriz = Zeruriz();
  auto incident = Form("Incident");
  Add<fiText>(*incident, {{kPropName, "Officer"}, {kPropLabel, "Officer name"}});
  Workbook(*zeruriz).Exec_AppendDrawing(std::move(incident));
  // The document is written to disk, given that path and marked unmodified, because the command
  // stops at its save message while changes are pending.
  const std::string path = (m_folder / "Main.brfs").string();
  std::string error;
  ASSERT_TRUE(zeruriz->SaveFlatToPath(path, error)) << error;
  zeruriz->SetPathName(path);
  zeruriz->SetModifiedFlag(false);

  zeruriz->ReportZerurizValidation();
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(std::filesystem::path(m_opened[0]).extension(), ".rtf");
  const std::string rtf = ReadWholeFile(m_opened[0]);
  const std::string plain = richtext::RtfToPlainText(rtf);
  // Searching backwards from position 0 tests for a prefix. The expected text stops before the
  // date, which differs from run to run.
  EXPECT_EQ(plain.rfind("Validation report for zeruriz Main.brfs\n\nThis report was created on ", 0), 0u) << plain;
  // Officer has a label but no link and no XML path, so three empty cells stand between the label
  // and the problem.
  EXPECT_NE(plain.find("Form name: Incident\n\nType\tName\tLabel\tLink Form\tLink Item\tXML Path\tValidation "
                       "Errors\t\nfiText\tOfficer\tOfficer name\t\t\t\tXML Path property is empty\t\n"),
            std::string::npos)
      << plain;
  // RTF measures in twips, 1440 to an inch, so each margin is half an inch.
  EXPECT_NE(rtf.find("\\margl720\\margt720\\margr720\\margb720"), std::string::npos);
  EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(ZerurizValidationReportTest, AMissingRequiredFormIsOneLineNamingItInRed)
{
  const std::unique_ptr<CCasebookDoc> zeruriz = Zeruriz("Diagram Page");
  const std::string rtf = ZerurizValidationRtf(*zeruriz, kCreated);
  const std::string plain = richtext::RtfToPlainText(rtf);
  // The rest of the document is complete, so the one absent form must give exactly one error.
  EXPECT_EQ(Occurrences(plain, "Error:"), 1u) << plain;
  EXPECT_NE(plain.find("\tError: Required form Diagram Page is not found in this zeruriz\n\n"), std::string::npos)
      << plain;
  // Black is the first colour used, red the second.
  EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"), std::string::npos) << rtf;
  // Colour numbers start at 1 because the table opens with an empty entry, and fs16 is 8 points,
  // as RTF counts in half points. The form's name has a group of its own in colour 2, while the
  // words before it keep colour 1.
  EXPECT_NE(rtf.find("\\cf1 \\tab Error: Required form }{\\plain\\f0\\fs16\\cf2 Diagram Page}"), std::string::npos)
      << rtf;
}

TEST_F(ZerurizValidationReportTest, ImageDefaultUpSelectsTheImageOutputForm)
{
  // 3 shares property 12 with 2, and both 0 and empty text fall back to 12.
  const std::pair<std::string, std::uint16_t> cases[] = {
      {"1", 11}, {"2", 12}, {"3", 12}, {"4", 13}, {"6", 14}, {"8", 15}, {"0", 12}, {"", 12},
  };
  for (const auto& [value, property] : cases)
    EXPECT_EQ(ImageOutputFormProperty(value), property) << "FsImageDefaultUp " << value;

  const std::unique_ptr<CCasebookDoc> zeruriz = Zeruriz();
  // Value 3 selects property 12, which now names a form that does not exist. Properties 11 and 13
  // to 15 still name Photos, which does, so the error shows that 12 was the one read.
  zeruriz->SetDocProperty(10, "3");
  zeruriz->SetDocProperty(12, "Two Up");
  EXPECT_NE(PlainReport(*zeruriz).find("\tError: Image output form Two Up (referenced in Zeruriz Master) is not "
                                       "found in this zeruriz\n\n"),
            std::string::npos);
}

TEST_F(ZerurizValidationReportTest, MissingMetadataFormsAreNamed)
{
  // Photo Metadata is named by property 16 but is not itself a required form, so its absence gives
  // one error and no "Required form" line beside it.
  const std::unique_ptr<CCasebookDoc> zeruriz = Zeruriz("Photo Metadata");
  const std::string plain = PlainReport(*zeruriz);
  EXPECT_NE(plain.find("\tError: Image metadata form Photo Metadata (referenced in Zeruriz Master) is not found in "
                       "this zeruriz\n\n"),
            std::string::npos)
      << plain;
  EXPECT_EQ(Occurrences(plain, "Error:"), 1u) << plain;
}

TEST_F(ZerurizValidationReportTest, ARepeatedFormGuidNamesTheFirstFormAndEmptyGuidsPass)
{
  const std::unique_ptr<CCasebookDoc> zeruriz = Zeruriz();
  kWrkBk& workbook = Workbook(*zeruriz);
  // First and Second share a GUID, and the later one gets the error. The two blank forms also have
  // equal GUIDs, both empty, and must not raise the count above one.
  workbook.Exec_AppendDrawing(Form("First", kGuid));
  workbook.Exec_AppendDrawing(Form("Second", kGuid));
  workbook.Exec_AppendDrawing(Form("Blank 1"));
  workbook.Exec_AppendDrawing(Form("Blank 2"));
  const std::string rtf = ZerurizValidationRtf(*zeruriz, kCreated);
  const std::string plain = richtext::RtfToPlainText(rtf);
  EXPECT_EQ(Occurrences(plain, "Duplicate GUID"), 1u) << plain;
  EXPECT_NE(plain.find(std::string("Duplicate GUID ") + kGuid +
                       " GUID is the same as in zeruriz: First\n\nForm "
                       "name: Second\n\n"),
            std::string::npos)
      << plain;
  EXPECT_NE(rtf.find(std::string("\\cf2 ") + kGuid + "}"), std::string::npos);
  // Each form on a page of its own, the tables form not among them.
  EXPECT_EQ(Occurrences(rtf, "\\page"), 9u);
  EXPECT_EQ(plain.find("Form name: Zeruriz Tables"), std::string::npos);
}

TEST_F(ZerurizValidationReportTest, TheItemTableHasSevenColumnsAndRedErrors)
{
  const std::unique_ptr<CCasebookDoc> zeruriz = Zeruriz();
  auto form = Form("Incident");
  Add<fiText>(*form, {{kPropName, "A&B"}, {kPropXmlPath, "a/b"}});
  Workbook(*zeruriz).Exec_AppendDrawing(std::move(form));
  const std::string rtf = ZerurizValidationRtf(*zeruriz, kCreated);
  // Each cellx is a right edge measured from the left, so the widths are the differences: 1440,
  // 2880, 2160, 2160, 2880, 3600 and 2880 twips.
  EXPECT_NE(rtf.find("\\cellx1440\\cellx4320\\cellx6480\\cellx8640\\cellx11520\\cellx15120\\cellx18000\n"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("{\\plain\\f0\\fs16\\cf2 Item name contains illegal characters: &}\\cell \\row"),
            std::string::npos)
      << rtf;
}

// One item check. The type and itemName pick the row to read, and errors is the whole text
// expected in its last cell, with problems parted by newlines.
struct ItemCheckCase {
  const char* name;
  const char* formName;
  // Adds the items to the form; the workbook is there for other forms.
  std::function<void(kDrawing& form, kWrkBk& workbook)> fill;
  const char* type;
  const char* itemName;
  const char* errors;
};

TEST_F(ZerurizValidationReportTest, ItemChecksGiveTheirMessagesInOrder)
{
  using Props = std::map<WORD, std::string>;
  const ItemCheckCase cases[] = {
      {"a clean text item", "Main",
       [](kDrawing& f, kWrkBk&) {
         Add<fiText>(f, Props{{kPropName, "Plate"}, {kPropXmlPath, "p"}});
       },
       "fiText", "Plate", ""},
      {"an issue recorded under the exact name", "Main",
       [](kDrawing& f, kWrkBk&) {
         // The issue belongs to Speed but the row read is that of Speeds; matching names by prefix
         // would leak it there.
         Add<fiText>(f, Props{{kPropName, "Speed"}, {kPropXmlPath, "s"}, {kStandInIssue, "Too fast"}});
         Add<fiText>(f, Props{{kPropName, "Speeds"}, {kPropXmlPath, "s"}});
       },
       "fiText", "Speeds", ""},
      {"the recording item", "Main",
       [](kDrawing& f, kWrkBk&) {
         Add<fiText>(f, Props{{kPropName, "Speed"}, {kPropXmlPath, "s"}, {kStandInIssue, "Too fast"}});
       },
       "fiText", "Speed", "Too fast"},
      {"an empty name", "Main",
       [](kDrawing& f, kWrkBk&) {
         Add<fiCBox>(f, Props{{kPropLabel, "Lights"}});
       },
       "fiCBox", "", "Name property is empty"},
      {"a label a validation rule needs", "Main",
       [](kDrawing& f, kWrkBk&) {
         // The rule makes the label necessary: the next case has the same empty label without a
         // rule and passes.
         Add<fiCBox>(f, Props{{kPropName, "Lights"}, {kPropValidationRule, "1"}});
       },
       "fiCBox", "Lights", "Label property is empty"},
      {"no label and no rule", "Main",
       [](kDrawing& f, kWrkBk&) {
         // The missing XML path does not count against a check box either, unlike a text or combo
         // item.
         Add<fiCBox>(f, Props{{kPropName, "Lights"}});
       },
       "fiCBox", "Lights", ""},
      {"a text item without an XML path", "Main",
       [](kDrawing& f, kWrkBk&) {
         Add<fiRichText>(f, Props{{kPropName, "Story"}});
       },
       "fiRichText", "Story", "XML Path property is empty"},
      {"linked by its link item", "Main",
       [](kDrawing& f, kWrkBk&) {
         // Naming a link item excuses the empty XML path.
         Add<fiText>(f, Props{{kPropName, "Copy"}, {kPropLinkItem, "Other"}});
       },
       "fiText", "Copy", ""},
      {"linked by a formula", "Main",
       [](kDrawing& f, kWrkBk&) {
         // The flag and a text beginning with "=" together excuse the missing path. The next case
         // keeps the flag, drops the "=" and gets the error.
         Add<fiText>(f, Props{{kPropName, "Sum"}, {kPropFormula, "=A+B"}}).SetFlag(6, 128, true);
       },
       "fiText", "Sum", ""},
      {"a formula flag without a formula", "Main",
       [](kDrawing& f, kWrkBk&) {
         Add<fiText>(f, Props{{kPropName, "Sum"}, {kPropFormula, "A+B"}}).SetFlag(6, 128, true);
       },
       "fiText", "Sum", "XML Path property is empty"},
      {"on a form that is not output", "edit rules",
       [](kDrawing& f, kWrkBk&) {
         // The form's name exempts the item; on Main a text item like this would be faulted for
         // its empty path.
         Add<fiText>(f, Props{{kPropName, "Rule"}});
       },
       "fiText", "Rule", ""},
      {"a slide selector", "Main",
       [](kDrawing& f, kWrkBk&) {
         // The capitals and the leading "my" do not keep the name from counting as a slide
         // selector.
         Add<fiText>(f, Props{{kPropName, "mySlideSELECTOR"}});
       },
       "fiText", "mySlideSELECTOR", ""},
      {"left out of the XML output", "Main",
       [](kDrawing& f, kWrkBk&) {
         Add<fiText>(f, Props{{kPropName, "Note"}}).SetFlag(1, ShapeFlag::kSuppressXmlOut, true);
       },
       "fiText", "Note", ""},
      {"an item GUID a form holds", "Main",
       [](kDrawing& f, kWrkBk&) {
         // The item gets the same GUID below and so collides with its own form, which the second
         // line of the message names.
         f.SetProperty(kPropFormGuid, kGuid);
         Add<fiText>(f, Props{{kPropName, "Plate"}, {kPropXmlPath, "p"}, {kPropItemGuid, kGuid}});
       },
       "fiText", "Plate", "Duplicate GUID (0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9)\nMain"},
      {"a name repeated in another case", "Main",
       [](kDrawing& f, kWrkBk&) {
         Add<fiText>(f, Props{{kPropName, "Plate"}, {kPropXmlPath, "p"}});
         // The row read is that of the first item, so a clash with an item added later counts too,
         // and PLATE equals Plate.
         Add<fiCombo>(f, Props{{kPropName, "PLATE"}, {kPropXmlPath, "p"}, {kPropEditTable, "Colors"}});
       },
       "fiText", "Plate", "Duplicate Name"},
      {"grouped check boxes share a name", "Main",
       [](kDrawing& f, kWrkBk&) {
         // Both boxes carry group g, which lets them repeat the name without a "Duplicate Name"
         // error.
         Add<fiCBox>(f, Props{{kPropName, "Side"}, {kPropGroup, "g"}});
         Add<fiCBox>(f, Props{{kPropName, "Side"}, {kPropGroup, "g"}});
       },
       "fiCBox", "Side", ""},
      {"a blank edit table", "Main",
       [](kDrawing& f, kWrkBk&) {
         // A table name of spaces alone is treated as blank, not looked up.
         Add<fiCombo>(f, Props{{kPropName, "Kind"}, {kPropXmlPath, "k"}, {kPropEditTable, "  "}});
       },
       "fiCombo", "Kind", "Combo box edit table name property is blank"},
      {"a table the tables text defines", "Main",
       [](kDrawing& f, kWrkBk&) {
         // Spaces around the name are dropped before the lookup, but letter case counts: the next
         // case asks for "colors" and finds no table.
         Add<fiCombo>(f, Props{{kPropName, "Kind"}, {kPropXmlPath, "k"}, {kPropEditTable, " Colors "}});
       },
       "fiCombo", "Kind", ""},
      {"a table nowhere defined", "Main",
       [](kDrawing& f, kWrkBk&) {
         Add<fiCombo>(f, Props{{kPropName, "Kind"}, {kPropXmlPath, "k"}, {kPropEditTable, "colors"}});
       },
       "fiCombo", "Kind", "Combo references table colors which does not exist"},
      {"a dynamic table over an existing item", "Main",
       [](kDrawing& f, kWrkBk& w) {
         // The text between "*" and "!" is the form and the rest is the item, with "[]" looked up
         // as "[0]". The Witness form is appended after the combo is added, and "name[0]" matches
         // despite its case.
         Add<fiCombo>(f, Props{{kPropName, "Who"}, {kPropXmlPath, "w"}, {kPropEditTable, "*Witness!Name[]"}});
         Add<fiText>(*w.Exec_AppendDrawing(Form("Witness")), Props{{kPropName, "name[0]"}, {kPropXmlPath, "n"}});
       },
       "fiCombo", "Who", ""},
      {"a dynamic table over a missing item", "Main",
       [](kDrawing& f, kWrkBk& w) {
         Add<fiCombo>(f, Props{{kPropName, "Who"}, {kPropXmlPath, "w"}, {kPropEditTable, "*Witness!Name[]"}});
         // The lookup for Name[0] finds only Name[1], so the message says that the form exists and
         // the item does not.
         Add<fiText>(*w.Exec_AppendDrawing(Form("Witness")), Props{{kPropName, "Name[1]"}, {kPropXmlPath, "n"}});
       },
       "fiCombo", "Who", "Combo references item Name[0] on form Witness. Form exists; item does not."},
      {"a dynamic table over a missing form", "Main",
       [](kDrawing& f, kWrkBk&) {
         Add<fiCombo>(f, Props{{kPropName, "Who"}, {kPropXmlPath, "w"}, {kPropEditTable, "*Nobody!Name"}});
       },
       "fiCombo", "Who", "Combo references dynamic form Nobody which does not exist"},
      {"illegal characters once each in order", "Main",
       [](kDrawing& f, kWrkBk&) {
         // "&" occurs twice but is listed once, and the order is that of first appearance, "&"
         // before "#".
         Add<fiText>(f, Props{{kPropName, "A&B#C&"}, {kPropXmlPath, "x"}});
       },
       "fiText", "A&B#C&", "Item name contains illegal characters: &#"},
      {"allowed characters", "Main",
       [](kDrawing& f, kWrkBk&) {
         // Spaces, hyphens, underscores, square brackets and colons pass along with letters and
         // digits.
         Add<fiText>(f, Props{{kPropName, "Row 1-a_b[0]:x"}, {kPropXmlPath, "x"}});
       },
       "fiText", "Row 1-a_b[0]:x", ""},
      {"several problems in check order", "Main",
       [](kDrawing& f, kWrkBk&) {
         // Four checks fail together and keep a fixed order: recorded issue, XML path, edit table,
         // name characters. The edit table is not set at all, which gives the same message as one
         // made of spaces.
         Add<fiCombo>(f, Props{{kPropName, "K&"}, {kStandInIssue, "Bad value"}});
       },
       "fiCombo", "K&",
       "Bad value\nXML Path property is empty\nCombo box edit table name property is blank\nItem name contains "
       "illegal characters: &"},
  };
  // A fresh zeruriz for each case keeps the names and GUIDs of one from turning up as duplicates
  // in the next. The form joins the workbook before fill runs, so a case can add further forms
  // beside it.
  for (const ItemCheckCase& c : cases) {
    const std::unique_ptr<CCasebookDoc> zeruriz = Zeruriz();
    kWrkBk& workbook = Workbook(*zeruriz);
    kDrawing* form = workbook.Exec_AppendDrawing(Form(c.formName));
    c.fill(*form, workbook);
    EXPECT_EQ(ErrorCell(PlainReport(*zeruriz), c.type, c.itemName), c.errors) << c.name;
  }
}

}  // namespace
}  // namespace zeruriz_validation_report_test
