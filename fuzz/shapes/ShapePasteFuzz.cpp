// What a paste and the shapes' keyed notifications read from outside. The first two bytes give, low byte
// first, the length of the packed bitmap that follows, which another program put on the clipboard:
// pasted into a layer's shape manager and over a bitmap shape (Paste Replace), each time read by the
// bitmap shape as a picture. The rest is the XML a notification carries to a text shape: the text
// background colour it takes on.

#include "core/seams/desktop/ClipboardServices.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/shape/kShape.h"
#include "shapes/tests/ShapeFakes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

GlobalBlock g_offered;

// The clipboard offers the input's bitmap, and a picture on it becomes a bitmap shape.
void Install()
{
  RegisterClosedFigureKinds();
  ClipboardServices clipboard;
  clipboard.getBlock = [](UINT format) { return format == kClipboardDibFormat ? g_offered : GlobalBlock(); };
  SetClipboardServices(std::move(clipboard));
  ImageShapeServices images = GetImageShapeServices();
  images.fromDib = [](const GlobalBlock& dib, kDrawWndContext*, std::string&) -> std::unique_ptr<kShape> {
    return std::make_unique<kBM>(dib);
  };
  SetImageShapeServices(std::move(images));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const bool installed = (Install(), true);
  (void)installed;
  if (size < 2)
    return 0;
  const std::size_t length = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
  g_offered = length > 0 ? GlobalBlock(data + 2, length) : GlobalBlock();

  kDrawWndContext context;
  std::vector<std::unique_ptr<kShape>> pasted;
  kShapeManager::Qry_ClipboardShapes(pasted, &context, nullptr);
  for (const std::unique_ptr<kShape>& shape : pasted)
    shape->Qry_Bounds();

  kBM picture(GlobalBlock{});
  FakeCmdMachine machine;
  event_cmd paste(0, &context);
  picture.Exec_PasteReplace(paste, machine);

  kShape text;
  text.SetText(nullptr, {}, "a");
  kBroadcastResources resources;
  text.Ntfy_broadcast("TEXTBKCOLOR_UNINHERIT",
                      std::string(reinterpret_cast<const char*>(data) + 2 + length, size - 2 - length), resources);
  return 0;
}
