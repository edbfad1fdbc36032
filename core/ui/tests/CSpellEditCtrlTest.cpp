#include "core/ui/CSpellEditCtrl.h"

#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/frame.h>

namespace {

class CSpellEditCtrlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  }
  void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "test", wxDefaultPosition, wxSize(400, 300)); }
  void TearDown() override
  {
    m_frame->Destroy();
    DispatchPendingEvents();
  }

  wxFrame* m_frame = nullptr;
};

TEST_F(CSpellEditCtrlTest, KeepsItsSwitchesAndAnswersForItsSelection)
{
  auto* edit = new CSpellEditCtrl;
  ASSERT_TRUE(edit->Create(0, RECT{10, 10, 210, 40}, m_frame, 4672));
  EXPECT_EQ(edit->GetId(), 4672);
  EXPECT_EQ(edit->GetSize(), wxSize(200, 30));
  EXPECT_EQ(edit->GetValue(), "");
  EXPECT_TRUE(edit->IsSpellCheckEnabled()) << "checking is on at creation";
  edit->EnableSpellCheck(false);
  EXPECT_FALSE(edit->IsSpellCheckEnabled());
  edit->SuspendMarks();
  EXPECT_TRUE(edit->AreMarksSuspended());
  edit->ResumeMarks();
  EXPECT_FALSE(edit->AreMarksSuspended());
  edit->SetInSpellDialog(true);
  EXPECT_TRUE(edit->IsInSpellDialog());
  EXPECT_EQ(edit->GetSuggestion(1), "") << "no suggestions without a marked word";
  EXPECT_EQ(edit->GetSuggestion(0), "");

  edit->ChangeValue("scene note");
  EXPECT_FALSE(edit->HasSelection());
  edit->SelectAllText();
  EXPECT_TRUE(edit->HasSelection());
}
}  // namespace
