/*
 * Checks how the line editor turns typed text into the line width and corner radius of the
 * fixture's rectangle. A test sets the text, commits it and then compares the style or figure with
 * the text the editor shows afterwards, which is formatted by the drawing's scale. At 1000 logical
 * units an inch, typed inches convert directly, so 0.02 in is a profile of 20. Rejected text
 * leaves both the style and the typed text alone.
 */
#include "attributes/ui/shapepages/LineStyleEditor.h"

#include "attributes/ui/shapepages/tests/ShapePagesFixture.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksLn.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace line_style_editor_test {
namespace {

class LineStyleEditorTest : public ShapePagesFixture {
protected:
  LineStyleEditorTest() { TargetBox(); }

  LineStyleEditor Editor()
  {
    LineStyleEditor editor(target);
    EXPECT_TRUE(editor.Exec_Init());
    return editor;
  }
  // Fetched again for each check, because committing corners can exchange the figure for one of
  // another class, and an earlier pointer would then be stale.
  const closedFigure* Figure() { return Box().Qry_AsCfWrap()->Qry_Figure(); }
};

TEST_F(LineStyleEditorTest, AWidthInInchesSetsTheProfileAndIsReformatted)
{
  LineStyleEditor editor = Editor();
  editor.SetWidthText("0.02 in");
  ASSERT_TRUE(editor.Exec_CommitWidth(LineStyleEditor::kCommitOnLeave));
  WORD profile = 0;
  ASSERT_TRUE(Box().Qry_Style().Qry_Profile(profile));
  EXPECT_EQ(profile, 20);
  EXPECT_EQ(editor.Qry_WidthText(), drawing.Qry_Scale().FormatLengthAuto(20));
}

// A profile is a 16-bit value, so accepted lengths are held between 0 and 32767: 40 in would be
// 40000 units. Rejected text shows one message box, while lengths out of range are corrected
// silently.
TEST_F(LineStyleEditorTest, WidthTextsThatAreNoLengthOrOutOfRange)
{
  struct Case {
    const char* name;
    const char* text;
    bool accepted;
    WORD profile;  // afterwards; the style starts at 7
  };
  const Case cases[] = {
      {"a word shows the help and changes nothing", "x", false, 7},
      {"a negative width becomes 0", "-1 in", true, 0},
      {"a width beyond 16 bits is held at the largest", "40 in", true, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the editor is built, so that each row loads 7 and an unchanged style can be
    // recognised.
    Box().Qry_Style().SetProfile(7);
    MessageBoxRecorder boxes;
    LineStyleEditor editor = Editor();
    editor.SetWidthText(c.text);
    EXPECT_EQ(editor.Exec_CommitWidth(LineStyleEditor::kCommitOnLeave), c.accepted);
    EXPECT_EQ(Box().Qry_Style().Qry_RawProfile(), c.profile);
    EXPECT_EQ(boxes.shown.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(editor.Qry_WidthText(), c.text) << "the typed text stays";
    }
  }
}

// Property 82 of the drawing decides between inches and points here: without it or at 2 the unit
// is the inch, at 1 and 4 the point. A new editor is asked after each change.
TEST_F(LineStyleEditorTest, TheWidthUnitFollowsUnitSystemAndSceneType)
{
  EXPECT_EQ(LineStyleEditor(target).Qry_WidthUnit(), kDgmScale::kInch);
  drawing.SetProperty(82, "1");
  EXPECT_EQ(LineStyleEditor(target).Qry_WidthUnit(), kDgmScale::kPoint);
  drawing.SetProperty(82, "4");
  EXPECT_EQ(LineStyleEditor(target).Qry_WidthUnit(), kDgmScale::kPoint);
  drawing.SetProperty(82, "2");
  EXPECT_EQ(LineStyleEditor(target).Qry_WidthUnit(), kDgmScale::kInch);
}

// The rectangle is 4000 by 2000 units, so a radius of 5000 is cut to 1000. The figure's class
// changes with the radius, while its size has to stay the same.
TEST_F(LineStyleEditorTest, CornersAreCutToHalfTheShorterSideAndZeroMakesAPlainRectangle)
{
  LineStyleEditor editor = Editor();
  ASSERT_TRUE(editor.Qry_HasCorners());
  editor.SetCornerText("5 in");
  ASSERT_TRUE(editor.Exec_CommitCorners(LineStyleEditor::kCommitOnLeave));
  const auto* rounded = dynamic_cast<const cfRndRect*>(Figure());
  ASSERT_NE(rounded, nullptr);
  EXPECT_EQ(rounded->Qry_CornerRadius(), 1000) << "half of the 2 inch side";
  EXPECT_EQ(rounded->Qry_Width(), 4000);
  EXPECT_EQ(editor.Qry_CornerText(), drawing.Qry_Scale().FormatLength(1000));

  editor.SetCornerText("0 in");
  ASSERT_TRUE(editor.Exec_CommitCorners(LineStyleEditor::kCommitOnLeave));
  EXPECT_EQ(dynamic_cast<const cfRndRect*>(Figure()), nullptr);
  EXPECT_NE(dynamic_cast<const cfRect*>(Figure()), nullptr);
  EXPECT_EQ(Figure()->Qry_Height(), 2000);
}

TEST_F(LineStyleEditorTest, OnlyRectangularClosedFiguresHaveCorners)
{
  EXPECT_TRUE(LineStyleEditor(target).Qry_HasCorners());
  // A layer holds shapes but is no closed figure itself, so it has no corners to round.
  ShapePageTarget onLayer(&drawing, {layer->Qry_Id()});
  EXPECT_FALSE(LineStyleEditor(onLayer).Qry_HasCorners());
}

TEST_F(LineStyleEditorTest, RestoreDefaultsTakesTheParentsLine)
{
  layer->Qry_Style().SetProfile(30);
  LineStyleEditor editor = Editor();
  editor.Exec_SetColour(0x0000FF);
  editor.Exec_SetPattern(2);
  editor.SetWidthText("0.05 in");
  ASSERT_TRUE(editor.Exec_CommitWidth(LineStyleEditor::kCommitOnLeave));
  editor.Exec_RestoreDefaults();
  EXPECT_EQ(Box().Qry_Style().Qry_Ln(), nullptr);
  WORD profile = 0;
  // Qry_Profile answers for the shape's own line and fails once that is dropped; Qry_RawProfile
  // then gives the 30 inherited from the layer instead of the 50 committed above.
  EXPECT_FALSE(Box().Qry_Style().Qry_Profile(profile));
  EXPECT_EQ(Box().Qry_Style().Qry_RawProfile(), 30);
  EXPECT_EQ(editor.Qry_Pattern(), 0);
  EXPECT_EQ(editor.Qry_WidthText(), drawing.Qry_Scale().FormatLengthAuto(30));
}

}  // namespace
}  // namespace line_style_editor_test
