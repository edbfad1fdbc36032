/*
 * Checks the real dialog's pixel layout, fill movement and right-to-left label. Each test gets its
 * own window, built by the fixture, and reads the controls through the dialog's accessors.
 */
#include "generators/ui/frmProgressBar.h"

#include "tests/support/TempFolder.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/panel.h>
#include <wx/stattext.h>

namespace {

// The window is held by a plain pointer because ClosePB makes it destroy itself.
class frmProgressBarTest : public ::testing::Test {
protected:
  frmProgressBarTest()
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
    log_.LogFilePath(folder_.Path().string() + "/");
    log_.LogFileName("run.log");
    bar_ = new frmProgressBar(nullptr, log_, "Slatework");
  }
  ~frmProgressBarTest() override
  {
    bar_->ClosePB();
    // Runs the deferred deletion now, while log_ and folder_ still exist: members go only after
    // this body.
    wxTheApp->ProcessIdle();
  }

  TempFolder folder_{"quenda-generators-ui"};
  generators::ErrorClass log_;
  frmProgressBar* bar_;
};

TEST_F(frmProgressBarTest, TheWindowIsLaidOutInTwipsAtFifteenAPixel)
{
  bar_->SetAutomationCaption("Creating presentation");
  bar_->SetCaption("Reading items");
  bar_->Show();
  wxTheApp->Yield(true);
  // Pixels rounds down, so 266 stands for any width from 3990 to 4004 twips.
  EXPECT_EQ(bar_->GetClientSize(), wxSize(266, 70));
  EXPECT_EQ(bar_->GetTitle(), "Creating presentation");
  EXPECT_EQ(bar_->Label()->GetLabel(), "Reading items");
  EXPECT_EQ(bar_->Label()->GetPosition(), wxPoint(16, 16));
  EXPECT_EQ(bar_->Box()->GetPosition(), wxPoint(16, 40));
  EXPECT_EQ(bar_->Box()->GetSize(), wxSize(233, 20));
  EXPECT_FALSE(bar_->Fill()->IsShown()) << "hidden until the first update";
}

TEST_F(frmProgressBarTest, TheFillMovesIntoTheBoxAsTheRunGoes)
{
  bar_->Show();
  std::int16_t minimum = 0, maximum = 10;
  bar_->UpdatePB(0, minimum, maximum, 0);
  EXPECT_TRUE(bar_->Fill()->IsShown());
  // The box is 233 pixels wide, so here the fill is shown but lies wholly left of it.
  EXPECT_EQ(bar_->Fill()->GetPosition().x, -233);
  bar_->UpdatePB(5, minimum, maximum, 0);
  // Half of 233 is 116.5, and rounding -116.5 down gives -117.
  EXPECT_EQ(bar_->Fill()->GetPosition().x, -117);
  bar_->UpdatePB(10, minimum, maximum, 0);
  EXPECT_EQ(bar_->Fill()->GetPosition().x, 0);
}

TEST_F(frmProgressBarTest, ARightToLeftLayoutRightAlignsTheLabelAcrossTheBar)
{
  bar_->SetRTLLayout("1");
  EXPECT_EQ(bar_->GetLayoutDirection(), wxLayout_RightToLeft);
  EXPECT_TRUE(bar_->Label()->HasFlag(wxALIGN_RIGHT));
  // As wide as the box, so right-aligned text ends at the bar's edge.
  EXPECT_EQ(bar_->Label()->GetSize().x, 233);
}

}  // namespace
