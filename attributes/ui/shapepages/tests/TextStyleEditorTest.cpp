#include "attributes/ui/shapepages/TextStyleEditor.h"

#include "attributes/ui/shapepages/tests/ShapePagesFixture.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"
#include "tests/support/MessageBoxRecorder.h"

#include <cstring>
#include <gtest/gtest.h>

namespace text_style_editor_test {
namespace {

// The dialogs are held outside the fixture, so the constructor swaps in an empty set and keeps the
// one it replaced, and the destructor puts that back; otherwise a test's dialogs would outlive it.
class TextStyleEditorTest : public ShapePagesFixture {
protected:
  TextStyleEditorTest()
  {
    TargetBox();
    strings.Set(6110, "Pts");
    m_dialogs = SetDrawingDialogs({});
    // A new drawing carries a text style of its own; these tests start from none.
    drawing.Qry_Style().Exec_RemoveText();
  }
  ~TextStyleEditorTest() override { SetDrawingDialogs(m_dialogs); }

  // Returns an editor that has already run Exec_Init, which is what gives the box a text of its
  // own. The editor is handed the address of `zoom`, a member, so it may be used for as long as
  // the fixture lives.
  TextStyleEditor Editor()
  {
    TextStyleEditor editor(target, &zoom);
    EXPECT_TRUE(editor.Exec_Init());
    return editor;
  }
  // Needs a box that has its own text: before Editor() has run, Qry_Text is null here and must not
  // be dereferenced.
  const ksText& Text() { return *Box().Qry_Style().Qry_Text(); }

  double zoom = 1.5;

private:
  DrawingDialogs m_dialogs;
};

TEST_F(TextStyleEditorTest, InitGivesTheObjectATextOfTheDefaultFont)
{
  ASSERT_EQ(Box().Qry_Style().Qry_Text(), nullptr);
  TextStyleEditor editor = Editor();
  ASSERT_NE(Box().Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(Text().Qry_LogFont().lfHeight, -240);
  LOGFONT configured{};
  InitDefaultLogFont(configured);
  EXPECT_STREQ(Text().Qry_LogFont().lfFaceName, configured.lfFaceName) << "[Fonts] TypeFaceShapes";
  EXPECT_EQ(editor.Qry_HorzAlign(), 1);
  EXPECT_EQ(editor.Qry_VertAlign(), 1);
  EXPECT_EQ(editor.Qry_SizeText(), "12 Pts");
}

TEST_F(TextStyleEditorTest, InitTakesTheFontTheObjectShowsFromAnAncestor)
{
  LOGFONT font{};
  font.lfHeight = 1500;
  font.lfWeight = 700;
  // The text goes on the drawing, not on the box, so the box can only get these values by looking
  // up its ancestors.
  drawing.Qry_Style().Exec_EnsureText(font, 0, 0)->SetFont(font);
  TextStyleEditor editor = Editor();
  EXPECT_EQ(Text().Qry_LogFont().lfHeight, 1500);
  EXPECT_EQ(Text().Qry_LogFont().lfWeight, 700);
  EXPECT_EQ(editor.Qry_SizeText(), drawing.Qry_Scale().FormatLogical(1500, false));
}

TEST_F(TextStyleEditorTest, SizeTextsBecomeFontHeights)
{
  struct Case {
    const char* name;
    const char* text;
    LONG height;  // 0: a positive height checked apart
    const char* shown;
  };
  // Points are limited to 4 through 72 before they become heights: 100 is taken as 72, and 72 * 20
  // gives -1440; 1 is taken as 4, and 4 * 20 gives -80. Lengths are positive at 1000 units an
  // inch. A null `shown` means the text is compared with the scale's own format of that length.
  const Case cases[] = {
      {"points", "12 Pts", -240, "12 Pts"},
      {"points above the largest", "100 Pts", -1440, "72 Pts"},
      {"points below the smallest", "1 Pts", -80, "4 Pts"},
      {"an inch is a logical height", "1 in", 1000, nullptr},
      {"a tiny length is at least 1", "0.001 in", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextStyleEditor editor = Editor();
    editor.SetSizeText(c.text);
    ASSERT_TRUE(editor.Exec_CommitSize(TextStyleEditor::kCommitOnLeave));
    EXPECT_EQ(Text().Qry_LogFont().lfHeight, c.height);
    if (c.shown != nullptr)
      EXPECT_EQ(editor.Qry_SizeText(), c.shown);
    else
      EXPECT_EQ(editor.Qry_SizeText(), drawing.Qry_Scale().FormatLength(c.height));
  }
}

TEST_F(TextStyleEditorTest, ASizeTextThatIsNothingShowsTheHelpOnLeavingOnly)
{
  TextStyleEditor editor = Editor();
  MessageBoxRecorder boxes;
  editor.SetSizeText("big");
  // A step with an unreadable text is refused silently; the same refusal on leaving the field
  // shows one box. Neither may touch the font, so the height is still that of 12 points at the
  // end.
  EXPECT_FALSE(editor.Exec_CommitSize(TextStyleEditor::kStepUp));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(editor.Exec_CommitSize(TextStyleEditor::kCommitOnLeave));
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(Text().Qry_LogFont().lfHeight, -240);
}

TEST_F(TextStyleEditorTest, SizeTextsShowPointsWithOneDecimalOrTheLength)
{
  TextStyleEditor editor = Editor();
  EXPECT_EQ(editor.Qry_SizeTextOf(-240), "12 Pts");
  // 250 / 20 is 12.5, the case that needs the decimal; -240 above divides evenly and shows none.
  EXPECT_EQ(editor.Qry_SizeTextOf(-250), "12.5 Pts");
  EXPECT_EQ(editor.Qry_SizeTextOf(0), "0 Pts");
  EXPECT_EQ(editor.Qry_SizeTextOf(500), drawing.Qry_Scale().FormatLogical(500, false));
}

TEST_F(TextStyleEditorTest, ButtonsChangeFontAlignmentAndWidthMode)
{
  TextStyleEditor editor = Editor();
  editor.Exec_ToggleBold();
  EXPECT_EQ(Text().Qry_LogFont().lfWeight, 700);
  editor.Exec_ToggleBold();
  EXPECT_EQ(Text().Qry_LogFont().lfWeight, 400);
  editor.Exec_ToggleItalic();
  editor.Exec_ToggleUnderline();
  EXPECT_EQ(Text().Qry_LogFont().lfItalic, 1);
  EXPECT_EQ(Text().Qry_LogFont().lfUnderline, 1);
  // The vertical alignment runs against the horizontal one (0 with 2, 1 with 1, 2 with 0), so an
  // editor that mixed up the two would fail. The 9 put in before each query is no alignment, so a
  // query that wrote nothing would show as well.
  for (BYTE align : {0, 1, 2}) {
    editor.Exec_SetHorzAlign(align);
    editor.Exec_SetVertAlign(static_cast<BYTE>(2 - align));
    BYTE horz = 9;
    BYTE vert = 9;
    ASSERT_TRUE(Text().Qry_HorzAlign(horz));
    ASSERT_TRUE(Text().Qry_VertAlign(vert));
    EXPECT_EQ(horz, align);
    EXPECT_EQ(vert, 2 - align);
    EXPECT_EQ(Text().Qry_Layout(), nullptr);
  }
  const BYTE mode = Text().Qry_BreakMode();
  editor.Exec_ToggleWidthMode();
  // The mode switches between 1 and 2, whichever the text starts with, so a second toggle must
  // bring back the first mode.
  EXPECT_EQ(Text().Qry_BreakMode(), mode == 1 ? 2 : 1);
  editor.Exec_ToggleWidthMode();
  EXPECT_EQ(Text().Qry_BreakMode(), mode);
  // 40 letters are more than lfFaceName holds, so the name has to be cut to 31 characters and its
  // terminator.
  editor.Exec_SetFace(std::string(40, 'F'));
  EXPECT_LE(std::strlen(Text().Qry_LogFont().lfFaceName), 31u) << "at most 32 bytes with the terminator";
  // This value reads the same with red and blue exchanged, so the test shows that the colour
  // arrives but says nothing about byte order.
  editor.Exec_PickColour(TextStyleEditor::kTextPicker, 0x00FF00);
  viColor colour;
  ASSERT_TRUE(Text().Qry_TextColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0x00FF00u);
}

TEST_F(TextStyleEditorTest, EditTextIsOffForDrawingLayerAndMarkedLines)
{
  EXPECT_TRUE(TextStyleEditor(target, &zoom).Qry_EditTextEnabled());
  // The length of the path decides what is edited: empty is the drawing itself, one id a layer,
  // two ids a shape on that layer.
  ShapePageTarget onDrawing(&drawing, {});
  EXPECT_FALSE(TextStyleEditor(onDrawing, &zoom).Qry_EditTextEnabled());
  ShapePageTarget onLayer(&drawing, {layer->Qry_Id()});
  EXPECT_FALSE(TextStyleEditor(onLayer, &zoom).Qry_EditTextEnabled());
  auto line = std::make_unique<kLnWrap>();
  // Taken before the move, because `line` is null once the layer has the shape and the flag is
  // changed later through this pointer.
  kLnWrap* made = line.get();
  const DWORD lineId = layer->Exec_AddShape(std::move(line), false);
  ShapePageTarget onLine(&drawing, {layer->Qry_Id(), lineId});
  EXPECT_TRUE(TextStyleEditor(onLine, &zoom).Qry_EditTextEnabled());
  made->SetDimensionFlag(1);
  EXPECT_FALSE(TextStyleEditor(onLine, &zoom).Qry_EditTextEnabled());
}

TEST_F(TextStyleEditorTest, TheSimpleTextEditSettingChoosesTheDialog)
{
  struct Case {
    const char* name;
    const char* setting;
    const char* opened;
  };
  const Case cases[] = {
      {"simple by default", "", "simple"},
      {"formatted when off", "[Visual]\r\nSimpleTextEdit=0\r\n", "formatted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProfile settings(c.setting);
    std::string opened;
    double* zoomSeen = nullptr;
    std::vector<DWORD> pathSeen;
    DrawingDialogs dialogs;
    // Only the formatted dialog is given a zoom pointer, so `zoomSeen` stays null in the simple
    // case and the checks on it and on the path are passed over.
    dialogs.editShapeText = [&](kDrawing&, kShape&, const std::vector<DWORD>&) {
      opened = "simple";
      return true;
    };
    dialogs.editText = [&](kDrawing&, kShape&, const std::vector<DWORD>& path, double* textZoom) {
      opened = "formatted";
      pathSeen = path;
      zoomSeen = textZoom;
      return true;
    };
    SetDrawingDialogs(dialogs);
    int repaints = 0;
    target.SetRepaint([&] { ++repaints; });
    TextStyleEditor editor = Editor();
    editor.Exec_EditText();
    EXPECT_EQ(opened, c.opened);
    if (zoomSeen != nullptr) {
      // The address is compared, not the value: the dialog must work on the caller's zoom and not
      // on a copy.
      EXPECT_EQ(zoomSeen, &zoom);
      EXPECT_EQ(pathSeen, BoxPath());
    }
    EXPECT_GE(repaints, 1);
  }
}

TEST_F(TextStyleEditorTest, RestoreDefaultsTakesTheParentsTextAndKeepsTheWords)
{
  // The layer's text differs from the box's in height and alignment, and the box is then made bold
  // and aligned to 0, so each value checked at the end shows whose text won. 400 / 20 gives the 20
  // points expected.
  LOGFONT font{};
  font.lfHeight = -400;
  ksText* layerText = layer->Qry_Style().Exec_EnsureText(font, 2, 0);
  layerText->SetFont(font);
  layerText->SetHorzAlign(2);
  TextStyleEditor editor = Editor();
  Box().Qry_Style().Qry_Text()->SetText("Kitchen");
  editor.Exec_ToggleBold();
  editor.Exec_SetHorzAlign(0);
  editor.Exec_RestoreDefaults();
  EXPECT_EQ(Text().Qry_String(), "Kitchen");
  EXPECT_EQ(Text().Qry_LogFont().lfHeight, -400);
  EXPECT_NE(Text().Qry_LogFont().lfWeight, 700);
  EXPECT_EQ(editor.Qry_HorzAlign(), 2);
  EXPECT_EQ(editor.Qry_SizeText(), "20 Pts");
}

}  // namespace
}  // namespace text_style_editor_test
