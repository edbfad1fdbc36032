/*
 * Plays scripted user steps into the modal point dialog and checks what comes back through
 * EditPointInDialog and through SPoint's own edit. A UserScript must exist before the call that
 * opens the dialog, because that call returns only once a step has closed it. Type and Press build
 * such steps, and StepsPlayed shows that the script ran to its end.
 */
#include "geometry/ui/kEditPointDlg.h"

#include "geometry/PointEditor.h"
#include "geometry/SPoint.h"
#include "geometry/ui/PointDialog.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/tests/ModalDialogScript.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/textctrl.h>

namespace {

// Registered during static initialisation, so the environment is set up before the first test;
// GoogleTest takes ownership of the object.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

using UserScript = ModalDialogScript<kEditPointDlg>;
using Step = UserScript::Step;

// Only for ids that belong to a text control of the dialog, since the cast's result is
// dereferenced at once.
wxTextCtrl& Field(kEditPointDlg& dialog, int id)
{
  return *dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
}

Step Type(std::string x, std::string y)
{
  return [x, y](kEditPointDlg& dialog) {
    Field(dialog, 4857).SetValue(x);
    Field(dialog, 4858).SetValue(y);
  };
}

Step Press(int button)
{
  // The click is handed straight to the button's handler and, being a command event, travels on up
  // to the dialog as a real click would.
  return [button](kEditPointDlg& dialog) {
    wxCommandEvent click(wxEVT_BUTTON, button);
    click.SetEventObject(dialog.FindWindow(button));
    dialog.FindWindow(button)->GetEventHandler()->ProcessEvent(click);
  };
}

TEST(kEditPointDlg, BuildsLayout1141WithBothFields)
{
  kEditPointDlg dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(dialog.GetTitle(), "Point Position");
  EXPECT_NE(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(4857)), nullptr);
  EXPECT_NE(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(4858)), nullptr);
  EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK)), nullptr);
  EXPECT_NE(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL)), nullptr);
}

TEST(kEditPointDlg, OkTakesBothIntegersBack)
{
  std::string shownX, shownY;
  // The first step reads the fields before Type overwrites them, which proves that 5 and -6 were
  // passed in. The typed texts carry a leading and a trailing blank, which the exchange must
  // tolerate.
  UserScript user({[&](kEditPointDlg& dialog) {
                     shownX = Field(dialog, 4857).GetValue().ToStdString();
                     shownY = Field(dialog, 4858).GetValue().ToStdString();
                   },
                   Type(" 120", "-40 "), Press(wxID_OK)});
  std::int32_t x = 5, y = -6;
  EXPECT_TRUE(EditPointInDialog(x, y));
  EXPECT_EQ(shownX, "5");
  EXPECT_EQ(shownY, "-6");
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, -40);
  EXPECT_EQ(user.StepsPlayed(), 3u);
}

TEST(kEditPointDlg, CancelAfterEditingBothFieldsLeavesThePoint)
{
  UserScript user({Type("1", "2"), Press(wxID_CANCEL)});
  std::int32_t x = 5, y = 6;
  EXPECT_FALSE(EditPointInDialog(x, y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(user.StepsPlayed(), 2u);
}

TEST(kEditPointDlg, TextThatIsNoWholeNumberIsRefusedWithTheDialogLeftOpen)
{
  // The last text is digits only but exceeds 2147483647, the largest 32-bit integer. As OK is
  // refused, a final Cancel is needed to end the modal loop.
  for (const std::string typed : {"1.5", "abc", "", "3000000000"}) {
    SCOPED_TRACE(typed);
    MessageBoxRecorder messages;
    bool openAfterOk = false;
    UserScript user({Type(typed, "7"), Press(wxID_OK), [&](kEditPointDlg& dialog) { openAfterOk = dialog.IsModal(); },
                     Press(wxID_CANCEL)});
    std::int32_t x = 5, y = 6;
    EXPECT_FALSE(EditPointInDialog(x, y));
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Please enter an integer."});
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
  }
}

TEST(kEditPointDlg, ThePointsOwnEditReachesTheInstalledDialog)
{
  // The editor is shared by the whole process, so the one found here is put back at the end for
  // other tests.
  const PointEditor previous = GetPointEditor();
  InstallPointDialog();
  UserScript user({Type("300", "400"), Press(wxID_OK)});
  SPoint point(1, 2);
  EXPECT_TRUE(point.EditDialog());
  EXPECT_EQ(point, SPoint(300, 400));
  SetPointEditor(previous);
}

}  // namespace
