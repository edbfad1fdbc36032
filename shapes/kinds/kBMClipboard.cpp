// The bitmap shape on the clipboard: its copy in the private format with its picture beside it, and
// Paste Replace by the clipboard's bitmap.
#include "afx/MessageBox.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/settings/CachedSettingQueries.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/blocks/ShapeClipBlock.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ImageShapeServices.h"

namespace {
constexpr UINT kBmDeleteTitle = 7100;
}  // namespace

// Builds the private block from this shape alone. Without current globals the private format is 0,
// and an unsound picture leaves the bitmap entry null, so the result rests on what the clipboard
// accepts.
bool kBM::Exec_CopyToClipboard(const kDgmScale& scale)
{
  ClipboardContent content;
  const kGlobals* globals = GetCurrentGlobals();
  content.privateFormat = globals != nullptr ? globals->GetCmdClipFormat() : 0;
  content.privateBlock = WriteShapeClipBlock(scale, {this});
  content.dib = Qry_PackedDib();
  return SetClipboardContent(content);
}

// The replacement is made and checked before any command is added, so every early return leaves
// the drawing as it was.
void kBM::Exec_PasteReplace(event_cmd& event, ICmdMachine& machine)
{
  const GlobalBlock dib = GetClipboardBlock(kClipboardDibFormat);
  const ImageShapeServices images = GetImageShapeServices();
  if (!dib || !images.fromDib)
    return;
  std::string error;
  std::unique_ptr<kShape> image = images.fromDib(dib, event.context, error);
  // An error text counts as failure even when an image came with it. It is shown only while
  // message display is on.
  if (!error.empty() || !image) {
    if (!error.empty() && IsMessageDisplayOn())
      AfxMessageBox(error, MB_OK | MB_ICONERROR);
    return;
  }
  // The new rectangle takes Qry_Bounds, which includes the line margin, and must be set while this
  // function still owns the image.
  if (kCfWrap* wrap = image->Qry_AsCfWrap())
    wrap->Exec_SetFigure(cfRect(Qry_Bounds()));
  Exec_AddDeleteSelf(machine, kBmDeleteTitle);
  Exec_AddNewShape(machine, std::move(image), true);
}
