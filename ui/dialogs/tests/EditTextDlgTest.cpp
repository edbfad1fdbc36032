// The formatting text dialog over a drawing in inches with one 2 x 0.5 inch box: its lists and tool
// bar set from the box's text and writing into it, the edit laid over the box and growing with its
// lines, the edit commands, OK storing the whole text, and the drawing's entry that start-up fills.
#include "control/ui/frame/kToolBar.h"
#include "control/ui/transfer/WxClipboard.h"
#include "control/ui/windows/WxDrawingWindow.h"
#include "control/ui/windows/kDrawingWnd.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/display/DisplayQueries.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksText.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/controls/kColorPicker.h"
#include "ui/dialogs/GeneralDialogsInstall.h"
#include "ui/dialogs/TextFormatRules.h"
#include "ui/dialogs/kEditCtrl.h"
#include "ui/dialogs/kEditTextDlg.h"
#include "wx/tests/ModalScript.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/choice.h>
#include <wx/combobox.h>

namespace edit_text_dlg_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

// At 96 pixels an inch, as the picture paints.
constexpr int kBoxWidthPixels = 192;
constexpr int kBoxHeightPixels = 48;

class EditTextDlgTest : public ::testing::Test {
protected:
  EditTextDlgTest()
  {
    layer = drawing.Exec_AddLayer("Layer1");
    // The box is 2000 by 500 units at 1000 units an inch, which at 96 pixels an inch gives 192 by
    // 48 pixels. The top is the larger y.
    boxId = layer->Exec_AddShape(std::make_unique<kCfWrap>(SRect(1000, 1250, 3000, 750)), false);
    SetFont(-240);
  }
  // The dialog refers to the drawing and the box. Members are destroyed after this body, so
  // dispatching here lets the queued deletion run while both still exist.
  ~EditTextDlgTest() override
  {
    // Tests that destroy their dialog themselves set the pointer to null, or it would be destroyed
    // twice.
    if (dialog != nullptr)
      dialog->Destroy();
    DispatchPendingEvents();
  }

  std::vector<DWORD> BoxPath() const { return {layer->Qry_Id(), boxId}; }
  // Looks the box up anew on each call through the IDs of layer and shape; the 2 matches the
  // length of that path. The temporary path lives until the full expression ends, so its data
  // stays valid for the search.
  kShape& Box() { return *drawing.Qry_FindByIdDeep(BoxPath().data(), 0, 2); }
  // Makes the text component when the box has none and gives the existing one afterwards, so a
  // test can set text or font before the dialog opens.
  ksText& Text() { return *Box().Qry_Style().Exec_EnsureText(LOGFONT{}, 1, 1); }
  LOGFONT Font() { return Text().Qry_LogFont(); }
  // Starts from the current font, so the face and the other fields stay. The weight does not:
  // leaving it out sets it back to 400.
  void SetFont(LONG height, LONG weight = 400)
  {
    LOGFONT font = Font();
    font.lfHeight = height;
    font.lfWeight = weight;
    Text().SetFont(font);
  }

  // Replaces the stored pointer, so a dialog opened earlier in the same test must be destroyed
  // first. The check is an EXPECT because GoogleTest's ASSERT macros need a function returning
  // void.
  kEditTextDlg& Open()
  {
    dialog = new kEditTextDlg(drawing, Box(), BoxPath(), 1.0);
    EXPECT_TRUE(dialog->Create(nullptr));
    return *dialog;
  }
  // The event does not press the button itself, so a tool state read afterwards is the one the
  // dialog's own handling has set.
  void Tool(UINT command)
  {
    wxCommandEvent click(wxEVT_TOOL, static_cast<int>(command));
    click.SetEventObject(dialog->ToolBar());
    dialog->ToolBar()->ProcessWindowEvent(click);
  }
  // Keeps the order of the list, so the index of the selection also fits this vector.
  std::vector<std::string> Sizes() const
  {
    std::vector<std::string> sizes;
    for (const wxString& size : dialog->PointSizes()->GetStrings())
      sizes.push_back(size.utf8_string());
    return sizes;
  }
  // Asks the way wx does when it refreshes menus and tool bars: the handlers leave their answer in
  // the event, and nothing is carried out.
  bool Enabled(UINT command)
  {
    wxUpdateUIEvent update(static_cast<int>(command));
    dialog->ProcessWindowEvent(update);
    return update.GetEnabled();
  }
  void Command(UINT command)
  {
    wxCommandEvent menu(wxEVT_MENU, static_cast<int>(command));
    dialog->ProcessWindowEvent(menu);
  }

  kDrawing drawing{"Drawing1", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1000)};
  kLayer* layer = nullptr;
  DWORD boxId = 0;
  kEditTextDlg* dialog = nullptr;
};

TEST_F(EditTextDlgTest, TheSizeListSelectsTheShapesSizeAndInsertsAMissingOne)
{
  struct Case {
    const char* name;
    LONG height;
    const char* selected;
    const char* before;
    const char* after;
  };
  // A negative height counts twentieths of a point: -260 is 13 points, -250 is 12.5 and -140 is 7.
  // The last case finds 14 right after 12, so sizes inserted for earlier dialogs do not linger in
  // the list.
  const Case cases[] = {
      {"13 points between 12 and 14", -260, "13", "12", "14"},
      {"12.5 points between 12 and 14", -250, "12.5", "12", "14"},
      {"7 points between 6 and 8, not 72", -140, "7", "6", "8"},
      {"a listed size", -240, "12", "11", "14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFont(c.height);
    Open();
    const std::vector<std::string> sizes = Sizes();
    const int selected = dialog->PointSizes()->GetSelection();
    // Both neighbours are read below, so the selection may be neither the first nor the last
    // entry.
    ASSERT_GT(selected, 0);
    ASSERT_LT(selected + 1, static_cast<int>(sizes.size()));
    EXPECT_EQ(sizes[selected], c.selected);
    EXPECT_EQ(sizes[selected - 1], c.before);
    EXPECT_EQ(sizes[selected + 1], c.after);
    dialog->Destroy();
    dialog = nullptr;
  }
}

TEST_F(EditTextDlgTest, BoldItalicAndUnderlineChangeTheFontAndTheirButtons)
{
  // A weight of 600 does not count as bold here: the button starts off, and the first press sets
  // 700. The second press gives 400, not the 600 from before.
  SetFont(-240, 600);
  Open();
  EXPECT_FALSE(dialog->ToolBar()->GetToolState(Commands::kTextBold));
  Tool(Commands::kTextBold);
  EXPECT_EQ(Font().lfWeight, 700);
  EXPECT_TRUE(dialog->ToolBar()->GetToolState(Commands::kTextBold));
  Tool(Commands::kTextBold);
  EXPECT_EQ(Font().lfWeight, 400);
  EXPECT_FALSE(dialog->ToolBar()->GetToolState(Commands::kTextBold));
  Tool(Commands::kTextItalic);
  Tool(Commands::kTextUnderline);
  EXPECT_NE(Font().lfItalic, 0);
  EXPECT_NE(Font().lfUnderline, 0);
  EXPECT_TRUE(dialog->ToolBar()->GetToolState(Commands::kTextItalic));
  EXPECT_TRUE(dialog->ToolBar()->GetToolState(Commands::kTextUnderline));
  Tool(Commands::kTextItalic);
  EXPECT_EQ(Font().lfItalic, 0);
}

TEST_F(EditTextDlgTest, AChosenSizeAndFaceGoToTheFont)
{
  SetFont(-240);
  Open();
  wxChoice& sizes = *dialog->PointSizes();
  const int eighteen = sizes.FindString("18");
  ASSERT_NE(eighteen, wxNOT_FOUND);
  sizes.SetSelection(eighteen);
  wxCommandEvent chosen(wxEVT_CHOICE, sizes.GetId());
  chosen.SetEventObject(&sizes);
  chosen.SetInt(eighteen);
  chosen.SetString("18");
  // Setting the selection from code sends no event, so the choice a user would make is sent by
  // hand. 18 points times 20 gives the height of -360.
  sizes.ProcessWindowEvent(chosen);
  EXPECT_EQ(Font().lfHeight, -360);

  // A face name longer before leaves no bytes of itself behind.
  LOGFONT longer = Font();
  // Fills the name with 31 letters and a terminator, the longest that fits.
  std::memset(longer.lfFaceName, 'x', sizeof longer.lfFaceName - 1);
  longer.lfFaceName[sizeof longer.lfFaceName - 1] = 0;
  Text().SetFont(longer);
  wxComboBox& faces = *dialog->FontNames();
  wxCommandEvent face(wxEVT_COMBOBOX, faces.GetId());
  face.SetEventObject(&faces);
  face.SetString("DejaVu Sans");
  faces.ProcessWindowEvent(face);
  char expected[32] = "DejaVu Sans";
  // Compares all 32 bytes. The initialiser puts zeros after the 11 characters of the expected
  // name, so one leftover x would show.
  EXPECT_EQ(std::memcmp(Font().lfFaceName, expected, sizeof expected), 0);
  EXPECT_EQ(Font().lfHeight, -360) << "the size stays";
}

TEST_F(EditTextDlgTest, AlignmentButtonsSetTheComponentAndDropItsLayout)
{
  struct Case {
    UINT command;
    bool horizontal;
    BYTE value;
  };
  const Case cases[] = {
      {Commands::kTextAlignLeft, true, 0},         {Commands::kTextCenter, true, 1},
      {Commands::kTextAlignRight, true, 2},        {Commands::kTextAlignTop, false, 0},
      {Commands::kTextCenterVertically, false, 1}, {Commands::kTextAlignBottom, false, 2},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Each case gets a new layout, otherwise the check that the command drops it would prove
    // nothing after the first.
    Text().SetLayout(std::make_unique<ksTextLayout>());
    Tool(c.command);
    // 9 is none of the three alignments, so a query that left it untouched would fail the
    // comparison.
    BYTE align = 9;
    ASSERT_TRUE(c.horizontal ? Text().Qry_HorzAlign(align) : Text().Qry_VertAlign(align));
    EXPECT_EQ(align, c.value);
    EXPECT_EQ(Text().Qry_Layout(), nullptr);
    EXPECT_EQ(c.horizontal ? dialog->Qry_HorzAlign() : dialog->Qry_VertAlign(), c.value);
    EXPECT_TRUE(dialog->ToolBar()->GetToolState(static_cast<int>(c.command)));
  }
  // The last horizontal command was right alignment and the vertical ones after it leave that
  // alone, so the left button is off and the edit keeps its right-aligned style.
  EXPECT_FALSE(dialog->ToolBar()->GetToolState(Commands::kTextAlignLeft));
  EXPECT_TRUE(dialog->Edit()->HasFlag(wxTE_RIGHT)) << "the edit rebuilt right-aligned";
}

TEST_F(EditTextDlgTest, APickedColourGoesToTheComponentAsItIs)
{
  // Stands in for the system's colour dialog, which would wait for a user, and answers at once
  // with an accepted colour. The runner is shared, so the previous one is put back at the end.
  const ColourDialogRunner previous = SetColourDialogRunner([](wxWindow*, COLORREF, CustomColors&) {
    return ColourDialogResult{true, 0x00123456};
  });
  Open();
  ASSERT_NE(dialog->TextColourPicker(), nullptr);
  ASSERT_NE(dialog->BackgroundPicker(), nullptr);
  EXPECT_EQ(dialog->TextColourPicker()->Qry_PickerIndex(), kEditTextDlg::kTextPicker);
  dialog->TextColourPicker()->OnClicked();
  viColor colour;
  // The query reports whether the component has a colour of its own and fills the variable, so it
  // is asserted before the value is read.
  ASSERT_TRUE(Text().Qry_TextColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0x00123456u);
  EXPECT_EQ(colour.Qry_Brightness(), 0);
  EXPECT_EQ(dialog->Qry_TextColor(), 0x00123456u);
  dialog->BackgroundPicker()->OnClicked();
  ASSERT_TRUE(Text().Qry_BkColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0x00123456u);
  SetColourDialogRunner(previous);
}

TEST_F(EditTextDlgTest, OkStoresTheWholeTextUntrimmed)
{
  struct Case {
    const char* name;
    std::string typed;
    std::string stored;
  };
  // Unlike the simple dialog, this one keeps blanks at both ends when there is other text. A text
  // of nothing but blanks and line breaks is stored as empty. The 300 characters would reveal any
  // shorter limit on the way from the edit to the component.
  const Case cases[] = {
      {"blanks kept", "  abc  ", "  abc  "},
      {"only blanks and line breaks", " \r\n\t \n", ""},
      {"300 characters", std::string(300, 'w'), std::string(300, 'w')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text().SetText("before");
    Open();
    ASSERT_NE(dialog->Edit(), nullptr);
    EXPECT_EQ(dialog->Edit()->GetValue(), "before");
    dialog->Edit()->ChangeValue(wxString::FromUTF8(c.typed));
    Press(*dialog, wxID_OK);
    EXPECT_EQ(Text().Qry_String(), c.stored);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    dialog->Destroy();
    dialog = nullptr;
  }
}

TEST_F(EditTextDlgTest, APressOnTheDialogBesideTheControlsActsAsOk)
{
  for (const wxEventType press : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_UP}) {
    // Emptied for each event, or the text stored by the left press would also satisfy the check
    // for the right release.
    Text().SetText("");
    Open();
    dialog->Edit()->ChangeValue("pressed");
    wxMouseEvent mouse(press);
    mouse.SetEventObject(dialog);
    // Handed to the dialog itself and not to a child, as for a press on its bare area.
    dialog->ProcessWindowEvent(mouse);
    EXPECT_EQ(Text().Qry_String(), "pressed");
    dialog->Destroy();
    dialog = nullptr;
  }
}

TEST_F(EditTextDlgTest, TheEditLiesOverTheShapeInThePicture)
{
  Open();
  ASSERT_NE(dialog->Picture(), nullptr);
  ASSERT_NE(dialog->Edit(), nullptr);
  const wxRect picture = dialog->Picture()->GetRect();
  const wxRect bar = dialog->ToolBar()->GetRect();
  EXPECT_GT(picture.GetTop(), bar.GetBottom()) << "below the tool bar";
  EXPECT_GT(bar.GetTop(), dialog->FontNames()->GetRect().GetBottom()) << "below the font list";
  // The box's size in pixels, centred on the picture, within a pixel of the mapping's rounding.
  const RECT area = dialog->Edit()->Qry_TextArea();
  EXPECT_NEAR(area.right - area.left, kBoxWidthPixels, 1);
  EXPECT_NEAR(area.bottom - area.top, kBoxHeightPixels, 1);
  // wxRect's right and bottom are the last pixel inside, while a RECT's lie one past it. The added
  // 1 brings both to the same measure before the centres are compared.
  EXPECT_NEAR((area.left + area.right) / 2, (picture.GetLeft() + picture.GetRight() + 1) / 2, 1);
  EXPECT_NEAR((area.top + area.bottom) / 2, (picture.GetTop() + picture.GetBottom() + 1) / 2, 1);
  // One line tall in its place, as the line rule gives.
  const RECT lines =
      EditRectForLines(area, dialog->Qry_VertAlign(), 1, dialog->Edit()->Qry_LineHeight(), ToDeviceRect(picture));
  EXPECT_EQ(ToDeviceRect(dialog->Edit()->GetRect()).top, lines.top);
  EXPECT_EQ(ToDeviceRect(dialog->Edit()->GetRect()).bottom, lines.bottom);
  // Cancel in the bottom-right corner, OK to its left.
  const wxSize client = dialog->GetClientSize();
  const wxRect cancel = dialog->FindWindow(wxID_CANCEL)->GetRect();
  const wxRect ok = dialog->FindWindow(wxID_OK)->GetRect();
  // Adding 1 turns the last pixel inside into the edge, leaving a margin of 8 pixels to the right,
  // below and between the buttons.
  EXPECT_EQ(cancel.GetRight() + 1, client.GetWidth() - 8);
  EXPECT_EQ(cancel.GetBottom() + 1, client.GetHeight() - 8);
  EXPECT_EQ(ok.GetRight() + 1, cancel.GetLeft() - 8);
}

TEST_F(EditTextDlgTest, TheEditsFontHasTheShapesHeightOnTheScreen)
{
  struct Case {
    const char* name;
    LONG height;
    int pixels;
  };
  // The sign of the height picks the measure. A negative one is in twentieths of a point and
  // follows the screen's resolution. A positive one is in drawing units: 250 of 1000 to the inch
  // at 96 pixels an inch gives 24.
  const Case cases[] = {
      {"twentieths of a point at the screen's resolution", -240, std::abs(EditFontPixels(GetScreenDpiY(), -240))},
      {"a quarter inch of the drawing as the picture shows it", 250, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFont(c.height, 700);
    Open();
    const wxFont font = dialog->Edit()->GetFont();
    EXPECT_NEAR(font.GetPixelSize().GetHeight(), c.pixels, 2);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    dialog->Destroy();
    dialog = nullptr;
  }
}

TEST_F(EditTextDlgTest, ALineBreakGrowsTheEditAwayFromItsAlignment)
{
  struct Case {
    const char* name;
    BYTE vertical;
    int topMoves;     // in line heights: -1 up a line, 0 stays
    int bottomMoves;  // in line heights
  };
  // Going from one line to three adds two line heights. Bottom alignment puts both above, top
  // alignment both below, and centring one on each side.
  const Case cases[] = {
      {"bottom-aligned grows upwards", 2, -2, 0},
      {"centred grows both ways", 1, -1, 1},
      {"top-aligned grows downwards", 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The alignment and the single line are set before the dialog opens, so the edit starts one
    // line tall in the place that alignment gives.
    Text().SetVertAlign(c.vertical);
    Text().SetText("one");
    Open();
    kEditCtrl& edit = *dialog->Edit();
    const int line = edit.Qry_LineHeight();
    const wxRect before = edit.GetRect();
    edit.ChangeValue("one\ntwo\nthree");
    // ChangeValue sends no text event, so the edit is told to fit its lines explicitly.
    edit.AdjustToLines();
    const wxRect after = edit.GetRect();
    // Two lines more; a centred text splits them, within a pixel of the halving.
    EXPECT_NEAR(after.GetTop() - before.GetTop(), c.topMoves * line, 1);
    EXPECT_NEAR(after.GetBottom() - before.GetBottom(), c.bottomMoves * line, 1);
    // Never past the picture, however many lines.
    edit.ChangeValue(wxString('\n', 60));
    edit.AdjustToLines();
    const wxRect picture = dialog->Picture()->GetRect();
    EXPECT_GE(edit.GetRect().GetTop(), picture.GetTop());
    EXPECT_LE(edit.GetRect().GetBottom(), picture.GetBottom());
    dialog->Destroy();
    dialog = nullptr;
  }
}

TEST_F(EditTextDlgTest, TheTextAndSelectionSurviveARebuild)
{
  Open();
  dialog->Edit()->ChangeValue("hello world");
  // The selection lies inside the text, so neither a caret at one end nor a full selection after
  // the rebuild could pass for it.
  dialog->Edit()->SetSelection(2, 5);
  Tool(Commands::kTextCenter);
  long from = 0;
  long to = 0;
  // The edit is asked for again after the command, because the rebuild replaces the control and an
  // earlier pointer would be stale.
  dialog->Edit()->GetSelection(&from, &to);
  EXPECT_EQ(dialog->Edit()->GetValue(), "hello world");
  EXPECT_EQ(from, 2);
  EXPECT_EQ(to, 5);
  EXPECT_TRUE(dialog->Edit()->HasFlag(wxTE_CENTRE));
}

TEST_F(EditTextDlgTest, TheEditCommandsActOnTheEdit)
{
  // The paste command asks the module's clipboard, as the module installs it over the toolkit's.
  const ClipboardServices previousClipboard = SetClipboardServices(WxClipboardServices());
  Open();
  kEditCtrl* edit = dialog->Edit();
  edit->ChangeValue("cut me");
  // An empty selection is just a caret, which leaves nothing to cut or copy. Undo is off as well,
  // since setting the text from code is not an undoable step.
  edit->SetSelection(0, 0);
  EXPECT_FALSE(Enabled(Commands::kEditCut));
  EXPECT_FALSE(Enabled(Commands::kEditCopy));
  EXPECT_FALSE(Enabled(Commands::kEditUndo));
  // Selects the three letters and the blank after them, so the cut leaves "me".
  edit->SetSelection(0, 4);
  EXPECT_TRUE(Enabled(Commands::kEditCut));
  EXPECT_TRUE(Enabled(Commands::kEditCopy));
  Command(Commands::kEditCut);
  EXPECT_EQ(dialog->Edit()->GetValue(), "me");
  EXPECT_TRUE(Enabled(Commands::kEditPaste)) << "the cut text is on the clipboard";
  // Records the replacement so that it can be undone. Undo then brings back "me", not the text
  // from before the cut.
  dialog->Edit()->ReplaceWithUndo(0, 2, "you");
  EXPECT_TRUE(Enabled(Commands::kEditUndo));
  Command(Commands::kEditUndo);
  EXPECT_EQ(dialog->Edit()->GetValue(), "me");
  SetClipboardServices(previousClipboard);
}

TEST_F(EditTextDlgTest, TheDrawingsEntryOpensTheDialogOnceInstalled)
{
  // Kept and restored because the entries are shared with the other tests, as is done for the
  // clipboard and the colour dialog.
  const DrawingDialogs previous = GetDrawingDialogs();
  InstallGeneralDialogs();
  ASSERT_TRUE(IsGeneralDialogsInstalled());
  Text().SetText("old");
  ModalScript<kEditTextDlg> script({
      [](kEditTextDlg& shown) { shown.Edit()->ChangeValue("new text  "); },
      [](kEditTextDlg& shown) { Press(shown, wxID_OK); },
  });
  double zoom = 1.5;
  // The entry takes the zoom by pointer, so the variable has to outlive the call.
  EXPECT_TRUE(GetDrawingDialogs().editText(drawing, Box(), BoxPath(), &zoom));
  // The two blanks at the end are kept, which tells this dialog from the simple one, where they
  // would be trimmed.
  EXPECT_EQ(Text().Qry_String(), "new text  ");
  SetDrawingDialogs(previous);
}

}  // namespace
}  // namespace edit_text_dlg_test
