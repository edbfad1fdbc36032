// The progress form in its window: it mirrors the form's calls, and closing it destroys the window
// once, whether closed by the run or left to the form's end.

#include "generators/ui/ProgressWindowForm.h"

#include "generators/ui/frmProgressBar.h"
#include "tests/support/TempFolder.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stattext.h>

namespace {

class ProgressWindowFormTest : public ::testing::Test {
protected:
  ProgressWindowFormTest()
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
    log_.LogFilePath(folder_.Path().string() + "/");
    log_.LogFileName("run.log");
  }

  TempFolder folder_{"quenda-generators-ui"};
  generators::ErrorClass log_;
};

TEST_F(ProgressWindowFormTest, TheWindowShowsWhatTheRunSets)
{
  ProgressWindowForm form(log_, "Slatework");
  form.SetAutomationCaption("Creating presentation");
  form.SetCaption("Loading Form Item Information...");
  form.Show();
  std::int16_t minimum = 0;
  std::int16_t maximum = 4;
  form.UpdatePB(2, minimum, maximum, 0);
  ASSERT_NE(form.Window(), nullptr);
  EXPECT_TRUE(form.Window()->IsShown());
  EXPECT_EQ(form.Window()->GetTitle(), "Creating presentation");
  EXPECT_EQ(form.Window()->Label()->GetLabel(), "Loading Form Item Information...");
  EXPECT_TRUE(form.Window()->Model().FillVisible());
  form.ClosePB();
  EXPECT_EQ(form.Window(), nullptr);
  // Calls after closing have no window to reach.
  form.SetCaption("late");
  form.ClosePB();
  wxTheApp->ProcessIdle();
}

TEST_F(ProgressWindowFormTest, AFormLeftOpenClosesItsWindowAtItsEnd)
{
  wxWindow* window = nullptr;
  {
    ProgressWindowForm form(log_, "Slatework");
    window = form.Window();
    form.Show();
    EXPECT_TRUE(wxTopLevelWindows.Find(window) != nullptr);
  }
  wxTheApp->ProcessIdle();
  EXPECT_TRUE(wxTopLevelWindows.Find(window) == nullptr);
}

}  // namespace
