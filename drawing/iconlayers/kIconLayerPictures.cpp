// The picture palette: one icon per picture file of a folder, dragged as an evidence link.
#include "core/base/MathUtil.h"
#include "core/display/kResourcePath.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/SlowProgress.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "imaging/CISImageEx.h"
#include "shapes/kinds/kBM.h"

#include <filesystem>
#include <system_error>

namespace icon_layer_pictures {
namespace {
constexpr UINT kProcessingCaption = 5450;
// Work done sooner than this never shows the progress dialog.
constexpr DWORD kProgressDelayMs = 1500;

// The folder's picture files, by their extensions, in the order the file system lists them.
std::vector<std::string> PictureFiles(const std::string& folder)
{
  std::vector<std::string> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (it->is_directory(kind))
      continue;
    const std::string path = it->path().string();
    if (CISImageEx::GetFileTypeFromExtension(it->path().filename().string()) != 0)
      files.push_back(path);
  }
  return files;
}

// The picture scaled to the icon width, keeping its aspect ratio, as a bitmap shape carrying its
// path and title; null when it does not load, scale or convert.
std::unique_ptr<kBM> PictureShape(const std::string& path, std::int32_t width)
{
  CISImageEx image;
  if (image.LoadFile(path) != 0 || image.GetWidth() <= 0 || image.GetHeight() <= 0)
    return nullptr;
  // The icon width over the picture's width-to-height ratio.
  const double ratio = static_cast<double>(image.GetWidth()) / image.GetHeight();
  if (image.ResizeTo(width, RoundToInt(width / ratio)) != 0)
    return nullptr;
  if (image.GetDepth() != 24 && image.ConvertTo24Bit() != 0)
    return nullptr;
  const GlobalBlock dib = image.ToDIB();
  if (dib.IsNull())
    return nullptr;
  auto shape = std::make_unique<kBM>(dib);
  shape->SetProperty(kPropFile, path);
  kResourcePath parts;
  if (parts.SetPath(path))
    shape->SetProperty(kPropLabel, parts.GetTitle());
  return shape;
}

}  // namespace
}  // namespace icon_layer_pictures

void kIconLayerEx::Exec_LoadPictureFolder(const std::string& folder, const SIZE& size, const ksText& labelStyle)
{
  using namespace icon_layer_pictures;
  ScopedBusyIndicator busy(true);
  std::vector<DWORD> ids;
  Qry_ShapeIds(ids);
  for (const DWORD id : ids)
    Exec_RemoveShape(id);
  const std::vector<std::string> files = PictureFiles(folder);
  // A slow load shows its progress, without Cancel: the folder loads whole.
  SlowProgress progress(
      [] {
        std::unique_ptr<IProgressDialog> dialog = CreateProgressDialog(nullptr, kProcessingCaption);
        if (dialog)
          dialog->HideCancel();
        return dialog;
      },
      kProgressDelayMs);
  for (std::size_t done = 0; done < files.size(); ++done) {
    progress.Advance(static_cast<int>(files.size()));
    const std::unique_ptr<kBM> picture = PictureShape(files[done], size.cx);
    if (!picture)
      continue;
    if (std::unique_ptr<kShape> icon = picture->Exec_MakeIcon(size.cx, size.cy, labelStyle))
      Exec_AddShape(std::move(icon), false);
  }
}
