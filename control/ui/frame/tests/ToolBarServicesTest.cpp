// The tool bar's services: the tool tip of a command from its string, the images cut from a strip,
// and the layout an owner places the bar by.
#include "control/ui/frame/kToolBar.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/frame.h>
#include <wx/image.h>

namespace tool_bar_services_test {
namespace {

// The cases trace how a string is split at its line feeds. The part after the first one is the tip
// and a third part is ignored. With no line feed, or nothing after it, the whole string comes
// back, line feed included.
TEST(ToolBarServicesTest, TheToolTipIsTheTipPartOfTheCommandString)
{
  FakeStringTable strings;
  strings.Set(32771, "Increase the zoom level by a small amount.\nZoom &In");
  strings.Set(32772, "Center");
  strings.Set(32773, "Prompt only\n");
  strings.Set(32774, "Prompt\nTip\nMore");
  strings.Set(32775, "Prompt\n" + std::string(100, 'x'));
  // The limit of 79 counts characters, not bytes: 78 letters and the two-byte é make 79 characters
  // in 80 bytes, so the é stays whole and only the b is cut.
  strings.Set(32777, "Prompt\n" + std::string(78, 'a') + "\xC3\xA9" + "b");
  struct Case {
    const char* name;
    UINT command;
    std::string tip;
  };
  for (const Case& c :
       {Case{"prompt and tip", 32771, "Zoom &In"}, Case{"no line feed", 32772, "Center"},
        Case{"empty tip", 32773, "Prompt only\n"}, Case{"a third part", 32774, "Tip"},
        Case{"a long tip", 32775, std::string(79, 'x')}, Case{"command 0", 0, ""}, Case{"no string", 32790, ""},
        Case{"cut after whole characters", 32777, std::string(78, 'a') + "\xC3\xA9"}})
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kToolBar::Qry_TooltipText(c.command), c.tip);
  }
}

// Integer division rounds the half down: 31 - 24 = 7 gives 3.
TEST(ToolBarServicesTest, TheMarginIsHalfWhatTheBarIsTallerThanItsButton)
{
  EXPECT_EQ(kToolBar::MarginAround(31, 24), 3) << "7 pixels taller";
  EXPECT_EQ(kToolBar::MarginAround(24, 24), 0);
  EXPECT_EQ(kToolBar::MarginAround(20, 24), 0) << "never below 0";
}

TEST(ToolBarServicesTest, TheLayoutGivesTheBarsSizeAndItsButtons)
{
  std::string error;
  ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bar");
  auto* bar = new kToolBar;
  ASSERT_TRUE(bar->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT));
  bar->SetToolBitmapSize(wxSize(16, 15));
  wxImageList images(16, 15);
  images.Add(wxBitmap(16, 15));
  bar->SetImageLists(images, images);
  // Eleven tools are the fewest that give the layout an eleventh button, at position 10. They all
  // use image 0, the only one in the list.
  for (int tool = 0; tool < 11; ++tool)
    ASSERT_TRUE(bar->AddImageTool(33000 + tool, 0, "tip"));
  bar->Realize();
  const kToolBar::Layout layout = bar->Qry_Layout();
  EXPECT_EQ(layout.size, bar->GetBestSize());
  EXPECT_EQ(layout.firstButton.GetSize(), bar->GetToolSize());
  // Ten button widths between the two left edges means the buttons stand side by side with no gap.
  EXPECT_EQ(layout.eleventhButton.GetLeft() - layout.firstButton.GetLeft(), 10 * bar->GetToolSize().GetWidth());
  EXPECT_EQ(layout.margin, kToolBar::MarginAround(layout.size.GetHeight(), layout.eleventhButton.GetHeight()));
  // A bar of fewer than eleven buttons has no eleventh rectangle: the margin is half the bar.
  bar->DeleteToolByPos(10);
  EXPECT_EQ(bar->Qry_Layout().eleventhButton, wxRect());
  // This is what MarginAround gives for a button height of 0, the height of an empty rectangle.
  EXPECT_EQ(bar->Qry_Layout().margin, bar->Qry_Layout().size.GetHeight() / 2);
  // Destroy only queues a frame for deletion, so the pending events are dispatched before the test
  // ends. The bar is the frame's child and goes with it.
  frame->Destroy();
  DispatchPendingEvents();
}

TEST(ToolBarServicesTest, AStripIsCutIntoItsWholeImages)
{
  std::string error;
  ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bar");
  auto* bar = new kToolBar;
  ASSERT_TRUE(bar->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT));
  // Three whole 16-pixel images, each its own grey, and half a fourth.
  wxImage strip(56, 16);
  for (int x = 0; x < strip.GetWidth(); ++x) {
    // Columns 0 to 15 get 40, 16 to 31 get 80, 32 to 47 get 120, and the half image from 48 on
    // gets 160, a grey that must not turn up in any image.
    const auto grey = static_cast<unsigned char>(40 * (x / 16 + 1));
    for (int y = 0; y < strip.GetHeight(); ++y)
      strip.SetRGB(x, y, grey, grey, grey);
  }
  bar->SetImageStrip(wxBitmap(strip), 16);
  EXPECT_EQ(bar->GetToolBitmapSize(), wxSize(16, 16));
  ASSERT_EQ(bar->Qry_NormalImages().GetImageCount(), 3) << "the half image is left out";
  ASSERT_EQ(bar->Qry_HotImages().GetImageCount(), 3);
  for (int image = 0; image < 3; ++image) {
    SCOPED_TRACE(image);
    const wxImage normal = bar->Qry_NormalImages().GetBitmap(image).ConvertToImage();
    // Column 15 is the last of each image, so a cut one pixel too far right would read the next
    // grey, such as 80 instead of 40.
    EXPECT_EQ(normal.GetRed(15, 8), 40 * (image + 1)) << "the image's own right edge";
    // Column 0 catches the opposite slip, a cut that starts too early.
    EXPECT_EQ(bar->Qry_HotImages().GetBitmap(image).ConvertToImage().GetRed(0, 0), 40 * (image + 1));
  }
  // The list held three images before this call, so a count of 0 shows that a new strip replaces
  // the old images even when it is empty.
  bar->SetImageStrip(wxBitmap(), 16);
  EXPECT_EQ(bar->Qry_NormalImages().GetImageCount(), 0) << "a strip not loaded gives no images";
  // Image 0 no longer exists, so the tool is refused.
  EXPECT_FALSE(bar->AddImageTool(33000, 0, "tip"));
  frame->Destroy();
  DispatchPendingEvents();
}

}  // namespace
}  // namespace tool_bar_services_test
