// The pages the sheet builds but never shows, each hosted alone in a test dialog and driven
// directly: the labels page, the standard and control print pages with their logo row, and the
// pre-printed forms page with its lengths and printer.

#include "attributes/ui/optionpages/CCheckUpdatePage.h"
#include "attributes/ui/optionpages/CLabelsPage.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/printpages/CPrintOnFormPage.h"
#include "attributes/ui/printpages/CPrintStandardPage.h"
#include "attributes/ui/printpages/LogoRow.h"
#include "attributes/ui/tests/NeverAddedPageHarness.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/libraries/ImageServices.h"
#include "imaging/CISImageEx.h"
#include "measure/printing/PrintSetupDialogs.h"
#include "print/FilePrinterBackend.h"
#include "profile/ProfileFile.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <wx/valtext.h>

namespace {

// The print dialog answering a fixed choice, recording the preset it was shown.
class ScriptedPrintDialogs : public IPrintSetupDialogs {
public:
  // The list of presets belongs to the test, because the dialog object itself is handed over to
  // the page and is out of reach afterwards.
  ScriptedPrintDialogs(std::optional<PrinterSetup> answer, std::vector<std::optional<PrinterSetup>>& presets)
      : m_answer(std::move(answer)), m_presets(presets)
  {}
  std::optional<PrinterSetup> ChoosePrinter(const std::optional<PrinterSetup>& preset) override
  {
    // An empty preset is recorded too, so a test can tell "opened without a preset" from "never
    // opened".
    m_presets.push_back(preset);
    return m_answer;
  }
  std::optional<PageSetupResult> ChoosePage(const std::optional<PrinterSetup>&, const RECT&, bool) override
  {
    // Page setup plays no part in these tests, so it answers as if cancelled.
    return std::nullopt;
  }

private:
  std::optional<PrinterSetup> m_answer;
  // Must outlive every ChoosePrinter call, since each one appends to it.
  std::vector<std::optional<PrinterSetup>>& m_presets;
};

TEST_F(NeverAddedPagesTest, LabelsAreCutToTheirLengthAndFilledWithTheLanguagesDefaults)
{
  // Written before the page is hosted, so that the limit of five is in place when the fields are
  // made.
  profile::WriteString(profile::ApplicationProfile(), "SystemForm_Label", "LabelMaxLength", "5");
  auto& page = Host<CLabelsPage>(kLabelsPageId);
  auto* field = dynamic_cast<wxTextCtrl*>(page.FindControl(10007));
  ASSERT_NE(field, nullptr);
  // Typed key by key: the field takes the first five.
  for (const char key : std::string("Case Number"))
    field->WriteText(wxString(key));
  // Five characters including the space: "Case Number" is cut after "Case ".
  EXPECT_EQ(HostedText(page, 10007), "Case ");

  // Drops whatever hosting and typing wrote, so that the check after OK covers only the defaults
  // button and OK itself.
  m_store.writes.clear();
  // Only the location has a translation here, and the button must bring it into control 10009.
  m_effects.langStrings["SystemForm_Label/LOCATION"] = "Lieu";
  Click(kLabelsPageId, 10002, wxEVT_BUTTON);
  EXPECT_EQ(HostedText(page, 10009), "Lieu");
  m_dialog->PressOk();
  EXPECT_TRUE(m_store.writes.empty());
}

TEST_F(NeverAddedPagesTest, TheUpdatesPageHoldsItsOwnValuesAndWritesNothing)
{
  auto& page = Host<CCheckUpdatePage>(kCheckUpdatePageId);
  // What the sheet writes with the page untouched.
  m_owner->SaveOptions();
  // A copy, because the recorded writes are cleared before the second save. It is the yardstick
  // for what the sheet writes by itself.
  const std::vector<std::string> untouched = m_store.writes;
  EXPECT_TRUE(Checked(page, 8695));
  EXPECT_FALSE(Checked(page, 8689));
  EXPECT_EQ(HostedText(page, 8694), "30");
  const auto* digits = dynamic_cast<wxTextValidator*>(page.FindControl(8694)->GetValidator());
  ASSERT_NE(digits, nullptr);
  EXPECT_TRUE(digits->HasFlag(wxFILTER_DIGITS));
  const struct {
    const char* typed;
    // The rows share one page and their order matters: "4x" and the empty text are not taken over,
    // so the 45 of the first row remains until "7" replaces it.
    int days;
  } cases[] = {{"45", 45}, {"4x", 45}, {"", 45}, {"7", 7}};
  for (const auto& c : cases) {
    Type(kCheckUpdatePageId, 8694, c.typed);
    page.StoreControls();
    EXPECT_EQ(page.GetDays(), c.days) << c.typed;
  }
  m_store.writes.clear();
  m_dialog->PressOk();
  m_owner->SaveOptions();
  // The page now holds 7 days instead of 30, yet the sheet writes exactly what it wrote before, so
  // none of the page's values reach the store.
  EXPECT_EQ(m_store.writes, untouched);
}

TEST_F(NeverAddedPagesTest, LabelDefaultsFallBackToEnglish)
{
  auto& page = Host<CLabelsPage>(kLabelsPageId);
  // No language strings are set in this test, so each label must come from the built-in English
  // text.
  page.UseDefaults();
  const std::vector<std::string> expected = {"Case Number:", "Date:", "Location:", "Narrative:", "Description:"};
  // The five label fields have consecutive numbers, so subtracting 10007 gives the index 0 to 4 in
  // the expected list.
  for (UINT control = 10007; control <= 10011; ++control)
    EXPECT_EQ(HostedText(page, control), expected[control - 10007]) << control;
}

TEST_F(NeverAddedPagesTest, TheControlPrintPageExchangesTheSheetsPrintStdValues)
{
  profile::WriteString(profile::ApplicationProfile(), "PrintStd", "InclLogo", "0");
  profile::WriteString(profile::ApplicationProfile(), "PrintStd", "InclPageNbr", "0");
  auto& page = Host<CPrintOcxPage>(kPrintOcxPageId);
  // This box exists on the standard print page but not here.
  EXPECT_EQ(page.FindControl(5084), nullptr);
  EXPECT_FALSE(Checked(page, 5086));
  EXPECT_FALSE(Checked(page, 5088));
  // Nothing is stored for the properties, so the box starts checked, unlike the two stored as "0".
  EXPECT_TRUE(Checked(page, 5083));
  SetControlChecked(page, 5083, false);
  SetControlChecked(page, 5088, true);
  m_owner->SaveOptions();
  EXPECT_EQ(Stored("PrintStd", "InclProperties"), "0");
  EXPECT_EQ(Stored("PrintStd", "InclPageNbr"), "1");
  // The logo box was not touched and keeps its stored "0" through the save.
  EXPECT_EQ(Stored("PrintStd", "InclLogo"), "0");
}

TEST_F(NeverAddedPagesTest, TheStandardPrintPagesBoxesAreItsOwn)
{
  profile::WriteString(profile::ApplicationProfile(), "PrintStd", "InclLogo", "0");
  auto& page = Host<CPrintStandardPage>(kPrintStandardPageId);
  EXPECT_NE(page.FindControl(5084), nullptr);
  // Checked in spite of the stored "0": this page does not take its start values from the profile.
  EXPECT_TRUE(Checked(page, 5086));
  SetControlChecked(page, 5083, false);
  // Moves the boxes into the page's own values. The sheet's print values must stay as they were:
  // properties on, and the logo off as read from the profile.
  page.StoreControls();
  EXPECT_FALSE(page.Values().inclProperties);
  EXPECT_TRUE(m_owner->Fields().printOcx.inclProperties);
  EXPECT_FALSE(m_owner->Fields().printOcx.inclLogo);
}

// Replaces the file prompt and the image check of the program for the length of one test. Setting
// m_answer chooses the file that the next prompt returns, and m_requests keeps what the prompt was
// asked for.
class LogoBrowseTest : public NeverAddedPagesTest {
protected:
  LogoBrowseTest()
      : m_previousPrompter(SetFilePrompter([this](const FilePromptRequest& request, std::string& path) {
          m_requests.push_back(request);
          path = m_answer;
          // An empty answer stands for a cancelled prompt.
          return !path.empty();
        }))
  {
    ImageServices services;
    services.loadsAsImage = [](const std::string& file) {
      CISImageEx image;
      // LoadFile returns 0 on success, so the comparison turns its error code into yes or no.
      return image.LoadFile(file) == 0;
    };
    m_previousImages = InstallImageServices(services);
  }
  ~LogoBrowseTest() override
  {
    // Both replacements are process-wide, and the prompt refers to this object, so they must be
    // gone before its members are destroyed.
    SetFilePrompter(m_previousPrompter);
    InstallImageServices(m_previousImages);
  }
  // A 40 x 20 red picture.
  std::string WritePicture(const std::string& name)
  {
    wxImage picture(40, 20);
    picture.SetRGB(wxRect(0, 0, 40, 20), 200, 0, 0);
    const std::string path = (m_folder.Path() / name).string();
    EXPECT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_BMP));
    return path;
  }

  FilePrompter m_previousPrompter;
  ImageServices m_previousImages;
  std::vector<FilePromptRequest> m_requests;
  std::string m_answer;
  TempFolder m_folder;
};

TEST_F(LogoBrowseTest, APictureBecomesTheLogoAndChecksTheBox)
{
  // Starts with the box unchecked, so that the check mark seen later is the work of the browse
  // button.
  profile::WriteString(profile::ApplicationProfile(), "PrintStd", "InclLogo", "0");
  auto& page = Host<CPrintOcxPage>(kPrintOcxPageId);
  m_answer = WritePicture("logo.bmp");
  Click(kPrintOcxPageId, 5087, wxEVT_BUTTON);
  ASSERT_EQ(m_requests.size(), 1u);
  EXPECT_EQ(m_requests[0].title, "Browse for Logo Image");
  EXPECT_FALSE(m_requests[0].save);
  ASSERT_EQ(m_requests[0].filters.size(), 1u);
  EXPECT_EQ(m_requests[0].filters[0].second, "*.BMP;*.JPG;*.GIF;*.PCX;*.PNG;*.TGA;*.TIF");
  EXPECT_EQ(page.Logo().GetPath(), m_answer);
  EXPECT_TRUE(Checked(page, 5086));
  // The width matches the 40 pixels of the written picture, which shows that the file was really
  // loaded and not just its path kept.
  EXPECT_EQ(page.Logo().GetLogo().GetWidth(), 40);
  m_owner->SaveOptions();
  EXPECT_EQ(Stored("PrintStd", "Logo"), m_answer);
  EXPECT_EQ(Stored("PrintStd", "InclLogo"), "1");
}

TEST_F(LogoBrowseTest, AFileThatIsNoPictureShowsTheImagingErrorAndChangesNothing)
{
  auto& page = Host<CPrintOcxPage>(kPrintOcxPageId);
  // Unchecked by hand, because a successful browse would check it; it must still be off at the
  // end.
  SetControlChecked(page, 5086, false);
  m_answer = (m_folder.Path() / "notes.txt").string();
  // The temporary stream is closed at the end of the statement, so the text is on disk before
  // Browse reads the file.
  std::ofstream(m_answer) << "not a picture";
  page.Logo().Browse();
  ASSERT_EQ(m_effects.boxes.size(), 1u);
  // The wording comes from the imaging code, so the test asks only that there is some.
  EXPECT_FALSE(m_effects.boxes[0].empty());
  EXPECT_EQ(page.Logo().GetPath(), "");
  EXPECT_FALSE(Checked(page, 5086));
}

TEST_F(LogoBrowseTest, ALongPathIsShortenedInTheMiddle)
{
  auto& page = Host<CPrintOcxPage>(kPrintOcxPageId);
  // A folder name of 120 characters makes the path too long for the label.
  const std::string folder = (m_folder.Path() / std::string(120, 'd')).string();
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(WritePicture("logo.bmp"), folder + "/picture-end.bmp");
  page.Logo().SetPath(folder + "/picture-end.bmp");
  const std::string shown = HostedText(page, 5111);
  // Shorter than the folder alone, so something was left out; the next two checks show that the
  // start and the end survived.
  EXPECT_LT(shown.size(), folder.size());
  EXPECT_EQ(shown.substr(0, 5), folder.substr(0, 5));
  EXPECT_EQ(shown.substr(shown.size() - 7), "end.bmp");
  // Only the label is shortened. The stored path must stay complete, or the picture could not be
  // loaded again.
  EXPECT_EQ(page.Logo().GetPath(), folder + "/picture-end.bmp");
}

TEST(LogoPreviewTest, ThePictureIsReducedToFitAtTheLeftEdgeCentredAndDimmedWhenUnchecked)
{
  // The preview area is 200 x 60. The smaller ratio decides: 400 x 100 is halved to 200 x 50 and
  // sits (60 - 50) / 2 = 5 down, and 50 x 200 shrinks by 0.3 to 15 x 60. A 20 x 10 picture keeps
  // its size and starts at 25.
  const struct {
    const char* name;
    wxSize logo;
    bool dimmed;
    wxSize shown;
    wxPoint at;
    unsigned char red;
  } cases[] = {
      {"wide picture", {400, 100}, false, {200, 50}, {0, 5}, 0xFF},
      {"tall picture", {50, 200}, false, {15, 60}, {0, 0}, 0xFF},
      {"small picture is not enlarged", {20, 10}, false, {20, 10}, {0, 25}, 0xFF},
      {"dimmed white turns the mask's grey", {20, 10}, true, {20, 10}, {0, 25}, 0xC0},
  };
  for (const auto& c : cases) {
    wxImage logo(c.logo.x, c.logo.y);
    logo.SetRGB(wxRect(0, 0, c.logo.x, c.logo.y), 0xFF, 0xFF, 0xFF);
    wxPoint at;
    const wxImage shown = LogoPreviewImage(logo, wxSize(200, 60), c.dimmed, at);
    // Stops on an invalid image, since reading its size or a pixel would make no sense.
    ASSERT_TRUE(shown.IsOk()) << c.name;
    EXPECT_EQ(shown.GetSize(), c.shown) << c.name;
    EXPECT_EQ(at, c.at) << c.name;
    EXPECT_EQ(shown.GetRed(0, 0), c.red) << c.name;
  }
  wxPoint at;
  // Without a logo there is nothing to scale, and the result is an invalid image.
  EXPECT_FALSE(LogoPreviewImage(wxImage(), wxSize(200, 60), false, at).IsOk());
}

TEST_F(NeverAddedPagesTest, PreprintedFormsFieldsKeepTheirLimits)
{
  auto& page = Host<CPrintOnFormPage>(kPrintOnFormPageId);
  Type(kPrintOnFormPageId, 4085, "1");
  Type(kPrintOnFormPageId, 4086, "1");
  Type(kPrintOnFormPageId, 4089, "13 in");
  Type(kPrintOnFormPageId, 4090, "4");
  // 13 inches is above the 12 inch limit. The other three lengths are in range, so exactly one
  // message appears.
  EXPECT_FALSE(ValidateFourLengths(page, 4089, 4090));
  EXPECT_EQ(m_effects.boxes,
            std::vector<std::string>{"Please correct the Width setting using a value between 1.5\" and 12\""});
  // The first step up would reach 12.05 and is cut to 12; the second must stay there. Neither may
  // bring up a message.
  Type(kPrintOnFormPageId, 4089, "11.95");
  Arrow(kPrintOnFormPageId, 5091, true);
  Arrow(kPrintOnFormPageId, 5091, true);
  EXPECT_EQ(HostedText(page, 4089), "12\"");
  m_effects.boxes.clear();
  EXPECT_TRUE(ValidateFourLengths(page, 4089, 4090));
  EXPECT_TRUE(m_effects.boxes.empty());
}

TEST_F(NeverAddedPagesTest, PreprintedFormsPrintSetupKeepsThePrinterAsText)
{
  TempFolder jobs;
  auto backend = std::make_unique<FilePrinterBackend>(jobs.Path(), "Desk");
  backend->AddPrinter("Desk", PrinterPage{8.5, 11.0, 300});
  backend->AddPrinter("Form Printer", PrinterPage{8.5, 11.0, 300});
  // Installed before the page is hosted. The former backend is kept, as it has to be put back at
  // the end.
  std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(backend));
  auto& page = Host<CPrintOnFormPage>(kPrintOnFormPageId);
  std::vector<std::optional<PrinterSetup>> presets;

  PrinterSetup chosen;
  chosen.printer = "Form Printer";
  chosen.orientation = 2;
  // Marks the orientation as a value that was really chosen.
  chosen.fields = kSetupOrientation;
  // The settings are one text with fields split by bars: the printer first, then the orientation.
  // The dialog must open with the "Desk" read back from it.
  page.SetPrinterSettings("Desk|1|1|7||||");
  page.SetPrintSetupDialogs(std::make_unique<ScriptedPrintDialogs>(chosen, presets));
  Click(kPrintOnFormPageId, 4282, wxEVT_BUTTON);
  ASSERT_EQ(presets.size(), 1u);
  ASSERT_TRUE(presets[0].has_value());
  EXPECT_EQ(presets[0]->printer, "Desk");
  // Fifteen characters cover "Form Printer|2|"; the fields after the orientation are left
  // unchecked.
  EXPECT_EQ(page.GetPrinterSettings().substr(0, 15), "Form Printer|2|");

  // Cancelled: the text stays.
  page.SetPrintSetupDialogs(std::make_unique<ScriptedPrintDialogs>(std::nullopt, presets));
  page.OnPrintSetup();
  EXPECT_EQ(page.GetPrinterSettings().substr(0, 15), "Form Printer|2|");
  // Puts the former backend back for later tests. The one used here goes away while its job folder
  // still exists.
  SetPrinterBackend(std::move(previous));
}

}  // namespace
