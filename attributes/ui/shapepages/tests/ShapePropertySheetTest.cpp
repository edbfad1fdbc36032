// The shape property sheet on screen: the pages the edit commands ask for, opened over a preview
// rectangle; changes on the pages reach the document only through OK, as one undoable command.

#include "attributes/ui/shapepages/ShapePropertySheet.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "attributes/ui/shapepages/CPgShapePropGrid.h"
#include "attributes/ui/shapepages/CPgShapePropInterior.h"
#include "attributes/ui/shapepages/CPgShapePropLine.h"
#include "attributes/ui/shapepages/CPgShapePropText.h"
#include "attributes/ui/shapepages/tests/ShapePagesFixture.h"
#include "control/ui/frame/kToolBar.h"
#include "core/app/CAppCommon.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/ui/CMFCPropertySheet.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/editcommands/kCmdEditStyle.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksFill.h"
#include "wx/tests/ModalScript.h"

#include <gtest/gtest.h>

namespace shape_property_sheet_test {
namespace {

using SheetScript = ModalScript<CMFCPropertySheet>;

// An editor frame that counts the repaints of its drawing window.
class CountingFrame : public IEditorFrame {
public:
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return nullptr; }
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void SendMessageToDescendants(UINT, WPARAM, LPARAM) override {}
  PrintDevice* Qry_Printer() override { return nullptr; }
  // The one call that is counted; the other overrides are just enough to pass as an editor frame.
  void InvalidateDrawingWindow() override { ++repaints; }
  int repaints = 0;
};

// The rectangle's whole archive form, to compare byte for byte.
std::vector<BYTE> Bytes(kShape& shape)
{
  // The archive lives in an inner block because it buffers its output: its destructor flushes to
  // the memory file, and reading the bytes earlier could miss the end.
  CMemFile file;
  {
    CArchive archive(&file, CArchive::store);
    shape.Serialize(archive);
  }
  return {file.Data(), file.Data() + file.GetLength()};
}

template <class Page>
Page* PageOf(CMFCPropertySheet& sheet, int index)
{
  // Null when the page at this index is of another class, so a wrong page order shows up at once.
  return dynamic_cast<Page*>(sheet.GetPage(index));
}

class ShapePropertySheetTest : public ShapePagesFixture {
protected:
  ShapePropertySheetTest()
  {
    TargetBox();
    strings.Set(5022, "Border");
    // The registered dialogs are global, so the previous set is kept for the destructor. They are
    // emptied first, which means the sheet can only be there because the install call below put it
    // there.
    m_before = SetDrawingDialogs({});
    InstallShapePropertySheet();
    app.SetMainWindow(&frame);
  }
  ~ShapePropertySheetTest() override
  {
    // The frame is declared after the app and therefore destroyed before it; clearing the main
    // window keeps the app from holding a pointer to a dead frame.
    app.SetMainWindow(nullptr);
    SetDrawingDialogs(m_before);
  }

  CAppCommon app{ModuleHooks()};
  CountingFrame frame;
  kDrawWndContext context;

private:
  DrawingDialogs m_before;
};

// Walks the sheet page by page, one script step for each, and ends with OK.
TEST_F(ShapePropertySheetTest, TheSheetOpensTheFourPagesOnTheRectangle)
{
  EXPECT_TRUE(IsShapePropertySheetInstalled());
  double zoom = 1.0;
  PropertySheetRequest request;
  request.caption = "Shape Properties";
  // Page indexes follow this order: 0 settings, 1 interior, 2 line and 3 text. The line page takes
  // its caption from string 5022, which is why "Border" is expected.
  request.pages = {1025, 1020, 1021, 1022};
  request.lineCaption = 5022;
  request.preview = &drawing;
  request.previewPath = BoxPath();
  request.textZoom = &zoom;
  std::vector<std::string> captions;
  bool cornersShown = false;
  int tools = 0;
  // The script has to exist before RunPropertySheet, which does not return until the sheet is
  // closed. Its last step presses OK; without that the sheet would stay open.
  SheetScript script({
      [&](CMFCPropertySheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
          captions.push_back(sheet.GetPage(i)->GetCaption());
        sheet.SetActivePage(1);
      },
      [&](CMFCPropertySheet& sheet) {
        PageOf<CPgShapePropInterior>(sheet, 1)->Editor().Exec_SelectPattern(5);
        sheet.SetActivePage(2);
      },
      [&](CMFCPropertySheet& sheet) {
        // Read while the sheet is still open, since the window is gone once the call returns.
        cornersShown = sheet.FindWindow(CPgShapePropLine::kCornerId)->IsShown();
        sheet.SetActivePage(3);
      },
      [&](CMFCPropertySheet& sheet) {
        kToolBar* bar = PageOf<CPgShapePropText>(sheet, 3)->Qry_ToolBar();
        // A missing tool bar counts as 0 tools, so the expectation below fails instead of the step
        // crashing.
        tools = bar != nullptr ? static_cast<int>(bar->GetToolsCount()) : 0;
        sheet.PressOk();
      },
  });
  EXPECT_TRUE(RunPropertySheet(request));
  EXPECT_EQ(captions, (std::vector<std::string>{"Settings", "Interior", "Border", "Text"}));
  EXPECT_TRUE(cornersShown) << "a closed-figure rectangle has corners";
  EXPECT_EQ(tools, 13);
  ASSERT_NE(Box().Qry_Style().Qry_Fill(), nullptr);
  EXPECT_EQ(Box().Qry_Style().Qry_Fill()->Qry_Type(), 5);
  EXPECT_GE(frame.repaints, 1) << "OK repaints the editor's drawing window";
}

// Compares archived bytes and not single values, so a leftover anywhere in what the shape stores
// would be found, such as a fill component created for the page.
TEST_F(ShapePropertySheetTest, CancelLeavesTheShapeAndOkIsOneUndoableChange)
{
  const std::vector<BYTE> before = Bytes(Box());
  const auto changeEverything = [](CMFCPropertySheet& sheet) {
    // The commands below name two pages, yet the interior page is at index 1 and the line page at
    // 2, so the command puts another page in front.
    auto* interior = PageOf<CPgShapePropInterior>(sheet, 1);
    interior->Editor().Exec_SelectPattern(7);
    interior->Editor().Exec_StepRotation(true);
    sheet.SetActivePage(2);
    auto* line = PageOf<CPgShapePropLine>(sheet, 2);
    line->Editor().Exec_SetColour(0x0000FF);
    line->Editor().SetCornerText("0.5 in");
    line->Editor().Exec_CommitCorners(0);
  };
  {
    // Makes the same edits as the OK run, so the difference in outcome comes from the button
    // alone. The block ends this script before the next one is set up.
    SheetScript script({changeEverything, [](CMFCPropertySheet& sheet) { sheet.PressCancel(); }});
    kCmdEditShape edit(&drawing, BoxPath(), "Shape Properties", {1020, 1021}, "");
    EXPECT_EQ(edit.Exec_Do(context), 0);
  }
  EXPECT_EQ(Bytes(Box()), before) << "cancel leaves the shape byte for byte";
  // Taken after the cancelled run, so that the check below counts repaints of the OK run alone.
  const int repaintsBefore = frame.repaints;

  SheetScript script({changeEverything, [](CMFCPropertySheet& sheet) { sheet.PressOk(); }});
  kCmdEditShape edit(&drawing, BoxPath(), "Shape Properties", {1020, 1021}, "");
  ASSERT_EQ(edit.Exec_Do(context), 1);
  const std::vector<BYTE> after = Bytes(Box());
  EXPECT_NE(after, before);
  EXPECT_EQ(Box().Qry_Style().Qry_Fill()->Qry_Type(), 7);
  EXPECT_GT(frame.repaints, repaintsBefore);
  edit.Exec_Undo(context);
  EXPECT_EQ(Bytes(Box()), before) << "one undo takes the whole change back";
  // Running the command again after undo has to give the same bytes as the first time. Both script
  // steps are used up by now, so the result has to come from what the command kept.
  ASSERT_EQ(edit.Exec_Do(context), 1);
  EXPECT_EQ(Bytes(Box()), after);
}

}  // namespace
}  // namespace shape_property_sheet_test
