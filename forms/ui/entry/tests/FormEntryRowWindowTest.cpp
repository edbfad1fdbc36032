// The form entry window's row commands under the toolkit: a row command from the item menu and one
// posted by a row button reach the rows of a casebook's form, and the window builds its entry items
// again over the changed page.
#include "casebook/document/CCasebookDoc.h"
#include "core/commands/FormEntryCommands.h"
#include "core/commands/WindowMessages.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/entry/feItem.h"
#include "forms/entryrules/RowCommandRules.h"
#include "forms/items/fiText.h"
#include "forms/rows/fiFormRow.h"
#include "forms/startup/FormServices.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "geometry/figures/closed/cfRect.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/WxResourceEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/frame.h>

namespace form_entry_row_window_test {

// Runs during static initialization, before any test body. The test framework takes ownership of
// the environment, so nothing here deletes it, and the pointer exists just to give the call an
// initializer to run in.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

constexpr WORD kPropSceneType = 82;
constexpr int kFormPageType = 1;

// A casebook whose form holds three instances of a repeating row "Person", each with a text "Name".
class RowWindowTest : public ::testing::Test {
protected:
  // The commands and services are registered before any shape is made. Ownership then moves from
  // form to workbook to document, while the raw drawing pointer stays usable for as long as the
  // document lives.
  RowWindowTest()
  {
    RegisterShapeCmdKinds();
    RegisterRecalcCmdKinds();
    InstallFormServices();
    auto form = std::make_unique<kDrawing>("Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
    // A casebook's form page, whose row commands run as form page commands.
    form->SetPropertyInt(kPropSceneType, kFormPageType);
    form->Exec_AddLayer("Form Lines");
    kLayer* layer = form->Exec_AddLayer("Form Entry");
    const char* names[] = {"Ann", "Bob", "Cy"};
    for (int i = 0; i < 3; ++i) {
      const std::string key = "4." + std::to_string(i);
      // The y axis grows upward and the rows abut: tops of 1000, 700 and 400 give the spans 1000
      // to 700, 700 to 400 and 400 to 100.
      const std::int32_t top = 1000 - 300 * i;
      auto row = std::make_unique<fiFormRow>(cfRect(SRect(0, top, 2000, top - 300)));
      // Each row is snapshotted while it carries the key 4.0 and gets its own key afterwards, so
      // the third row's snapshot is taken at 4.0 although its key ends as 4.2.
      row->SetProperty(formItem::kPropRowKey, "4.0");
      row->SetProperty(formItem::kPropName, "Person");
      row->SetPropertyInt(formItem::kPropRowType, fiFormRow::kRepeatingRow);
      row->Exec_SnapshotProperty();
      row->SetProperty(formItem::kPropRowKey, key);
      layer->Exec_AddShape(std::move(row), false);
      auto text = std::make_unique<fiText>(cfRect(SRect(10, top - 10, 1000, top - 290)), "Name");
      text->SetProperty(formItem::kPropRowKey, key);
      text->Exec_SnapshotProperty();
      // The value is set after the text's snapshot, which is thus taken before "Ann", "Bob" or
      // "Cy" is in place.
      text->Exec_SetTextValue(names[i]);
      layer->Exec_AddShape(std::move(text), false);
    }
    auto workbook = std::make_unique<kWrkBk>();
    drawing = workbook->Exec_AppendDrawing(std::move(form));
    document = std::make_unique<CCasebookDoc>(std::move(workbook));
    frame->Show();
    window = new kWndFormEntry;
    window->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    window->SetFormDrawing(document.get(), "", drawing->Qry_Id(), true, 0);
  }
  // The window lets go of the form while the document still exists, because members are destroyed
  // after this body. Destroying a top-level frame is deferred by the toolkit, so pending events
  // are dispatched before the row services are emptied.
  ~RowWindowTest() override
  {
    window->ClearFormDrawing();
    frame->Destroy();
    DispatchPendingEvents();
    SetFormRowServices({});
  }
  // Reads through the window's entry items rather than the layer's shapes, so a result also shows
  // whether the items were rebuilt after a row change.
  std::vector<std::string> EntryTexts() const
  {
    std::vector<std::string> texts;
    for (int index = 0; index < window->Items().Qry_Count(); ++index)
      texts.push_back(window->Items().Qry_Item(index)->Qry_StoredText(*drawing));
    return texts;
  }

  std::unique_ptr<CCasebookDoc> document;
  kDrawing* drawing = nullptr;
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "form", wxDefaultPosition, wxSize(420, 340));
  kWndFormEntry* window = nullptr;
};

TEST_F(RowWindowTest, AMenuCommandAndAPostedRowMessageChangeTheRowsAndTheItemsFollow)
{
  ASSERT_EQ(EntryTexts(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  // Index 1 is Bob, the row the menu command is expected to delete.
  window->Items().SetTargetIndex(1);
  wxCommandEvent menu(wxEVT_MENU, static_cast<int>(Commands::kRowDelete));
  menu.SetEventObject(window);
  // Processing the event directly runs the handler before the call returns, so the texts can be
  // compared without dispatching.
  window->GetEventHandler()->ProcessEvent(menu);
  EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"Ann", "Cy"})) << "the target's row went";

  // A posted message returns before it is handled, so the item count must be awaited. Of Ann and
  // Cy, the first row goes.
  ASSERT_TRUE(PostMessage(window->Qry_MessageTarget(), Messages::kDeleteRow, 0, 0));
  EXPECT_TRUE(DispatchUntil([&] { return window->Items().Qry_Count() == 1; }));
  EXPECT_EQ(EntryTexts(), std::vector<std::string>{"Cy"});
  // The bounds are read after both deletions, so the window's stored page is compared with the
  // page as it is now.
  const SRect page = drawing->Qry_Bounds();
  EXPECT_EQ(window->FormCore().Qry_Page(), page) << "the window took the shorter page";
}

}  // namespace form_entry_row_window_test
