// Placing link symbols at the mouse pointer: evidence and link items dropped on the drawing window
// (40016) and files inserted where the pointer is (40809 with a file).
#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layerinput/LayerInputSupport.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "imaging/CISImageEx.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"

#include <utility>

namespace layer_link_placement {
namespace {
constexpr UINT kNoLinkPlacementMessage = 5223;
constexpr UINT kAddShapeTitle = 5559;
constexpr const char* kImageLinkSymbol = "CAMERA";
constexpr const char* kFileLinkSymbol = "ARROW";
}  // namespace
}  // namespace layer_link_placement

// Reads the pointer in client pixels from the event's window and converts it through the event's
// device context. On false, `point` is left as it was, so callers must test the result before
// using it.
bool kLayer::Qry_CursorWorldPoint(kDrawWndContext* context, SPoint& point)
{
  const SDC* dc = Qry_EventDC(context);
  IDrawingWindow* window = context != nullptr ? context->Qry_Window() : nullptr;
  POINT client{0, 0};
  if (dc == nullptr || window == nullptr || !window->Qry_CursorPos(client))
    return false;
  point = dc->DeviceToWorld(client);
  return true;
}

void kLayer::Exec_PlaceLink(event_cmd& event, ICmdMachine& machine)
{
  SPoint cursor;
  // An empty texts[0] ends the command before the pointer is read. Without a window or a device
  // context there is no world point, and nothing is placed.
  if (event.texts[0].empty() || !Qry_CursorWorldPoint(event.context, cursor))
    return;
  // For this command texts[4] carries the symbol name and texts[2] the link text.
  Exec_PlaceLinkSymbol(cursor, machine, event.texts[4], event.texts[2]);
}

void kLayer::Exec_PlaceFileLink(const std::string& file, event_cmd& event, ICmdMachine& machine, const SPoint& cursor)
{
  using namespace layer_link_placement;
  // Message 1775: the frame attaches the file and answers the link text that stands for it.
  std::string linkText;
  const CAppCommon* app = GetAppCommon();
  // Without an active frame the link text stays empty, and the symbol is still placed.
  if (IEditorFrame* frame = app != nullptr ? app->GetActiveFrame() : nullptr)
    linkText = frame->Exec_AttachFile(file);
  // The symbol follows the extension in texts[4], not `file`: a non-zero file type gives CAMERA,
  // zero gives ARROW.
  const bool image = CISImageEx::GetFileTypeFromExtension(event.texts[4]) != 0;
  Exec_PlaceLinkSymbol(cursor, machine, image ? kImageLinkSymbol : kFileLinkSymbol, linkText);
}

void kLayer::Exec_PlaceLinkSymbol(const SPoint& cursor, ICmdMachine& machine, const std::string& symbolName,
                                  const std::string& linkText)
{
  using namespace layer_link_placement;
  // Both placing paths end here, so this one check keeps link symbols off a field measurements
  // layer. The user is told when there is an application object; the refusal does not depend on
  // it.
  if (IsFieldMeasurementsLayer()) {
    if (CAppCommon* app = GetAppCommon())
      app->ShowMessageId(kNoLinkPlacementMessage, MB_OK);
    return;
  }
  auto* drawing = dynamic_cast<kDrawing*>(machine.Qry_Drawing());
  if (drawing == nullptr)
    return;
  std::unique_ptr<kShape> link = Exec_MakeLinkSymbol(*drawing, symbolName, linkText);
  if (!link)
    return;
  // The symbol gets its position while it is still owned here, because the next call hands it over
  // to the queued command.
  link->Exec_MoveTo(cursor);
  layer_input::QueueAddition(machine, std::move(link), kAddShapeTitle);
}
