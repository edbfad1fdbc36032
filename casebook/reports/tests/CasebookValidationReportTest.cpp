// The casebook validation report over real workbooks and drawings with stand-in form items: its zeruriz
// is written to the forms folder, its print layout is a fake that lends a workbook of forms.

#include "casebook/reports/CasebookValidationReport.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/CasebookFileLoading.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/FormItemStandIns.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace casebook_validation_report_test {
namespace {

namespace fs = std::filesystem;

constexpr WORD kPropName = 17;
constexpr WORD kPropSceneType = 82;
constexpr WORD kPropZerurizName = 1003;
constexpr WORD kPropFormHeight = 1011;
constexpr DWORD kFormShowInMngr = 2;
constexpr DWORD kHiddenForm = 8192;
constexpr char kMaster[] = "Main Forms.brfs";
constexpr char kCreated[] = "<p><h3>This report was created on today</h3></p>";
constexpr char kTableHead[] =
    "<table border=\"1\">\n<tr>\n<th>Severity</th>\n<th>Qualified Name</th>\n<th>Short "
    "Name</th>\n<th>Item Type</th>\n<th>Property/Flag</th>\n<th>Value</th>\n<th>"
    "Indication</th>\n</tr>\n";
// One logical unit is one twip.
const kDgmScale kTwipScale(kDgmScale::kPageInch, kDgmScale::kFoot, 1.0, 1440);

std::unique_ptr<kDrawing> Form(const std::string& name)
{
  // The name is stored both as the drawing's own name and as its zeruriz name, and scene type "1"
  // makes the drawing a form. The "Form Entry" layer has to exist before a test can put items on
  // it.
  auto form = std::make_unique<kDrawing>(name, kTwipScale);
  form->SetProperty(kPropSceneType, "1");
  form->SetProperty(kPropZerurizName, name);
  form->Exec_AddLayer("Form Entry");
  return form;
}

// A shape of fixed bounds, without an outline to widen them.
class PlacedShape : public kShape {
public:
  explicit PlacedShape(const SRect& bounds) : m_bounds(bounds) {}
  SRect Qry_Bounds() const override { return m_bounds; }

private:
  SRect m_bounds;
};

// A print form whose contents reach from `top` to `bottom` inches below the top of the page.
std::unique_ptr<kDrawing> PrintForm(const std::string& name, double top, double bottom)
{
  auto form = Form(name);
  // Logical y is negated twips below the page's top.
  const auto twips = [](double inches) { return static_cast<std::int32_t>(-inches * 1440); };
  // Heights run down the page as negative numbers: 0.2 inches becomes -288 and 10.5 inches becomes
  // -15120, so the rectangle's top is still its larger y value. The sides at 1440 and 2880 lie one
  // and two inches in.
  form->Exec_AddShapeToLayer("Form Entry", std::make_unique<PlacedShape>(SRect(1440, twips(top), 2880, twips(bottom))));
  return form;
}

// Replaces the file opener, the print layout visitor and the form row services for the length of
// one test. Each setter hands back the previous value, which is kept so that the destructor can
// restore it.
class CasebookValidationReportTest : public ::testing::Test {
protected:
  // The folder paths are read from m_globals, and both callbacks capture this to reach m_opened
  // and m_printWorkbook. Those members therefore have to be declared, and so constructed, ahead of
  // the ones that depend on them.
  CasebookValidationReportTest()
      : m_forms(m_globals->GetSysFldr(3)),
        m_formtools(m_globals->GetSysFldr(4)),
        m_previousOpener(SetUserProgramOpener([this](const std::string& path) {
          // The path is recorded and success is reported, so no real program starts and a test can
          // look for the report file afterwards.
          m_opened.push_back(path);
          return true;
        })),
        m_previousLayout(
            SetPrintLayoutWorkbookVisitor([this](CCasebookDoc&, const std::function<void(kWrkBk&)>& visit) {
              // False says that there is no print layout to lend, which holds until a test fills
              // m_printWorkbook.
              if (!m_printWorkbook)
                return false;
              visit(*m_printWorkbook);
              return true;
            }))
  {
    fs::create_directories(m_forms);
    fs::create_directories(m_formtools);
    // A casebook names its zeruriz only by file name, so the loader has to be in place before the
    // report reads the master back from the forms folder.
    InstallZerurizFileLoader(*m_globals.Get());
    m_previousForms = SetFormRowServices(FormRowServices());
  }
  ~CasebookValidationReportTest() override
  {
    // The destructor's body runs before the members are destroyed, so the callbacks that capture
    // this are uninstalled while the vector and workbook they use still exist.
    SetFormRowServices(m_previousForms);
    SetPrintLayoutWorkbookVisitor(m_previousLayout);
    SetUserProgramOpener(m_previousOpener);
  }

  // The casebooks' zeruriz in the forms folder: every required form, "Photos" as image output and
  // metadata forms, with the properties given on top.
  void WriteZeruriz(const std::map<std::uint16_t, std::string>& properties = {})
  {
    auto workbook = std::make_unique<kWrkBk>();
    for (const char* name :
         {"Zeruriz Tables", "Image Metadata", "Attachment Metadata", "Diagram Page", "Other Attachments", "Photos"})
      workbook->Exec_AppendDrawing(Form(name));
    CCasebookDoc zeruriz(std::move(workbook));
    zeruriz.SetDocProperty(CCasebookDoc::kPropDocType, "1");
    // Properties 11 to 17 name forms the zeruriz is expected to hold. Pointing all seven at
    // "Photos", which is among the forms above, gives a master without findings.
    for (std::uint16_t property = 11; property <= 17; ++property)
      zeruriz.SetDocProperty(property, "Photos");
    // The caller's properties come last so that they replace the defaults: {13, "Four <Up>"}
    // overrides the "Photos" that the loop above put in 13.
    for (const auto& [number, text] : properties)
      zeruriz.SetDocProperty(number, text);
    std::string error;
    // A failed ASSERT returns from this helper only, so the calling test goes on without a usable
    // zeruriz and fails again further down.
    ASSERT_TRUE(zeruriz.SaveFlatToPath((fs::path(m_forms) / kMaster).string(), error)) << error;
  }

  // A casebook of the zeruriz with the forms.
  static std::unique_ptr<CCasebookDoc> Casebook(std::vector<std::unique_ptr<kDrawing>> forms)
  {
    auto workbook = std::make_unique<kWrkBk>();
    for (auto& form : forms)
      workbook->Exec_AppendDrawing(std::move(form));
    auto casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
    casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
    // This has to be the file name that WriteZeruriz saves under, as it is the casebook's only tie
    // to its master.
    casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
    return casebook;
  }

  static std::vector<std::unique_ptr<kDrawing>> Forms(std::unique_ptr<kDrawing> form)
  {
    // A braced list would copy its elements, which a unique_ptr does not allow, so the single form
    // is moved in by hand.
    std::vector<std::unique_ptr<kDrawing>> forms;
    forms.push_back(std::move(form));
    return forms;
  }

  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  TempFolder m_folder;
  std::string m_forms;
  std::string m_formtools;
  std::unique_ptr<kWrkBk> m_printWorkbook;
  std::vector<std::string> m_opened;

private:
  UserProgramOpener m_previousOpener;
  PrintLayoutWorkbookVisitor m_previousLayout;
  FormRowServices m_previousForms;
};

// Compares the whole HTML, so the order of the parts counts too: the form findings in workbook
// order, then the margin errors of the print forms. It also pins down that "<" and "&" are escaped
// in form names and issue texts.
TEST_F(CasebookValidationReportTest, FormFindingsItemIssuesAndATopMarginAreReportedEscaped)
{
  WriteZeruriz();
  std::vector<std::unique_ptr<kDrawing>> forms;
  // The drawing finds its own fault: shown in the case manager without a group name.
  forms.push_back(Form("Incident"));
  forms.back()->SetFlag(kDrawing::kFlagSet, kFormShowInMngr, true);
  forms.push_back(Form("A<B"));
  // The item has a name and one issue. The name fills both the qualified and the short name
  // column, and the Value column stays empty.
  auto item = std::make_unique<fiText>();
  item->SetProperty(kPropName, "x");
  item->SetProperty(kStandInIssue, "x & y");
  forms.back()->Exec_AddShapeToLayer("Form Entry", std::move(item));
  // A form without findings gets no heading at all, so "Clean" must not appear in the expected
  // text.
  forms.push_back(Form("Clean"));
  const std::unique_ptr<CCasebookDoc> casebook = Casebook(std::move(forms));
  m_printWorkbook = std::make_unique<kWrkBk>();
  // The top margin of 0.2 inches is below the limit of 0.25, while the bottom leaves 11 - 10.5 =
  // 0.5 inches. Only the top is reported.
  m_printWorkbook->Exec_AppendDrawing(PrintForm("Top", 0.2, 10.5));
  // Both margins are exactly a quarter of an inch, 0.25 at the top and 11 - 10.75 at the bottom.
  // The limit itself is allowed, so this form adds no error.
  m_printWorkbook->Exec_AppendDrawing(PrintForm("Quarter", 0.25, 10.75));

  EXPECT_EQ(CasebookValidationHtml(*casebook, kCreated),
            std::string("<div class=\"content\">\n<hr>\n"
                        "<p><h3>Validation report for a casebook based on zeruriz Main Forms.brfs</h3></p>") +
                kCreated +
                "<h3>Form: Incident</h3><p>   Error: this form is configured to display in Case Manager. A Form "
                "Group Name must be specified.</p>\n"
                "<h3>Form: A&lt;B</h3>" +
                kTableHead +
                "<tr>\n<td>\nError</td>\n<td>\nx</td>\n<td>\nx</td>\n<td>\nfiText</td>\n<td>\nValue</td>\n<td>\n</td>\n"
                "<td>\nx &amp; y</td>\n</tr>\n</table>\n"
                "<hr>\n"
                "<p><b>Error:</b> margin at top of form Top should be 1/4 inch or greater</p>"
                "</div>\n");
}

// A form without a height of its own is measured against an 11 inch page, one with a height
// against that height. Letter leaves 11 - 10.9 = 0.1 inches and is reported.
TEST_F(CasebookValidationReportTest, BottomMarginsOfFixedFormsCountFromTheFormHeight)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook({});
  m_printWorkbook = std::make_unique<kWrkBk>();
  m_printWorkbook->Exec_AppendDrawing(PrintForm("Letter", 0.5, 10.9));
  // Legal leaves 14 - 13.5 = 0.5 inches and passes, though its contents reach below an 11 inch
  // page. Short leaves 8.2 - 8.0 = 0.2 inches and fails, though an 11 inch page would give it
  // plenty of room.
  m_printWorkbook->Exec_AppendDrawing(PrintForm("Legal", 0.5, 13.5))->SetProperty(kPropFormHeight, "14");
  m_printWorkbook->Exec_AppendDrawing(PrintForm("Short", 0.5, 8.0))->SetProperty(kPropFormHeight, "8.2");
  // Both margins would fail, at 0.1 and 0.01 inches, but a form with this flag is skipped by the
  // check.
  m_printWorkbook->Exec_AppendDrawing(PrintForm("Hidden", 0.1, 10.99))->SetFlag(1, kHiddenForm, true);
  const std::string html = CasebookValidationHtml(*casebook, kCreated);
  // The text is matched from the rule before the margin errors to the closing tag, so a further
  // error between or after these two would break the match.
  EXPECT_NE(html.find("<hr>\n<p><b>Error:</b> margin at bottom of form Letter should be 1/4 inch or greater</p>"
                      "<p><b>Error:</b> margin at bottom of form Short should be 1/4 inch or greater</p></div>\n"),
            std::string::npos)
      << html;
  EXPECT_EQ(html.find("Legal"), std::string::npos);
  EXPECT_EQ(html.find("Hidden"), std::string::npos);
}

TEST_F(CasebookValidationReportTest, ACasebookWithoutFindingsSaysSo)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook(Forms(Form("Clean")));
  const std::string html = CasebookValidationHtml(*casebook, kCreated);
  EXPECT_NE(html.find(std::string(kCreated) + "<hr>\n<p>No errors found.<hr>\n</div>\n"), std::string::npos) << html;
}

// The finding belongs to the form and has no item row. It must still count, or the report would
// end with "No errors found" right below it.
TEST_F(CasebookValidationReportTest, AFindingAboutAFormAloneIsAnError)
{
  WriteZeruriz();
  auto form = Form("Incident");
  form->SetFlag(kDrawing::kFlagSet, kFormShowInMngr, true);
  const std::unique_ptr<CCasebookDoc> casebook = Casebook(Forms(std::move(form)));
  const std::string html = CasebookValidationHtml(*casebook, kCreated);
  EXPECT_NE(html.find("<h3>Form: Incident</h3><p>   Error: this form is configured"), std::string::npos) << html;
  EXPECT_EQ(html.find("No errors found"), std::string::npos) << html;
}

TEST_F(CasebookValidationReportTest, TheZerurizChecksMarkErrors)
{
  // The XML in property 9 never closes its Open element. Property 13 names an image output form,
  // 16 the image metadata form and 17 the attachment metadata form, and none of the three names
  // given exists in the master.
  WriteZeruriz({{9, "<Settings><Open></Settings>"}, {10, "4"}, {13, "Four <Up>"}, {16, "Pictures"}, {17, "Files"}});
  const std::unique_ptr<CCasebookDoc> casebook = Casebook({});
  const std::string html = CasebookValidationHtml(*casebook, kCreated);
  EXPECT_NE(html.find(std::string(kCreated) +
                      "<p><b>Error:</b> image metadata form Pictures is not present in this zeruriz</p>"
                      "<p><b>Error:</b> attachment metadata form Files is not present in this zeruriz</p>"
                      "<p><b>Error:</b> Zeruriz Custom Settings XML is invalid</p>"
                      "<p>Error: image output form Four &lt;Up&gt; is not present in this zeruriz</p><br><hr>"
                      "<hr>\n</div>\n"),
            std::string::npos)
      << html;
}

// Follows the report to disk: the header and footer are wrapped around the HTML, and the style
// sheet and picture are copied beside it so that the page can find them.
TEST_F(CasebookValidationReportTest, TheReportFileHasHeaderFooterAndStyleFilesAndOpens)
{
  WriteZeruriz();
  // The odd capitals here and in "logo.JPG" show that files are recognised whatever the case of
  // their names.
  WriteWholeFile(fs::path(m_formtools) / "Report_Header.HTM", "<html><body>\n");
  WriteWholeFile(fs::path(m_formtools) / "report_footer.htm", "</body></html>\n");
  WriteWholeFile(fs::path(m_formtools) / "report.css", "div {}\n");
  WriteWholeFile(fs::path(m_formtools) / "logo.JPG", "jpeg");
  WriteWholeFile(fs::path(m_formtools) / "notes.txt", "not copied");
  const std::unique_ptr<CCasebookDoc> casebook = Casebook(Forms(Form("Clean")));
  casebook->ReportCasebookValidation();
  ASSERT_EQ(m_opened.size(), 1u);
  const fs::path report = m_opened[0];
  EXPECT_EQ(report.extension(), ".html");
  const std::string text = ReadWholeFile(report);
  // rfind with a start position of 0 can match only at the beginning, so this is a test for how
  // the text starts.
  EXPECT_EQ(text.rfind("<html><body>\n<div class=\"content\">\n<hr>\n", 0), 0u) << text;
  EXPECT_NE(text.find("<p><h3>This report was created on "), std::string::npos);
  // 22 is the length of the expected ending: 7 characters for the closing div with its line end
  // and 15 for the footer.
  EXPECT_EQ(text.substr(text.size() - 22), "</div>\n</body></html>\n");
  EXPECT_EQ(ReadWholeFile(report.parent_path() / "report.css"), "div {}\n");
  EXPECT_EQ(ReadWholeFile(report.parent_path() / "logo.JPG"), "jpeg");
  EXPECT_TRUE(fs::exists(report.parent_path() / "Report_Header.HTM"));
  EXPECT_FALSE(fs::exists(report.parent_path() / "notes.txt"));
}

TEST_F(CasebookValidationReportTest, MissingHeaderAndFooterAreLeftOut)
{
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook(Forms(Form("Clean")));
  casebook->ReportCasebookValidation();
  ASSERT_EQ(m_opened.size(), 1u);
  const std::string text = ReadWholeFile(m_opened[0]);
  EXPECT_EQ(text.rfind("<div class=\"content\">\n", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 7), "</div>\n");
}

TEST_F(CasebookValidationReportTest, WithoutAPrintLayoutTheCasebookOutputOnTheDefaultPrinterIsChecked)
{
  // An empty visitor takes the place of the fixture's fake. The report then has to fall back on
  // the casebook's own forms, which is why "Top" goes into the casebook here.
  const PrintLayoutWorkbookVisitor fake = SetPrintLayoutWorkbookVisitor({});
  auto backend = std::make_unique<FilePrinterBackend>(m_folder.Path().string(), "Letter");
  backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 600});
  std::unique_ptr<PrinterBackend> previousBackend = SetPrinterBackend(std::move(backend));
  WriteZeruriz();
  const std::unique_ptr<CCasebookDoc> casebook = Casebook(Forms(PrintForm("Top", 0.2, 10.5)));
  const std::string html = CasebookValidationHtml(*casebook, kCreated);
  // The setup is undone in reverse: first the printer chosen during the report, then the backend,
  // then the fixture's visitor.
  ClearApplicationPrinter();
  SetPrinterBackend(std::move(previousBackend));
  SetPrintLayoutWorkbookVisitor(fake);
  EXPECT_NE(html.find("<p><b>Error:</b> margin at top of form Top should be 1/4 inch or greater</p>"),
            std::string::npos)
      << html;
}

}  // namespace
}  // namespace casebook_validation_report_test
