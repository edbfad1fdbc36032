#include "images/ui/evidence/EvidencePicture.h"

#include "core/files/FileHelpers.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/settings/kAppdataPath.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "imaging/CISImageEx.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace evidence_view {

namespace {

// The layer of an image page that holds the photograph.
constexpr char kImageLayer[] = "Image";
// How long the work folder keeps a pasted picture that was not deleted after attaching.
constexpr std::int64_t kPastedFileLifetime = 3600;

}  // namespace

bool Exec_PasteAttachment(const AttachFile& attach)
{
  const GlobalBlock dib = GetClipboardBlock(kClipboardDibFormat);
  if (!dib || !attach)
    return false;
  // The clipboard's bytes come from any program: only the validated reader sees them.
  CISImageEx picture;
  if (picture.FromDIB(dib) != 0)
    return false;
  std::string path;
  std::string error;
  if (!kAppdataPath().CreateTempFileName(path, "jpg", kPastedFileLifetime, error))
    return false;
  const bool saved = picture.SaveFile(path, ImageType::kJpeg) == 0 && FileExists(path);
  if (saved)
    attach(path);
  // Attached or not, the temporary file has done its work.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return saved;
}

kImage* Qry_PagePicture(kDrawing& page)
{
  kLayer* layer = page.Qry_Layer(kImageLayer);
  if (layer == nullptr)
    return nullptr;
  std::vector<kShape*> pictures;
  layer->Qry_ShapesOfClasses({RUNTIME_CLASS(kImage)}, pictures);
  return pictures.empty() ? nullptr : static_cast<kImage*>(pictures.front());
}

bool Exec_SaveImage(kDrawing& page, ICasebookDocument* document, bool original, const PictureSaveWindows& windows)
{
  kImage* picture = Qry_PagePicture(page);
  if (picture == nullptr)
    return false;
  // The save proposes the photograph's name; an unnamed one is named after its page.
  if (picture->Qry_Property(kPropFile).empty())
    picture->SetProperty(kPropFile, page.GetName());
  return original ? picture->ExportOriginal(document, windows.original)
                  : picture->ExportEdited(document, &page, windows.annotated);
}

}  // namespace evidence_view
