// The simple text dialog: the shape's text shown with the caret at the start, the text stored without
// its trailing white space on OK and nothing on Cancel, and the dialog opened through the drawing's
// dialog entry that start-up fills.
#include "core/ui/CSpellEditCtrl.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksText.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/dialogs/GeneralDialogsInstall.h"
#include "ui/dialogs/ShapeTextEntry.h"
#include "ui/dialogs/kEditShapeTextDlg.h"
#include "wx/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace edit_shape_text_dlg_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

// Blanks at the front and line breaks inside the text stay; just the end is cut. An empty text
// counts as blank too.
TEST(ShapeTextEntryTest, TheSimpleDialogTrimsTheEndAndBlankTextsBecomeEmpty)
{
  struct Case {
    const char* typed;
    const char* stored;
    bool blank;
  };
  for (const Case& c : {Case{"abc   ", "abc", false}, Case{"  \r\n\t ", "", true}, Case{"", "", true},
                        Case{"  two\nlines\r\n", "  two\nlines", false}, Case{"abc", "abc", false}})
  {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(TrimmedShapeText(c.typed), c.stored);
    EXPECT_EQ(IsBlankShapeText(c.typed), c.blank);
  }
}

class EditShapeTextDlgTest : public ::testing::Test {
protected:
  // Needs a text component on the box, which a new box lacks until a dialog or the test makes one.
  std::string TextOf() const { return box.Qry_Style().Qry_Text()->Qry_String(); }

  kDrawing drawing{"Scene", kDgmScale()};
  kCfWrap box{SRect(0, 100, 100, 0)};
};

TEST_F(EditShapeTextDlgTest, OkStoresTheTrimmedTextAndCancelNothing)
{
  ASSERT_EQ(box.Qry_Style().Qry_Text(), nullptr);
  struct Case {
    const char* typed;
    bool ok;
    std::string stored;
  };
  for (const Case& c : {Case{"abc   ", true, "abc"}, Case{"  \r\n\t ", true, ""}, Case{"not kept", false, ""}}) {
    SCOPED_TRACE(c.typed);
    // Made with new because a wx window is deleted through Destroy, not by leaving a scope.
    auto* dialog = new kEditShapeTextDlg(drawing, box, {});
    ASSERT_TRUE(dialog->Create(nullptr));
    ASSERT_NE(box.Qry_Style().Qry_Text(), nullptr) << "a text component made at the start";
    // The box is shared by the cases, so its text is emptied to keep one case's result from
    // passing for the next one's.
    box.Qry_Style().Qry_Text()->SetText("");
    dialog->Edit().ChangeValue(c.typed);
    // The last case presses nothing: its dialog is destroyed with the typed text still in the
    // edit, and the component must stay empty.
    if (c.ok)
      Press(*dialog, wxID_OK);
    EXPECT_EQ(TextOf(), c.stored);
    dialog->Destroy();
    DispatchPendingEvents();
  }
}

TEST_F(EditShapeTextDlgTest, TheDialogShowsTheTextWithTheCaretAtTheStart)
{
  // The text has 17 characters, so a caret left at its end would not read as 0.
  box.Qry_Style().Exec_EnsureText(LOGFONT{}, 1, 1)->SetText("first line\nsecond");
  auto* dialog = new kEditShapeTextDlg(drawing, box, {});
  ASSERT_TRUE(dialog->Create(nullptr));
  EXPECT_EQ(dialog->Edit().GetValue().utf8_string(), "first line\nsecond");
  EXPECT_EQ(dialog->Edit().GetInsertionPoint(), 0);
  EXPECT_EQ(dialog->GetTitle(), "Edit Text");
  dialog->Destroy();
  DispatchPendingEvents();
}

TEST_F(EditShapeTextDlgTest, TheDrawingsEntryOpensTheDialogOnceInstalled)
{
  // The table of dialog entries is shared by the whole program, so the test keeps the old one and
  // puts it back at the end.
  const DrawingDialogs previous = GetDrawingDialogs();
  InstallGeneralDialogs();
  ASSERT_TRUE(GetDrawingDialogs().editShapeText);
  box.Qry_Style().Exec_EnsureText(LOGFONT{}, 1, 1)->SetText("old");
  // The steps are set up before the entry is called because they act on a dialog the test holds no
  // pointer to, while that call is still running.
  ModalScript<kEditShapeTextDlg> script({
      [](kEditShapeTextDlg& dialog) { dialog.Edit().ChangeValue("new text  "); },
      [](kEditShapeTextDlg& dialog) { Press(dialog, wxID_OK); },
  });
  EXPECT_TRUE(GetDrawingDialogs().editShapeText(drawing, box, {}));
  // The two blanks at the end are gone, so the entry led to the trimming dialog.
  EXPECT_EQ(TextOf(), "new text");
  SetDrawingDialogs(previous);
}

}  // namespace
}  // namespace edit_shape_text_dlg_test
