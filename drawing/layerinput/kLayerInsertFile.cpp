/*
 * Inserts a file into the layer, from a path given with the command or chosen in a dialog. A given
 * path that is not a DXF file becomes a file link at the pointer when the pointer's position is
 * known. In the remaining cases a DXF file is imported as a symbol and another file as an image.
 * Both imports build the shape first and then pass it to QueueAddition, so a failed import queues
 * nothing.
 */
#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "core/app/CAppCommon.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/files/FileUtil.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/layerinput/LayerInputSupport.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/DxfImportServices.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/ImageShapeServices.h"

#include <algorithm>
#include <utility>

namespace layer_insert_file {
constexpr UINT kImageFilter = 6400;
constexpr UINT kDxfFilter = 6821;
constexpr UINT kDefaultExtensions = 6401;
constexpr UINT kInsertFileTitle = 6402;
constexpr UINT kImportDxfTitle = 6352;
constexpr UINT kImportImageTitle = 6403;
// The user waits for the insert: the importer shows its progress.
constexpr int kShowDxfProgress = 1;

// An empty text shows nothing, so callers can pass on whatever the import left in error.
void ShowInsertError(const std::string& text)
{
  CAppCommon* app = GetAppCommon();
  if (app != nullptr && !text.empty())
    app->ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
}

// The centre of the window's client area in world units; the origin without a drawing context.
SPoint ClientCentre(kDrawWndContext* context)
{
  const SDC* dc = Qry_EventDC(context);
  if (dc == nullptr)
    return SPoint(0, 0);
  const RECT client = context->Qry_ClientRect();
  // Halves of 64-bit sums, so no pair of device coordinates overflows.
  const POINT centre{static_cast<LONG>((std::int64_t{client.left} + client.right) / 2),
                     static_cast<LONG>((std::int64_t{client.top} + client.bottom) / 2)};
  return dc->DeviceToWorld(centre);
}

// Half the drawing's extent over the image's; 1.0 when the drawing (or the image) has none that way.
double FitRatio(std::int32_t drawingExtent, std::int32_t imageExtent)
{
  if (drawingExtent <= 0 || imageExtent <= 0)
    return 1.0;
  // An image 2000 wide in a drawing 1000 wide gives 0.5 * 1000 / 2000 = 0.25.
  return 0.5 * drawingExtent / imageExtent;
}

void InsertImage(const std::string& path, event_cmd& event, ICmdMachine& machine, const ICmdDrawing* drawing)
{
  ScopedBusyIndicator busy(true);
  const ImageShapeServices images = GetImageShapeServices();
  if (!images.fromFile)
    return;
  const SPoint centre = ClientCentre(event.context);
  std::string error;
  std::unique_ptr<kShape> image = images.fromFile(path, centre, event.context, error);
  // Tested before the shape itself: when there is an error text, an image that was returned as
  // well is discarded.
  if (!error.empty()) {
    ShowInsertError(error);
    return;
  }
  if (!image)
    return;
  if (drawing != nullptr) {
    const SRect extent = drawing->Qry_Bounds();
    const SRect bounds = image->Qry_Bounds();
    // A drawing of 1000 by 800 and an image of 2000 by 1000 give 0.25 and 0.4. The larger, 0.4,
    // shrinks the image to 800 by 400, half the drawing's height. An axis without extent gives
    // 1.0, which rules out scaling; images are never enlarged.
    const double ratio = std::max(FitRatio(extent.Width(), bounds.Width()), FitRatio(extent.Height(), bounds.Height()));
    // The larger ratio keeps the image at least half the drawing's extent on one axis.
    if (ratio < 1.0) {
      image->Exec_Scale(ratio);
      // The centre is read again after scaling, which may have moved it, and the image is shifted
      // back to the middle of the window.
      const SPoint scaled = image->Qry_Center();
      image->Exec_Offset(SPoint(centre.x - scaled.x, centre.y - scaled.y));
    }
  }
  layer_input::QueueAddition(machine, std::move(image), kImportImageTitle);
}

void InsertDxf(const std::string& path, event_cmd& event, ICmdMachine& machine, const ICmdDrawing* drawing)
{
  const kDgmScale scale = drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
  std::string error;
  std::unique_ptr<kShape> symbol = ImportDxfSymbol(path, scale, kShowDxfProgress, error);
  if (!symbol) {
    ShowInsertError(error);
    return;
  }
  layer_input::QueueAddition(machine, std::move(symbol), kImportDxfTitle);
  // The view zooms to the drawing's extent, posted as a menu command.
  if (event.context != nullptr)
    event.context->PostMessage(Messages::kCommand, Commands::kZoomToFit, 0);
}
}  // namespace layer_insert_file

void kLayer::Exec_InsertFile(event_cmd& event, ICmdMachine& machine)
{
  using namespace layer_insert_file;
  std::string path = event.texts[0];
  if (path.empty()) {
    const UINT filter = event.command == Commands::kInsertImage ? kImageFilter : kDxfFilter;
    IDrawingWindow* owner = event.context != nullptr ? event.context->Qry_Window() : nullptr;
    if (!AskOpenFile(owner, LoadResString(filter), LoadResString(kDefaultExtensions), LoadResString(kInsertFileTitle),
                     path))
      return;
  }
  SPoint cursor;
  // Tests texts[0] and not path, because path may have come from the dialog by now, and a file
  // chosen there is imported, not linked.
  if (!event.texts[0].empty() && Qry_CursorWorldPoint(event.context, cursor) &&
      TextUtil::ToLower(FileUtil::GetFileExtension(path, true)) != "dxf")
  {
    Exec_PlaceFileLink(path, event, machine, cursor);
    return;
  }
  // Only a kCmdMachine gives a drawing. With another machine the pointer is null: an image keeps
  // its size and a DXF file is imported at the default scale.
  const auto* commands = dynamic_cast<const kCmdMachine*>(&machine);
  const ICmdDrawing* drawing = commands != nullptr ? commands->Qry_CmdDrawing() : nullptr;
  if (TextUtil::ToLower(FileUtil::GetFileExtension(path, true)) == "dxf")
    InsertDxf(path, event, machine, drawing);
  else
    InsertImage(path, event, machine, drawing);
}
