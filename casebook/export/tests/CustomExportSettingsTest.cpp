// The export targets a casebook offers: the zeruriz's own "Export" elements, read field by field,
// or the built-in PDF and presentation targets.

#include "casebook/export/CCustomExportSettings.h"
#include "casebook/tests/ZerurizStandIn.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace custom_export_settings_test {
namespace {

// TargetsOf stores the settings XML under this property number, so it has to be the one
// GetCustomExportSettings reads. With another number the custom targets would be missing and the
// built-in pair would come back.
constexpr std::uint16_t kPropFsCustSettings = 9;
using Targets = std::vector<std::shared_ptr<CCustomExportSettings>>;

class CustomExportSettingsTest : public ::testing::Test {
protected:
  // The menu texts of the built-in targets come from the string table, so both are set here before
  // a casebook asks for its targets. The tests then compare against texts they control.
  CustomExportSettingsTest()
  {
    m_strings.Set(40011, "Create PDF...");
    m_strings.Set(40049, "Create Presentation...");
  }

  // Builds a fresh casebook for the settings and returns the targets it offers. The casebook is
  // destroyed on return, so whatever a test looks at afterwards must live in the shared records
  // themselves.
  Targets TargetsOf(const std::string& settings)
  {
    // The settings go into the zeruriz before the casebook is made from it, so that the casebook
    // finds them when it is asked for its targets.
    m_zeruriz.Zeruriz().SetDocProperty(kPropFsCustSettings, settings);
    const std::unique_ptr<CCasebookDoc> casebook = m_zeruriz.Casebook(std::make_unique<kWrkBk>());
    Targets targets;
    casebook->GetCustomExportSettings(targets);
    return targets;
  }

  // The one custom target of an "Export" element with the content.
  CCustomExportSettings Custom(const std::string& content)
  {
    // The content is wrapped in a root and a single "Export" element, so a case spells out only
    // the part it is about.
    const Targets targets = TargetsOf("<Custom><Export>" + content + "</Export></Custom>");
    // An ASSERT would need a function returning void. This one returns a value, so a wrong count
    // is only recorded here and the next line has to cope with an empty list.
    EXPECT_EQ(targets.size(), 1u);
    // With no target, one read from the empty cursor stands in, so the caller's field checks fail
    // normally instead of front() being called on an empty vector.
    return targets.empty() ? CCustomExportSettings(m_empty) : *targets.front();
  }

  FakeStringTable m_strings;
  ZerurizStandIn m_zeruriz;
  XmlCursor m_empty;
};

TEST_F(CustomExportSettingsTest, WithoutOwnTargetsTheBuiltInPdfAndPresentationTargetsApply)
{
  // Four ways to have no usable own target. The last one shows that only direct children of the
  // root count: an "Export" inside a "Group" is not searched for, and the built-in pair applies.
  const struct {
    const char* name;
    const char* settings;
  } cases[] = {{"no settings", ""},
               {"broken XML", "<Custom><Export>"},
               {"no Export child", "<Custom><Other /></Custom>"},
               {"Export below the root's children", "<Custom><Group><Export /></Group></Custom>"}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const Targets targets = TargetsOf(test.settings);
    // This must stop the test, because the checks below index both entries.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->ExportKey, "GenericPdf");
    EXPECT_EQ(targets[0]->MenuText, "Create PDF...");
    EXPECT_EQ(targets[0]->PromptType, CCustomExportSettings::kPromptPdf);
    EXPECT_EQ(targets[1]->ExportKey, "GenericPpt");
    EXPECT_EQ(targets[1]->MenuText, "Create Presentation...");
    EXPECT_EQ(targets[1]->PromptType, CCustomExportSettings::kPromptPresentation);
  }
}

// The "Standard" element picks a built-in target whatever the case of its name: "genericppt" gives
// the key "GenericPpt". Its own menu text, key and prompt are ignored, so the prompt type stays
// the presentation one in spite of the "File" child. The root is named "Settings" here and
// "Custom" elsewhere, so its name does not matter.
TEST_F(CustomExportSettingsTest, OwnTargetsComeInDocumentOrderWithoutTheBuiltInOnes)
{
  const Targets targets = TargetsOf(
      "<Settings><Other/><Export><MenuText>First</MenuText></Export><Skip/>"
      "<Export Standard=\"genericppt\"><MenuText>Ignored</MenuText>"
      "<ExportKey>Ignored</ExportKey><Prompt><Type><File/></Type></Prompt></Export>"
      "<Export><MenuText>Last</MenuText></Export></Settings>");
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0]->MenuText, "First");
  EXPECT_EQ(targets[1]->ExportKey, "GenericPpt");
  EXPECT_EQ(targets[1]->MenuText, "Create Presentation...");
  EXPECT_EQ(targets[1]->PromptType, CCustomExportSettings::kPromptPresentation);
  EXPECT_EQ(targets[2]->MenuText, "Last");
  // Records are shared: the list holds the only reference.
  EXPECT_EQ(targets[0].use_count(), 1);
}

// No two text fields expect the same value unless they share a source, so a reader that mixes up
// two elements is noticed.
TEST_F(CustomExportSettingsTest, ACustomTargetReadsEveryField)
{
  const CCustomExportSettings target = Custom(
      "<Validation><OnError Action=\"Stop\" Message=\"Values missing.\\nExport anyway?\" /></Validation>"
      "<MenuText>Export to Records</MenuText><ExportKey>Records</ExportKey>"
      "<Delivery><Format>Xml</Format><Transform>records.xsl</Transform><Zeruriz>Records.brfs</Zeruriz>"
      "<XmlContent><Content>Forms</Content></XmlContent></Delivery>"
      "<Prompt><Heading>Save the records</Heading><DefaultFolder>&amp;Docs</DefaultFolder>"
      "<Type><File><SaveAsType><Description>Record files</Description><Extension>rec</Extension></SaveAsType>"
      "<NamePrefix>REC-</NamePrefix><NameFormula>=[Case]</NameFormula></File></Type></Prompt>"
      "<ShellExecute><Operation>open</Operation><File>viewer</File><Parameters>-r</Parameters>"
      "<Directory>/opt</Directory><ShowCmd>minimize</ShowCmd></ShellExecute>");
  EXPECT_EQ(target.OnErrorAction, CCustomExportSettings::kOnErrorStop);
  // The attribute holds a backslash followed by the letter n, not a line break. The reader turns
  // that pair into CR LF for the message.
  EXPECT_EQ(target.OnErrorMessage, "Values missing.\r\nExport anyway?");
  EXPECT_EQ(target.MenuText, "Export to Records");
  EXPECT_EQ(target.ExportKey, "Records");
  EXPECT_EQ(target.DeliveryFormat, CCustomExportSettings::kDeliveryXml);
  EXPECT_EQ(target.DeliveryTransform, "records.xsl");
  EXPECT_EQ(target.DeliveryZeruriz, "Records.brfs");
  // This field keeps the markup of the element, its own tags included, where the other delivery
  // fields take only the text.
  EXPECT_EQ(target.DeliveryXmlContent, "<XmlContent><Content>Forms</Content></XmlContent>");
  EXPECT_EQ(target.PromptHeading, "Save the records");
  EXPECT_EQ(target.PromptDefaultFolder, "&Docs");
  EXPECT_EQ(target.PromptType, CCustomExportSettings::kPromptFile);
  EXPECT_EQ(target.SaveAsDescription, "Record files");
  EXPECT_EQ(target.SaveAsExtension, "rec");
  EXPECT_EQ(target.FileNamePrefix, "REC-");
  EXPECT_EQ(target.FileNameFormula, "=[Case]");
  EXPECT_EQ(target.ShellOperation, "open");
  EXPECT_EQ(target.ShellFile, "viewer");
  EXPECT_EQ(target.ShellParameters, "-r");
  EXPECT_EQ(target.ShellDirectory, "/opt");
  EXPECT_EQ(target.ShowCmd, CCustomExportSettings::kShowMinimized);
}

TEST_F(CustomExportSettingsTest, MissingElementsLeaveTheirDefaults)
{
  const CCustomExportSettings target = Custom("<MenuText>Export to  Records </MenuText>");
  // Without an "ExportKey" the key is the menu text with its spaces removed, the doubled and the
  // trailing one included: "Export to  Records " becomes "ExporttoRecords".
  EXPECT_EQ(target.ExportKey, "ExporttoRecords");
  EXPECT_EQ(target.OnErrorAction, CCustomExportSettings::kOnErrorNone);
  EXPECT_EQ(target.OnErrorMessage, "");
  EXPECT_EQ(target.PromptType, CCustomExportSettings::kPromptNone);
  EXPECT_EQ(target.DeliveryFormat, CCustomExportSettings::kDeliveryOther);
  EXPECT_EQ(target.DeliveryXmlContent, "");
  EXPECT_EQ(target.ShellFile, "");
  EXPECT_EQ(target.ShowCmd, CCustomExportSettings::kShowNormal);
}

TEST_F(CustomExportSettingsTest, CodedValuesFollowTheirTexts)
{
  // Each case names the field it checks by a member pointer and gives the expected code as a plain
  // number, which also pins the constants' values. An "OnError" element alone gives 1 and only
  // "stop", in either case, gives 2; "OnError" is looked for in the first "Validation" only.
  // "File" wins over "Folder" even when it comes second.
  const struct {
    const char* name;
    const char* content;
    int CCustomExportSettings::*field;
    int expected;
  } cases[] = {
      {"OnError Action stop", "<Validation><OnError Action=\"STOP\"/></Validation>",
       &CCustomExportSettings::OnErrorAction, 2},
      {"OnError Action other", "<Validation><OnError Action=\"x\"/></Validation>",
       &CCustomExportSettings::OnErrorAction, 1},
      {"OnError Action empty", "<Validation><OnError Action=\"\"/></Validation>", &CCustomExportSettings::OnErrorAction,
       1},
      {"OnError without Action", "<Validation><OnError/></Validation>", &CCustomExportSettings::OnErrorAction, 1},
      {"OnError only below the first Validation", "<Validation/><Validation><OnError/></Validation>",
       &CCustomExportSettings::OnErrorAction, 0},
      {"File and Folder", "<Prompt><Type><Folder/><File/></Type></Prompt>", &CCustomExportSettings::PromptType, 1},
      {"only Folder", "<Prompt><Type><Folder/></Type></Prompt>", &CCustomExportSettings::PromptType, 2},
      {"Type without either", "<Prompt><Type/></Prompt>", &CCustomExportSettings::PromptType, 0},
      {"Format ini", "<Delivery><Format>INI</Format></Delivery>", &CCustomExportSettings::DeliveryFormat, 1},
      {"Format XML", "<Delivery><Format>XML</Format></Delivery>", &CCustomExportSettings::DeliveryFormat, 2},
      {"Format casebook", "<Delivery><Format>Casebook</Format></Delivery>", &CCustomExportSettings::DeliveryFormat, 3},
      {"Format csv", "<Delivery><Format>csv</Format></Delivery>", &CCustomExportSettings::DeliveryFormat, 0},
      {"Format empty", "<Delivery><Format/></Delivery>", &CCustomExportSettings::DeliveryFormat, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Custom(test.content).*test.field, test.expected);
  }
}

TEST_F(CustomExportSettingsTest, ShowCmdTakesNamesAndLeadingNumbersUpToEleven)
{
  // A name is compared without regard to case, and otherwise the leading digits count, so "3x"
  // gives 3. Results outside 0 to 11, numbers too long for an int and unknown names fall back to
  // 1, the normal window.
  const struct {
    const char* name;
    const char* text;
    int expected;
  } cases[] = {{"in range", "7", 7},
               {"above eleven", "12", 1},
               {"negative", "-3", 1},
               {"digits then text", "3x", 3},
               {"name in capitals", "MAXIMIZE", 3},
               {"normal", "normal", 1},
               {"hide", "Hide", 0},
               {"zero", "0", 0},
               {"eleven", "11", 11},
               {"empty", "", 1},
               {"unknown name", "show", 1},
               {"very long number", "99999999999999999999", 1}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // The text is tried directly and then through the XML, so the constructor is shown to apply
    // the same rule as the static function.
    EXPECT_EQ(CCustomExportSettings::ShowCmdFromText(test.text), test.expected);
    EXPECT_EQ(Custom(std::string("<ShellExecute><ShowCmd>") + test.text + "</ShowCmd></ShellExecute>").ShowCmd,
              test.expected);
  }
  EXPECT_EQ(Custom("<ShellExecute/>").ShowCmd, 1);
}

// The constructor descends into "Prompt", "Type" and "File" and has to climb back to "Export". A
// caller walking the siblings with the same cursor would otherwise miss the next target.
TEST_F(CustomExportSettingsTest, TheReaderStaysOnTheExportElementOfACustomTarget)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<Custom><Export><Prompt><Type><File/></Type></Prompt></Export><Next/></Custom>"));
  // The first step reaches the root, Enter moves to its children, and the named search then stops
  // on "Export", which is where the constructor expects the cursor.
  ASSERT_TRUE(xml.FindNext());
  ASSERT_TRUE(xml.Enter());
  ASSERT_TRUE(xml.FindNext("Export"));
  const CCustomExportSettings target(xml);
  EXPECT_EQ(target.PromptType, CCustomExportSettings::kPromptFile);
  EXPECT_EQ(xml.Name(), "Export");
  ASSERT_TRUE(xml.FindNext());
  EXPECT_EQ(xml.Name(), "Next");
}

}  // namespace
}  // namespace custom_export_settings_test
