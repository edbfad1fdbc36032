// The editor frame's idle pass without its windows: when the start-up zeruriz selection shows and
// what confirming it keeps, and the status text of the focused entry item of a form page.

#include "control/firstuse/FrameIdle.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseDialogs.h"
#include "control/tests/StatusItem.h"
#include "control/tests/ZerurizFolder.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace frame_idle_test {

// The selection shows when there is more than one zeruriz and the hide entry is not set.
// Confirming writes 1 to that entry, so the next start skips the selection; a cancel leaves the
// entry alone, and the selection can come again.
TEST(FrameIdleTest, TheStartupSelectionShowsWithSeveralZerurizsUntilTheUserConfirmsIt)
{
  const struct {
    const char* name;
    int zerurizs;
    const char* profile;
    bool confirms;
    bool shown;
    int hiddenAfter;
  } cases[] = {
      {"two zerurizs, confirmed", 2, "", true, true, 1},
      {"two zerurizs, cancelled", 2, "", false, true, 0},
      {"one zeruriz", 1, "", true, false, 0},
      {"hidden by the profile", 3, "[ZerurizCustomSettings]\nHideStartupZerurizSelectionWnd=1\n", true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempProfile profile(c.profile);
    const ZerurizFolder folder(c.zerurizs);
    int shown = 0;
    CaseDialogs dialogs;
    // Counts its runs, so that a dialog reported as shown but not opened, or opened twice, is
    // noticed.
    dialogs.startupZerurizSelection = [&] {
      ++shown;
      return c.confirms;
    };
    const CaseDialogs previous = g_caseDialogs.Exchange(dialogs);
    EXPECT_EQ(FrameIdle::RunStartupZerurizSelection(), c.shown);
    EXPECT_EQ(shown, c.shown ? 1 : 0);
    EXPECT_EQ(IniReadInt("ZerurizCustomSettings", "HideStartupZerurizSelectionWnd", 0), c.hiddenAfter);
    // The double refers to locals of this pass through the loop, so it is taken out before they
    // go.
    g_caseDialogs.Set(previous);
  }
}

// The path names a layer and then a shape, and a text comes back for an item of the Form Entry
// layer that has one. An empty text, an empty path, another layer or an unknown drawing id ends in
// string 57345, here Ready.
TEST(FrameIdleTest, TheFocusedItemsStatusTextOrReady)
{
  FakeStringTable strings;
  strings.Set(57345, "Ready");
  CCasebookDoc document;
  document.DeleteContents();
  auto& workbook = dynamic_cast<kWrkBk&>(*document.GetWrkBk());
  kDrawing* form = workbook.Exec_AppendDrawing(workbook_test::Form("Incident"));
  form->Exec_AddLayer("Form Entry");
  form->Exec_AddLayer("Form Lines");
  form->Exec_AddShapeToLayer("Form Entry", std::make_unique<StatusItem>("Date of the incident"));
  form->Exec_AddShapeToLayer("Form Entry", std::make_unique<StatusItem>(""));
  // This item has a text of its own, so getting Ready for it shows that the layer is checked.
  form->Exec_AddShapeToLayer("Form Lines", std::make_unique<StatusItem>("A line"));
  const kLayer* entry = form->Qry_Layer("Form Entry");
  const kLayer* lines = form->Qry_Layer("Form Lines");
  // The ids are read back after the shapes are added. The table relies on them coming in the order
  // of adding, with the item without a text second.
  std::vector<DWORD> entryIds;
  entry->Qry_ShapeIds(entryIds);
  std::vector<DWORD> lineIds;
  lines->Qry_ShapeIds(lineIds);
  const struct {
    const char* name;
    DWORD drawing;
    std::vector<DWORD> path;
    const char* text;
  } cases[] = {
      {"item with a status text", form->Qry_Id(), {entry->Qry_Id(), entryIds[0]}, "Date of the incident"},
      {"item without one", form->Qry_Id(), {entry->Qry_Id(), entryIds[1]}, "Ready"},
      {"no focused item", form->Qry_Id(), {}, "Ready"},
      {"an item of another layer", form->Qry_Id(), {lines->Qry_Id(), lineIds[0]}, "Ready"},
      {"an unknown drawing", form->Qry_Id() + 100, {entry->Qry_Id(), entryIds[0]}, "Ready"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FrameIdle::FormEntryStatusText(document, c.drawing, c.path), c.text) << c.name;
}

}  // namespace frame_idle_test
