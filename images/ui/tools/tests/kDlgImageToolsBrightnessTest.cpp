/*
 * Drives the brightness and contrast dialog over a fake drawing page, with a hand-made scroll
 * event in place of the mouse. The fixture supplies the page, a drawing context and a parent
 * frame. The test creates the dialog under that frame, finds one row's controls by id, sends the
 * release, then reads back both the controls and the attributes the page recorded.
 */
#include "images/ui/tools/kDlgImageToolsBrightness.h"

#include "control/tests/WindowDrawingFake.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "tests/support/WxResourceEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

namespace image_tools_brightness_dialog_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

using control_test::WindowDrawingFake;

class BrightnessDialog : public ::testing::Test {
protected:
  BrightnessDialog()
  {
    m_page.firstShapePath = {4, 17};
    m_frame = new wxFrame(nullptr, wxID_ANY, "tools");
  }
  ~BrightnessDialog() override { m_frame->Destroy(); }

  WindowDrawingFake m_page;
  kDrawWndContext m_context;
  wxFrame* m_frame = nullptr;
};

TEST_F(BrightnessDialog, LoadsItsRowsAndShowsASnappedRelease)
{
  auto* dialog = new kDlgImageToolsBrightness(m_page, m_context);
  ASSERT_TRUE(dialog->Create(m_frame));
  dialog->Layout();
  // The ids of a row's controls count up from the first row's, so + 1 picks the second row,
  // contrast, in all three lookups.
  auto* slider = dynamic_cast<wxSlider*>(dialog->FindWindow(kDlgImageToolsBrightness::kFirstSlider + 1));
  auto* text = dynamic_cast<wxStaticText*>(dialog->FindWindow(kDlgImageToolsBrightness::kFirstValueText + 1));
  auto* spin = dynamic_cast<wxSpinButton*>(dialog->FindWindow(kDlgImageToolsBrightness::kFirstSpin + 1));
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(slider->GetMin(), -100);
  EXPECT_EQ(slider->GetMax(), 100);
  EXPECT_EQ(text->GetLabel(), "0");

  // The contrast slider released at 37 snaps to 35 and ends its step.
  wxScrollEvent release(wxEVT_SCROLL_THUMBRELEASE, slider->GetId(), 37);
  release.SetEventObject(slider);
  dialog->GetEventHandler()->ProcessEvent(release);
  EXPECT_EQ(slider->GetValue(), 35);
  EXPECT_EQ(text->GetLabel(), "35");
  // One release makes exactly one attribute change, and it carries the snapped 35, not the 37 of
  // the event.
  ASSERT_EQ(m_page.attribs.size(), 1U);
  EXPECT_EQ(m_page.attribs[0].keyword, "IE_CONT");
  EXPECT_EQ(m_page.attribs[0].value, 35);
  EXPECT_EQ(m_page.attribs[0].mode, 2);
  dialog->Destroy();
}

}  // namespace image_tools_brightness_dialog_test
