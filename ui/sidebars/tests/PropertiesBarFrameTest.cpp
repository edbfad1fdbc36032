// The editor frame with the properties bar that start-up installs: showing an attachment makes the
// bar serve the attachment's first drawing through the drawing window the attachments view shows it in.

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/tests/BuiltEditorFrame.h"
#include "core/seams/casebook/CasebookParts.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/TempProfile.h"
#include "ui/sidebars/CPropertiesBar.h"
#include "ui/sidebars/PropertiesBarInstall.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/window.h>

namespace properties_bar_frame_test {
namespace {

constexpr std::uint16_t kPropGuid = 60;

// A shape without a panel of its own, so that the bar shows its measurement.
class MeasuredShape : public kShape {
public:
  explicit MeasuredShape(double value) : m_value(value) {}
  UINT Qry_PropertyDialogId() const override { return CPropertiesBar::kNoPanel; }
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale&) const override { out << m_value << " ft"; }

private:
  double m_value;
};

// What the attachments view was told and the drawing window it has once it shows an attachment.
struct AttachmentsViewState {
  std::vector<std::string> shown;
  kDrawing* drawing = nullptr;
  kDrawWndContext context;
};

// The attachments view: its drawing window exists only after it was given an attachment to show.
class AttachmentsViewDouble : public IFrameView {
public:
  AttachmentsViewDouble(wxWindow* frame, const wxRect& rect, AttachmentsViewState& state)
      : m_window(new wxWindow(frame, wxID_ANY, rect.GetPosition(), rect.GetSize())), m_state(state)
  {
    m_window->Hide();
  }
  wxWindow* Window() const override { return m_window; }
  void SetAttachment(const std::string& guid) override { m_state.shown.push_back(guid); }
  bool DrawingWindowTarget(kDrawing*& drawing, kDrawWndContext*& context) const override
  {
    if (m_state.shown.empty())
      return false;
    drawing = m_state.drawing;
    context = &m_state.context;
    return true;
  }

private:
  wxWindow* m_window;
  AttachmentsViewState& m_state;
};

// An attachment workbook with the Guid whose drawings each hold one selected shape of the measurement.
std::unique_ptr<kWrkBk> Attachment(const std::string& guid, const std::vector<double>& measurements,
                                   std::vector<kDrawing*>& drawings)
{
  auto workbook = std::make_unique<kWrkBk>();
  workbook->SetProperty(kPropGuid, guid);
  for (const double value : measurements) {
    kDrawing* drawing = workbook->Exec_AppendDrawing(std::make_unique<kDrawing>("Photo", kDgmScale()));
    drawing->Exec_AddLayer("Shapes")->Exec_AddShape(std::make_unique<MeasuredShape>(value), true);
    drawing->Exec_ActivateLayer("Shapes");
    drawings.push_back(drawing);
  }
  return workbook;
}

TEST(PropertiesBarFrameTest, ShowingAnAttachmentMakesTheBarServeItsFirstDrawingInTheViewsDrawingWindow)
{
  TempProfile profile;
  const SavedCasebookParts savedParts;
  InstallAttachColl();
  const FrameParts previous = FramePartsSlot().Get();
  InstallPropertiesBar();
  AttachmentsViewState view;
  FrameParts parts = FramePartsSlot().Get();
  parts.view = [&view, least = parts.view](FrameView kind, wxWindow* frame, const wxRect& rect, CCasebookDoc* document,
                                           CEditorInstance* editor) {
    return kind == FrameView::Attachments ? std::make_unique<AttachmentsViewDouble>(frame, rect, view)
                                          : least(kind, frame, rect, document, editor);
  };
  FramePartsSlot().Set(std::move(parts));

  auto document = std::make_unique<CCasebookDoc>(std::make_unique<kWrkBk>());
  document->m_bAutoDelete = false;
  kAttachColl* attachments = document->GetAttachments();
  ASSERT_NE(attachments, nullptr);
  std::vector<kDrawing*> photos;
  std::vector<kDrawing*> sketches;
  attachments->InsertTail(Attachment("{PHOTOS}", {12.34, 56.78}, photos));
  attachments->InsertTail(Attachment("{SKETCH}", {9.87}, sketches));

  auto* frame = new BuiltEditorFrame(document.get());
  ASSERT_EQ(frame->Build(), 0);
  ASSERT_TRUE(frame->CreateAttachmentEditor());
  auto* bar = dynamic_cast<CPropertiesBar*>(frame->GetPropertiesBar()->Window());
  ASSERT_NE(bar, nullptr) << "the frame made the installed bar";

  struct Case {
    const char* guid;
    kDrawing* expected;
    const char* status;
  };
  for (const Case& c : {Case{"{PHOTOS}", photos[0], "12.3 ft"}, Case{"{SKETCH}", sketches[0], "9.9 ft"}}) {
    view.drawing = c.expected;
    frame->ShowNavTarget(kNavAttachments, c.guid, c.guid, "", "", false);
    EXPECT_EQ(view.shown.back(), c.guid) << "the view shows the attachment";
    EXPECT_EQ(bar->CurrentDrawing(), c.expected) << c.guid;
    EXPECT_EQ(bar->Qry_DrawingId(), 0u) << c.guid;
    EXPECT_EQ(bar->Qry_StatusText(), c.status) << "the frame's refresh reached the drawing window: " << c.guid;
  }

  frame->Destroy();
  DispatchPendingEvents();
  FramePartsSlot().Set(previous);
}

}  // namespace
}  // namespace properties_bar_frame_test
