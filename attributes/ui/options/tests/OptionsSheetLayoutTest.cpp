// The options sheet as the user sees it, on the layouts of the language library: every page's buttons
// get at least the room they ask for and lie inside the page (each page pictured into the build's run
// folder as options-<template number>.png), the page caption stands out from its band, the
// desktop's and those other themes give, and the folder and template pages' browse buttons open the
// program's own folder chooser.

#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/OptionPageHarness.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/FolderPicker.h"
#include "tests/support/RunPictures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/dialogs/CDlgBrowseForFolder.h"
#include "ui/dialogs/GeneralDialogsInstall.h"
#include "wx/ScreenPicture.h"
#include "wx/tests/WindowWaits.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/anybutton.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

[[maybe_unused]] const ::testing::Environment* const g_layoutEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

class OptionsSheetLayoutTest : public OptionPageHarness {};

// Reaches the sheet's header painting, which the sheet's page frames call, for a bitmap of the test's.
struct HeaderPainting : CKVProperty {
  using CKVProperty::OnDrawPageHeader;
};

// The shown buttons at or below the window.
void ShownButtons(wxWindow& window, std::vector<wxAnyButton*>& buttons)
{
  for (wxWindow* child : window.GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel())
      continue;
    if (auto* button = dynamic_cast<wxAnyButton*>(child))
      buttons.push_back(button);
    ShownButtons(*child, buttons);
  }
}

std::string NameOf(const wxWindow& window)
{
  return window.GetName().utf8_string() + " (id " + std::to_string(window.GetId()) + ")";
}

TEST_F(OptionsSheetLayoutTest, EveryButtonOfEveryPageHasItsSizeAndLiesInsideThePage)
{
  CKVProperty& sheet = Open(kFoldersPageId);
  int checked = 0;
  for (int index = 0; index < sheet.GetPageCount(); ++index) {
    auto* page = static_cast<COptionPage*>(sheet.GetPage(index));
    const UINT templateId = page->GetTemplateId();
    ASSERT_TRUE(Activate(templateId)) << templateId;
    DispatchPendingEvents();
    wxWindow* window = page->GetWindow();
    ASSERT_NE(window, nullptr) << templateId;
    const wxRect inside(window->GetScreenPosition(), window->GetClientSize());
    std::vector<wxAnyButton*> buttons;
    ShownButtons(*window, buttons);
    // The picture once the page has painted.
    EXPECT_TRUE(DispatchUntilPainted(sheet));
    EXPECT_TRUE(SaveScreenPicture(sheet, RunPicture("options-" + std::to_string(templateId))));
    for (wxAnyButton* button : buttons) {
      const wxSize size = button->GetSize();
      const wxSize best = button->GetBestSize();
      EXPECT_GE(size.x, best.x) << "page " << templateId << ", " << NameOf(*button);
      EXPECT_GE(size.y, best.y) << "page " << templateId << ", " << NameOf(*button);
      EXPECT_TRUE(inside.Contains(wxRect(button->GetScreenPosition(), size)))
          << "page " << templateId << ", " << NameOf(*button) << " at " << button->GetPosition().x << ","
          << button->GetPosition().y << " size " << size.x << "x" << size.y << " in " << inside.width << "x"
          << inside.height;
      ++checked;
    }
  }
  // The folder and template pages alone hold eight browse buttons.
  EXPECT_GE(checked, 8);
}

// The strongest contrast any point of the left third of the picture has with the colour at its
// bottom left, where no letter is: the ratio of their luminances, each lifted by 0.05, which readable
// text keeps at 4.5 or more.
double CaptionContrast(const wxBitmap& bitmap)
{
  const wxImage image = bitmap.ConvertToImage();
  const int bottom = image.GetHeight() - 1;
  const wxColour band(image.GetRed(1, bottom), image.GetGreen(1, bottom), image.GetBlue(1, bottom));
  double best = 1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth() / 3; ++x) {
      const wxColour point(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
      const double lighter = std::max(point.GetLuminance(), band.GetLuminance());
      const double darker = std::min(point.GetLuminance(), band.GetLuminance());
      best = std::max(best, (lighter + 0.05) / (darker + 0.05));
    }
  return best;
}

TEST_F(OptionsSheetLayoutTest, ThePageCaptionContrastsWithItsBand)
{
  CKVProperty& sheet = Open(kFoldersPageId);
  const int page = sheet.GetPageIndex(sheet.GetOptionPage(kFoldersPageId));
  const wxSize size(300, 24);
  wxBitmap bitmap(size);
  {
    wxMemoryDC dc(bitmap);
    (sheet.*&HeaderPainting::OnDrawPageHeader)(dc, page, wxRect(size));
  }
  EXPECT_GE(CaptionContrast(bitmap), 4.5)
      << "on " << wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION).GetAsString(wxC2S_HTML_SYNTAX);
}

TEST(PageCaptionBand, TheCaptionReadsOnTheBandOfEveryTheme)
{
  // The inactive caption colours desktops' themes give, the band's right end the grey around it.
  struct Case {
    const char* name;
    wxColour band;
  };
  for (const Case& theme :
       {Case{"light grey, as GTK's", wxColour(0xD6, 0xD6, 0xD6)}, Case{"light blue", wxColour(0xBF, 0xCD, 0xDB)},
        Case{"middle grey", wxColour(0x80, 0x80, 0x80)}, Case{"dark grey", wxColour(0x5A, 0x5A, 0x5A)},
        Case{"classic dark blue", wxColour(0x0A, 0x24, 0x6A)}})
  {
    const wxSize size(300, 24);
    wxBitmap bitmap(size);
    {
      wxMemoryDC dc(bitmap);
      DrawPageCaptionBand(dc, wxRect(size), "File Locations", theme.band, wxColour(0xEF, 0xEF, 0xEF));
    }
    EXPECT_GE(CaptionContrast(bitmap), 4.5) << theme.name;
  }
}

TEST_F(OptionsSheetLayoutTest, TheFolderAndTemplatePagesBrowseWithTheProgramsOwnFolderChooser)
{
  const FolderPicker before = GetFolderPicker();
  InstallFolderChooser();
  TempFolder scratch("quenda-option-folders");
  const std::filesystem::path folder = scratch.Path() / "photos";
  std::filesystem::create_directories(folder);
  struct Case {
    const char* name;
    UINT page;
    UINT button;
    UINT field;
    UINT prompt;
  };
  for (const Case& c : {Case{"casebook folder", kFoldersPageId, 4008, 5045, 5024},
                        Case{"first template folder", kTemplatesPageId, 4008, 4657, 5025}})
  {
    SCOPED_TRACE(c.name);
    Open(c.page);
    Type(c.page, c.field, folder.string());
    // As a user does once the chooser shows: reads its prompt and takes the folder selected in its
    // tree, the field's, with OK.
    std::string prompt;
    bool chooser = false;
    wxTimer user;
    user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<CDlgBrowseForFolder*>(window);
        if (dialog == nullptr || !dialog->IsShown())
          continue;
        chooser = true;
        if (auto* text = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CDlgBrowseForFolder::kPromptId)))
          prompt = text->GetValue().utf8_string();
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(ok);
        if (ok != nullptr && ok->IsEnabled())
          ok->ProcessWindowEvent(press);
        else
          dialog->EndModal(wxID_CANCEL);
      }
    });
    user.Start(50);
    Click(c.page, c.button, wxEVT_BUTTON);
    user.Stop();
    EXPECT_TRUE(chooser) << "the program's own folder chooser did not show";
    EXPECT_EQ(prompt, LoadResString(c.prompt));
    EXPECT_EQ(Text(c.page, c.field), folder.string());
    Close();
  }
  SetFolderPicker(before);
}

}  // namespace
