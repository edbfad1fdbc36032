// The editor frame with the rich-text view that start-up installs: the frame makes the real view, a
// rich-text target loads the box into it, and leaving for another page writes the edited text back.
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/tests/BuiltEditorFrame.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiRichText.h"
#include "forms/startup/FormServices.h"
#include "geometry/figures/closed/cfRect.h"
#include "richtext/RichTextConverter.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"
#include "ui/views/CTer.h"
#include "ui/views/CViewRichText.h"
#include "ui/views/RichTextViewInstall.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>

namespace rich_text_frame_test {
namespace {

// Follows one text through a full round trip: RTF in the item, plain text in the editor, an edit,
// and RTF in the item again. Navigation does both the loading and the storing; the test calls no
// load or save itself. Two pages are needed, the form that holds the box and a scene to leave for.
// The installer runs before the frame makes its view, and the previous frame parts return once the
// frame is gone.
TEST(RichTextFrameTest, TheFrameMakesTheRealViewWhichLoadsTheBoxAndWritesItBackWhenLeft)
{
  TempProfile profile;
  FakeStringTable strings;
  RegisterShapeCmdKinds();
  InstallFormServices();
  const FrameParts previous = FramePartsSlot().Get();
  InstallRichTextView();
  EXPECT_TRUE(IsRichTextViewInstalled());

  auto workbook = std::make_unique<kWrkBk>();
  auto page = std::make_unique<kDrawing>("Incident", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 1.0, 1440));
  kLayer* layer = page->Exec_AddLayer(CViewRichText::kFormEntryLayer);
  auto box = std::make_unique<fiRichText>(cfRect(SRect(1440, -720, 7200, -4320)), "Story");
  box->Qry_Style().Exec_AddText(ksText());
  // The outer parentheses belong to the raw string literal, so the item receives {\rtf1 Once}. The
  // 4 equals the length of the plain text "Once", not that of the RTF source.
  box->Exec_SetRichText(R"({\rtf1 Once})", 4);
  // Taken before the move empties box; the layer keeps the item, and the test needs its id and its
  // text later.
  fiRichText* item = box.get();
  layer->Exec_AddShape(std::move(box), false);
  kDrawing* form = workbook->Exec_AppendDrawing(std::move(page));
  auto* scene = workbook->Exec_AppendDrawing(
      std::make_unique<kDrawing>("Scene", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)));
  auto document = std::make_unique<CCasebookDoc>(std::move(workbook));
  document->m_bAutoDelete = false;

  auto* frame = new BuiltEditorFrame(document.get());
  ASSERT_EQ(frame->Build(), 0);
  ASSERT_TRUE(frame->CreateRichTextView());
  auto* view = dynamic_cast<CViewRichText*>(frame->GetView(FrameView::RichText)->Window());
  ASSERT_NE(view, nullptr) << "the frame made the real view";

  // The target here is the box, so its id comes first and the page that holds it follows as the
  // second id and name.
  frame->ShowNavTarget(kNavRichText, std::to_string(item->Qry_Id()), "Story", std::to_string(form->Qry_Id()),
                       form->GetName(), false);
  EXPECT_EQ(frame->ActiveFormView().activeView, view);
  EXPECT_EQ(view->Editor()->GetRtfText(), "Once") << "the navigation loaded the box";
  // Fixes where the edit lands: at the end, "Once" plus " more" gives "Once more", while at the
  // start it would give " moreOnce".
  view->Editor()->SetInsertionPointEnd();
  view->Editor()->WriteText(" more");

  frame->ShowNavTarget(kNavDiagramEditor, std::to_string(scene->Qry_Id()), scene->GetName(), "", "", false);
  richtext::RichTextConverter engine;
  // GetName returns the item's stored RTF here. Converting it to plain text keeps the check
  // independent of the formatting codes the editor writes.
  engine.Load(item->GetName());
  EXPECT_EQ(engine.PlainText(), "Once more") << "leaving wrote the text back";
  EXPECT_TRUE(view->ItemPath().empty()) << "and let the box go";

  // The frame goes before the document and workbook, which are locals freed at the end of the
  // scope; item, form and scene point into that workbook.
  frame->Destroy();
  DispatchPendingEvents();
  FramePartsSlot().Set(previous);
}

}  // namespace
}  // namespace rich_text_frame_test
