// The editor frame with the form entry view that start-up installs: the frame makes the real view,
// showing a form page binds it, the frame's record names the view, and the frame's idle pass shows
// the focused item's status text.
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/tests/BuiltEditorFrame.h"
#include "core/commands/WindowMessages.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiText.h"
#include "forms/startup/FormServices.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "geometry/figures/closed/cfRect.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"
#include "ui/views/CViewFormEntry.h"
#include "ui/views/FormEntryViewInstall.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>

namespace form_entry_frame_test {
namespace {

// Builds a one-item form page in memory, hands it to a real frame through a document, then drives
// the frame by navigation and an idle message instead of calling the view directly. The installers
// change process-wide state, so they run before the frame makes its view, and the frame parts are
// put back at the end. The frame works on a document that the test owns, which fixes the order of
// the teardown.
constexpr WORD kPropSceneType = 82;
constexpr int kFormScene = 1;

TEST(FormEntryFrameTest, TheFrameMakesTheRealViewAndItsIdlePassShowsTheFocusedItemsStatusText)
{
  TempProfile profile;
  FakeStringTable strings;
  RegisterShapeCmdKinds();
  InstallFormServices();
  // Copied before the install changes the slot; read any later, it would hold the new parts and
  // the restore at the end would undo nothing.
  const FrameParts previous = FramePartsSlot().Get();
  InstallFormEntryView();
  EXPECT_TRUE(IsFormEntryViewInstalled());

  auto workbook = std::make_unique<kWrkBk>();
  auto page = std::make_unique<kDrawing>("Incident", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
  page->SetPropertyInt(kPropSceneType, kFormScene);
  kLayer* layer = page->Exec_AddLayer("Form Entry");
  auto date = std::make_unique<fiText>(cfRect(SRect(0, 1000, 2000, 600)), "Date");
  // Set while date still points to the item, since the move into the layer empties it. This is the
  // text expected in the status bar.
  date->SetProperty(formItem::kPropToolTip, "Date of the incident");
  layer->Exec_AddShape(std::move(date), false);
  kDrawing* form = workbook->Exec_AppendDrawing(std::move(page));
  auto document = std::make_unique<CCasebookDoc>(std::move(workbook));
  // The unique_ptr owns the document, so the document must not delete itself as well.
  document->m_bAutoDelete = false;

  auto* frame = new BuiltEditorFrame(document.get());
  ASSERT_EQ(frame->Build(), 0);
  ASSERT_TRUE(frame->CreateFormEntryView());
  auto* view = dynamic_cast<CViewFormEntry*>(frame->GetView(FrameView::FormEntry)->Window());
  ASSERT_NE(view, nullptr) << "the frame made the real view";

  frame->ShowNavTarget(kNavFormEntry, std::to_string(form->Qry_Id()), form->GetName(), "", "", false);
  ASSERT_NE(view->EntryWindow(), nullptr);
  EXPECT_EQ(view->EntryWindow()->Qry_Drawing(), form) << "the navigation loaded the view";
  EXPECT_EQ(frame->ActiveFormView().activeView, view);
  // Focus arrives through dispatched events, so the test pumps them until index 0, the page's
  // single item, has it.
  ASSERT_TRUE(DispatchUntil([&] { return view->EntryWindow()->Items().Qry_FocusIndex() == 0; }))
      << "the first item took the focus";

  wxStatusBar* status = frame->GetStatusBar();
  ASSERT_NE(status, nullptr);
  // A marker text: an idle pass that writes nothing would leave "before" and fail the comparison.
  status->SetStatusText("before", 0);
  frame->SendFrameMessage(Messages::kIdleUpdate, 0, 0);
  EXPECT_EQ(status->GetStatusText(0).utf8_string(), "Date of the incident");

  // Destroy may defer the deletion of a top-level window, so pending events are run while the
  // document, a local, is still alive.
  frame->Destroy();
  DispatchPendingEvents();
  FramePartsSlot().Set(previous);
  SetFormRowServices({});
}

}  // namespace
}  // namespace form_entry_frame_test
