/*
 * Checks the GUID reports of a zeruriz master, first as functions over fake workbooks and then as
 * files written by a document. Forms are collected from a workbook, their items come from a
 * replaceable source, and the result is laid out either as plain tab-separated text or as rich
 * text that judges each GUID. The fixture fixes the clock, time zone and locale so that the
 * created line is predictable, and records opened files and message boxes. The document tests need
 * a master that was saved to disk and is not marked as modified, because the reports depend on
 * both.
 */
#include "casebook/reports/GuidReport.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookFixture.h"
#include "core/seams/module/UtcClock.h"
#include "core/settings/CachedSettingQueries.h"
#include "richtext/RtfText.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace guid_report_test {
namespace {

namespace fs = std::filesystem;

constexpr char kGood[] = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
// Lower-case digits are as valid as the upper-case ones above: the report finds nothing wrong with
// the first item that holds this GUID.
constexpr char kOther[] = "1b2c3d4e-5f60-7182-93a4-b5c6d7e8f90a";
// The same digits as the good GUID but in braces, a form the report calls invalid.
constexpr char kBraced[] = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
// 2026-12-15 06:07:08 UTC, seen in UTC.
const std::chrono::system_clock::time_point kNow = std::chrono::system_clock::from_time_t(1797314828);
// The time needs the fixture's UTC zone as well as its clock. The line ends in four characters of
// line breaks, which one test below cuts off again.
const std::string kCreatedLine = "This report was created on 12/15/26 at 06:07:08\r\n\r\n";

std::string FileText(const fs::path& path)
{
  // Binary mode keeps "\r\n" as it was written, so the text can be compared exactly on every
  // platform. A file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Two forms, the second ignored, whose items hold an empty, an invalid, a duplicate and a good GUID;
// "Zeruriz Tables" is left out of every report.
std::map<std::string, std::vector<GuidReportItem>> FixtureItems()
{
  // Each item lists type, name, label, GUID and whether it is ignored. "Lights" repeats the GUID
  // that FillForms gives to the form "Incident" itself, and "Print" repeats that of "Plate", so
  // both kinds of duplicate occur.
  return {
      {"Incident",
       {{"Text", "Officer", "Officer name", "", false},
        {"Combo", "Weather", "Weather", "1234", true},
        {"Check Box", "Lights", "Lights on", kGood, false}}},
      {"Vehicle", {{"Text", "Plate", "Plate number", kOther, false}, {"Button", "Print", "Print", kOther, true}}},
      {"Zeruriz Tables", {{"Text", "Hidden", "Hidden", "", false}}},
  };
}

class GuidReportTest : public CasebookFixture {
protected:
  // The items source looks forms up by name in a map built afresh on each call, and a name that is
  // not in it gives an empty list. The display query reads m_messageDisplay when it is asked, so a
  // test can change the setting halfway.
  GuidReportTest()
      : m_previousClock(InstallUtcClock([] { return kNow; })),
        m_previousItems(SetFormGuidItemsSource([](IDrawing& form) { return FixtureItems()[form.GetName()]; })),
        m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; })),
        m_previousOpener(SetUserProgramOpener([this](const std::string& path) {
          m_opened.push_back(path);
          return true;
        }))
  {}
  ~GuidReportTest() override
  {
    SetUserProgramOpener(m_previousOpener);
    SetMessageDisplayQuery(m_previousDisplay);
    SetFormGuidItemsSource(m_previousItems);
    InstallUtcClock(m_previousClock);
  }

  static void FillForms(FakeWorkbook& workbook)
  {
    FakeDrawing& incident = workbook.Add("Incident");
    // Property 82 is the scene type and 114 the form's GUID. Only scene type "1" counts as a form,
    // so "Scene 1" with type "3" is left out of the reports.
    incident.properties = {{82, "1"}, {114, kGood}};
    workbook.Add("Scene 1").properties = {{82, "3"}};
    FakeDrawing& vehicle = workbook.Add("Vehicle");
    vehicle.properties = {{82, "1"}, {114, ""}};
    // This flag is what marks the form as ignored.
    vehicle.SetFlag(2, 128, true);
    // Written in capitals because the tables form has to be recognised whatever the case of its
    // name.
    workbook.Add("ZERURIZ TABLES").properties = {{82, "1"}, {114, "x"}};
  }

  // A zeruriz master saved at `name` in the test folder, open as a document of that path.
  std::unique_ptr<CCasebookDoc> SavedZeruriz(const std::string& name)
  {
    auto workbook = std::make_unique<StandInWorkbook>();
    FillForms(*workbook);
    auto document = std::make_unique<CCasebookDoc>(std::move(workbook));
    document->SetDocProperty(CCasebookDoc::kPropDocType, "1");
    document->SetDocProperty(1, "Main.brfs");
    const std::string path = (m_folder / name).string();
    std::string error;
    // The file has to exist because the reports are not made from the open document alone: a
    // damaged file on disk stops them, as a test below shows.
    EXPECT_TRUE(document->SaveFlatToPath(path, error)) << error;
    document->SetPathName(path);
    // The flag is cleared last, since a document marked as modified gets a request to save instead
    // of a rich text report.
    document->SetModifiedFlag(false);
    return document;
  }

  ScopedEnv m_timeZone{"TZ", "UTC"};
  ScopedEnv m_locale{"LC_ALL", "C"};
  int m_messageDisplay = 1;
  MessageBoxRecorder m_boxes;
  std::vector<std::string> m_opened;

private:
  UtcClock m_previousClock;
  FormGuidItemsSource m_previousItems;
  IntSettingQuery m_previousDisplay;
  UserProgramOpener m_previousOpener;
};

TEST_F(GuidReportTest, FormsComeInFormOrderWithoutTheTablesForm)
{
  FakeWorkbook workbook;
  FillForms(workbook);
  const std::vector<GuidReportForm> forms = CollectGuidReportForms(workbook);
  // Stops the test on a wrong count, as the lines below index both forms.
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[0].name, "Incident");
  EXPECT_EQ(forms[0].guid, kGood);
  EXPECT_FALSE(forms[0].ignored);
  EXPECT_EQ(forms[0].items.size(), 3u);
  EXPECT_EQ(forms[1].name, "Vehicle");
  EXPECT_TRUE(forms[1].ignored);
}

// The text report passes no judgement: the empty GUID and "1234" are printed as they stand. A
// form's row holds a single space as its label.
TEST_F(GuidReportTest, TheTextReportListsEveryFormAndItem)
{
  FakeWorkbook workbook;
  FillForms(workbook);
  EXPECT_EQ(GuidReportCreatedLine(), kCreatedLine);
  EXPECT_EQ(GuidReportText(CollectGuidReportForms(workbook), GuidReportCreatedLine()),
            kCreatedLine +
                "Type\tName\tLabel\tGUID\tIgnore\n"
                "Form\tIncident\t \t0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9\tNO\n"
                "Text\tOfficer\tOfficer name\t\tNO\n"
                "Combo\tWeather\tWeather\t1234\tYES\n"
                "Check Box\tLights\tLights on\t0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9\tNO\n"
                "Form\tVehicle\t \t\tYES\n"
                "Text\tPlate\tPlate number\t1b2c3d4e-5f60-7182-93a4-b5c6d7e8f90a\tNO\n"
                "Button\tPrint\tPrint\t1b2c3d4e-5f60-7182-93a4-b5c6d7e8f90a\tYES\n");
}

TEST_F(GuidReportTest, TheRichTextReportNamesEachProblemInItsColour)
{
  FakeWorkbook workbook;
  FillForms(workbook);
  const std::string rtf = GuidReportRtf(CollectGuidReportForms(workbook), "Main.brfs", kCreatedLine);
  // The first holder of a GUID is fine and a later one gets the first one's name as its message.
  // So "Lights" is answered with "Incident", the form it sits on, and "Print" with "Plate".
  EXPECT_EQ(richtext::RtfToPlainText(rtf),
            "GUID report for zeruriz Main.brfs\n\n"
            "This report was created on 12/15/26 at 06:07:08\n\n"
            "Form name: Incident\tGUID: 0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9\t\n\n"
            "Type\tName\tLabel\tGUID\tError Message\t\n"
            "Text\tOfficer\tOfficer name\t\tGUID is Empty\t\n"
            "Combo\tWeather\tWeather\t1234\tInvalid GUID\t\n"
            "Check Box\tLights\tLights on\t0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9\tIncident\t\n"
            // The page break before the next form reads as a line end.
            "\n"
            "Form name: Vehicle\tGUID: \tGUID is Empty\n\n"
            "Type\tName\tLabel\tGUID\tError Message\t\n"
            "Text\tPlate\tPlate number\t1b2c3d4e-5f60-7182-93a4-b5c6d7e8f90a\t\t\n"
            "Button\tPrint\tPrint\t1b2c3d4e-5f60-7182-93a4-b5c6d7e8f90a\tPlate\t\n");
  // Colour 1 is black and colour 2 red. Blue is missing because each ignored entry here also has a
  // problem, and a problem outranks being ignored.
  EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"), std::string::npos) << rtf;
  // The numbers are right cell edges in twips, 1440 to the inch, so the five columns are 1, 3,
  // 1.5, 3 and 3 inches wide.
  EXPECT_NE(rtf.find("\\cellx1440\\cellx5760\\cellx7920\\cellx12240\\cellx16560"), std::string::npos);
  EXPECT_NE(rtf.find("\\margl720\\margt720\\margr720\\margb720"), std::string::npos);
  EXPECT_NE(rtf.find("\\b\\cf1 GUID report for zeruriz"), std::string::npos);
  EXPECT_NE(rtf.find("\\cf2 Form name: Vehicle"), std::string::npos) << "a form with a problem is red";
  EXPECT_NE(rtf.find("\\b\\cf1 Form name: Incident"), std::string::npos) << "a good form has the heading font";
  EXPECT_NE(rtf.find("\\cf2 Text}\\cell {\\plain\\f0\\fs16\\cf2 Officer"), std::string::npos);
  // Equal first and last positions rule out a second break. If there were none, the comparison
  // below would fail, as npos is the largest value.
  EXPECT_EQ(rtf.find("\\page"), rtf.rfind("\\page")) << "one break, before the second form";
  EXPECT_LT(rtf.find("\\page"), rtf.find("Form name: Vehicle"));
}

// An ignored entry without a problem brings blue into the colour table, which moves red from 2 to
// 3. The colour numbers in the text have to follow the table.
TEST_F(GuidReportTest, IgnoredItemsWithoutProblemsAreBlueAndBracedGuidsInvalid)
{
  const std::vector<GuidReportForm> forms{
      {"Only", kOther, true, {{"Text", "Good", "Good", kGood, true}, {"Text", "Braced", "Braced", kBraced, false}}}};
  const std::string rtf = GuidReportRtf(forms, "Main.brfs", kCreatedLine);
  EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("\\cf2 Form name: Only"), std::string::npos) << "an ignored form is blue";
  EXPECT_NE(rtf.find("\\cf2 Text}\\cell {\\plain\\f0\\fs16\\cf2 Good"), std::string::npos);
  // Braces are control characters in rich text, so the GUID's own brace has to be written with a
  // backslash.
  EXPECT_NE(rtf.find("\\cf3 Braced}\\cell {\\plain\\f0\\fs16\\cf3 " + std::string("\\{")), std::string::npos);
  EXPECT_NE(richtext::RtfToPlainText(rtf).find(std::string(kBraced) + "\tInvalid GUID"), std::string::npos);
}

TEST_F(GuidReportTest, TheReportFileNameDropsEverythingFromTheLastDot)
{
  EXPECT_EQ(GuidReportFileName("/z/Main.rev2.brfs"), "/z/Main.rev2_GUID_Report.txt");
  EXPECT_EQ(GuidReportFileName("/z/Main"), "/z/Main_GUID_Report.txt");
}

TEST_F(GuidReportTest, SavingAZerurizWritesTheTextReportBesideIt)
{
  const std::unique_ptr<CCasebookDoc> document = SavedZeruriz("Main.rev2.brfs");
  const fs::path report = m_folder / "Main.rev2_GUID_Report.txt";
  // The temporary stream closes at the end of the statement, so the old text is on disk before the
  // report is written. Any of it left over would show at the start of the new file.
  std::ofstream(report) << "an older and much longer report that is emptied first";
  document->WriteGuidReportFile();
  const std::string text = FileText(report);
  EXPECT_EQ(text.rfind(kCreatedLine + "Type\tName\tLabel\tGUID\tIgnore\nForm\tIncident\t \t", 0), 0u) << text;
  EXPECT_EQ(text.find("Zeruriz Tables"), std::string::npos);
  EXPECT_TRUE(m_opened.empty());

  // Only a zeruriz master writes one.
  fs::remove(report);
  // The earlier report was removed first, so a file found now could only come from this second
  // call.
  document->SetDocProperty(CCasebookDoc::kPropDocType, "6");
  document->WriteGuidReportFile();
  EXPECT_FALSE(fs::exists(report));
}

TEST_F(GuidReportTest, AnUnloadableCopyOrAnUnwritableFileGivesNothing)
{
  const std::unique_ptr<CCasebookDoc> document = SavedZeruriz("Main.brfs");
  const fs::path report = m_folder / "Main_GUID_Report.txt";
  // The open document is still intact and only its file is damaged. No report appears, not even an
  // empty one, so the file is loaded before the report is created.
  std::ofstream(m_folder / "Main.brfs") << "damaged";
  document->WriteGuidReportFile();
  EXPECT_FALSE(fs::exists(report));

  const std::unique_ptr<CCasebookDoc> other = SavedZeruriz("Other.brfs");
  // A folder with the report's name keeps the file from being opened for writing. That failure is
  // silent too: no message box is shown.
  fs::create_directory(m_folder / "Other_GUID_Report.txt");
  other->WriteGuidReportFile();
  EXPECT_TRUE(fs::is_directory(m_folder / "Other_GUID_Report.txt"));
  EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(GuidReportTest, TheRichTextReportIsATemporaryFileOpenedForTheUser)
{
  const std::unique_ptr<CCasebookDoc> document = SavedZeruriz("Main.brfs");
  document->ReportZerurizGuids();
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(fs::path(m_opened[0]).extension(), ".rtf");
  const std::string rtf = FileText(m_opened[0]);
  // The rich text turns each "\r\n" into one line end, so the last four characters of the created
  // line are replaced by "\n\n" before the comparison.
  EXPECT_EQ(richtext::RtfToPlainText(rtf).rfind("GUID report for zeruriz Main.brfs\n\n" +
                                                    std::string(kCreatedLine.begin(), kCreatedLine.end() - 4) + "\n\n",
                                                0),
            0u)
      << rtf;
  EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(GuidReportTest, AModifiedZerurizOnlyAsksToBeSaved)
{
  const std::unique_ptr<CCasebookDoc> document = SavedZeruriz("Main.brfs");
  document->SetModifiedFlag(true);
  document->ReportZerurizGuids();
  EXPECT_TRUE(m_opened.empty());
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{
                                 "Zeruriz changes have not been saved. Please save and then retry the GUID Report."});
  // With the setting at 0 the message is held back, but the report is still refused, so the count
  // of boxes stays at one.
  m_messageDisplay = 0;
  document->ReportZerurizGuids();
  EXPECT_TRUE(m_opened.empty());
  EXPECT_EQ(m_boxes.Texts().size(), 1u);
}

}  // namespace
}  // namespace guid_report_test
