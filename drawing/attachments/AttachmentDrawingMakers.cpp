/*
 * Builds the drawings that stand for attached files and registers their makers as services. A
 * picture becomes an image page with one layer and an icon; another file is held by a
 * kStrmWrapDrawing, which wrapFile creates and writeWrappedFile later stores under a GUID.
 */
#include "drawing/attachments/AttachmentDrawingMakers.h"

#include "core/seams/model/AttachmentDrawings.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "gdi/objects/Dib.h"
#include "shapes/kinds/kBM.h"

namespace attachment_drawing_makers {

constexpr char kImageSceneType[] = "10";
constexpr char kImageLayer[] = "Image";
// Cleared on an attachment's image page.
constexpr DWORD kDrawingFlagCleared = 0x1;
constexpr int kThumbnailBits = 24;

}  // namespace attachment_drawing_makers

std::unique_ptr<kDrawing> MakeAttachmentImageDrawing(const std::string& name, const kDgmScale& scale,
                                                     std::unique_ptr<kShape> image, const CBitmap* thumbnail,
                                                     ICasebookDocument& document)
{
  using namespace attachment_drawing_makers;
  auto drawing = std::make_unique<kDrawing>(name, scale);
  drawing->SetProperty(kPropSceneType, kImageSceneType);
  drawing->Exec_ResetTextHeight();
  drawing->SetFlag(kDrawing::kFlagSet, kDrawingFlagCleared, false);
  // Without a layer or an image the page is still returned, only without a picture.
  if (kLayer* layer = drawing->Exec_AddLayer(kImageLayer); layer && image)
    layer->Exec_AddShape(std::move(image), false);
  if (thumbnail && thumbnail->IsValid()) {
    drawing->Exec_SetIcon(std::make_unique<kBM>(GlobalBlock(Dib::FromBitmap(*thumbnail, kThumbnailBits).Packed())));
  } else {
    // Rendered after the shape was added, so the icon can show the image.
    static_cast<IDrawing&>(*drawing).Exec_RebuildThumbnail(document);
  }
  return drawing;
}

void InstallAttachmentDrawings()
{
  // Starts from the installed set and replaces three entries, so the other services stay as they
  // are.
  AttachmentDrawingServices services = GetAttachmentDrawingServices();
  services.makeImageDrawing = [](const std::string& name, const kDgmScale& scale, std::unique_ptr<kShape> image,
                                 const CBitmap* thumbnail, ICasebookDocument& document) -> std::unique_ptr<IDrawing> {
    return MakeAttachmentImageDrawing(name, scale, std::move(image), thumbnail, document);
  };
  services.wrapFile = [](const std::string& name, const std::string& path, const kDgmScale& scale,
                         std::string& error) -> std::unique_ptr<IDrawing> {
    // The constructor reports failure through this result. On failure the wrapper is destroyed on
    // return and its message handed to the caller.
    kResult result(true, 0, 0, 0);
    auto wrapper = std::make_unique<kStrmWrapDrawing>(name, path, scale, result);
    if (result.m_ok)
      return wrapper;
    error = result.m_msgText;
    return nullptr;
  };
  services.writeWrappedFile = [](IDrawing& drawing, storage::Storage& storage, const std::string& guid) {
    // A drawing of another class has no wrapped bytes; the answer is false and nothing is written.
    auto* wrapper = dynamic_cast<kStrmWrapDrawing*>(&drawing);
    if (!wrapper)
      return false;
    wrapper->StoreContents(storage, guid);
    // A wrapper whose stream could not be written keeps its bytes and its old storage name.
    return wrapper->Qry_StorageName() == guid;
  };
  SetAttachmentDrawingServices(std::move(services));
}
