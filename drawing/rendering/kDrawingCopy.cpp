// "Copy Drawing" and "Save as Image": the drawing on the clipboard as a bitmap and an enhanced
// metafile, and the image export dialog over the whole drawing.
#include "core/display/DibHelpers.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rendering/ExportFileDialog.h"
#include "shapes/events/kBroadcastResources.h"

namespace drawing_copy {
namespace {

// The clipboard's bitmap: 8 bits a pixel at 150 pixels per inch within 6.5 x 9 inches (1/2540 inch),
// cropped to the content.
constexpr int kCopyColorBits = 8;
constexpr int kCopyResolution = 150;
constexpr int kCopyWidth = 16510;
constexpr int kCopyHeight = 22860;

}  // namespace
}  // namespace drawing_copy

int kDrawing::Exec_CopyDrawing()
{
  namespace copy = drawing_copy;
  // The markers broadcast goes to a copy, so the drawing on screen keeps its own markers.
  kDrawing shown(*this);
  kBroadcastResources resources;
  shown.Ntfy_broadcast("FMPRINT_MARKERS", IniReadInt("PrintMeasurements", "InclFmMarkers", 0) != 0 ? "1" : "0",
                       resources);
  ClipboardContent content;
  GlobalBlock dib = shown.Qry_Bitmap(copy::kCopyColorBits, copy::kCopyResolution, copy::kCopyWidth, copy::kCopyHeight,
                                     0, true, nullptr, nullptr);
  if (!dib.IsNull() && CheckDib(std::span<const BYTE>(dib.Data(), dib.Size())))
    content.dib = std::move(dib);
  std::vector<BYTE> emf;
  int width = copy::kCopyWidth;
  int height = copy::kCopyHeight;
  if (shown.Exec_RenderEmf(emf, width, height, 0, true))
    content.enhancedMetafile = GlobalBlock(std::move(emf));
  if (content.dib.IsNull() && content.enhancedMetafile.IsNull())
    return 0;
  return SetClipboardContent(content) ? 1 : 0;
}

int kDrawing::Exec_SaveAsImage()
{
  if (Qry_Bounds().IsEmpty())
    return 0;
  const ExportDialogStart start = ExportDialogStartFromSettings(true);
  RunExportImageDialog(*this, start);
  return 1;
}
