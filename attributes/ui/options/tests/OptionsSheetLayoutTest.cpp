// The options sheet as the user sees it, on the layouts of the language library: every page's buttons
// get at least the room they ask for and lie inside the page (each page pictured into the build's run
// folder as options-<template number>.png), and the page caption stands out from its band.

#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/OptionPageHarness.h"
#include "tests/support/RunPictures.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/ScreenPicture.h"
#include "wx/tests/WindowWaits.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/anybutton.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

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
  const wxImage image = bitmap.ConvertToImage();
  // The band's colour where no letter is: its left end, below the caption's line.
  const wxColour band(image.GetRed(1, size.y - 1), image.GetGreen(1, size.y - 1), image.GetBlue(1, size.y - 1));
  // The strongest contrast any point of the caption's first letters has with the band: the ratio of
  // their luminances, each lifted by 0.05, which readable text keeps at 4.5 or more.
  const auto luminance = [](const wxColour& colour) { return colour.GetLuminance(); };
  double best = 1;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x / 3; ++x) {
      const wxColour point(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
      const double lighter = std::max(luminance(point), luminance(band));
      const double darker = std::min(luminance(point), luminance(band));
      best = std::max(best, (lighter + 0.05) / (darker + 0.05));
    }
  EXPECT_GE(best, 4.5) << "the caption on a band of " << band.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
}

}  // namespace
