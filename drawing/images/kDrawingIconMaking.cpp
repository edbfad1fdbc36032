// Where a drawing's icon comes from and goes to: a BMP file, the symbol rendered small, the first
// image of the "Image" layer, the clipboard and a storage's thumbnail stream.
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "drawing/drawings/TempWorkFile.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ImageShapeServices.h"

#include <cstdio>
#include <utility>

namespace drawing_icon_making {
// The export that makes the icon: 8 bits at 56 pixels per inch, 1 by 0.573 inch (56 by 32 pixels)
// with a margin of 3 pixels, sizes in 1/2540 inch.
constexpr short kIconDepth = 8;
constexpr short kIconResolution = 56;
constexpr int kIconExportWidth = 2540;
constexpr int kIconExportHeight = 1455;
constexpr int kIconExportMargin = 140;
constexpr const char* kImageLayer = "Image";
constexpr const char* kSymbolLayer = "Temp";

kBM* AsBitmap(kShape* icon)
{
  return dynamic_cast<kBM*>(icon);
}
}  // namespace drawing_icon_making

void kDrawing::Exec_SetIconFromFile(CFile& file)
{
  using namespace drawing_icon_making;
  Exec_SetIcon(std::make_unique<kBM>(SRect(0, kIconHeight, kIconWidth, 0), file));
}

bool kDrawing::Exec_MakeIcon()
{
  using namespace drawing_icon_making;
  std::unique_ptr<kShape> symbol = Exec_MakeSymbol(m_scale);
  if (!symbol)
    return false;
  // The symbol alone, in a copy that keeps the drawing's scale and style.
  kDrawing copy(*this);
  copy.Exec_RemoveAllLayers();
  auto layer = std::make_unique<kLayer>(kSymbolLayer);
  layer->Exec_AddShape(std::move(symbol), false);
  copy.Exec_AppendLayer(std::move(layer));
  if (copy.Qry_Bounds().IsEmpty())
    return false;
  TempWorkFile picture;
  std::string error;
  if (!picture.Make("bmp", error))
    return false;
  std::remove(picture.Path().c_str());
  if (!copy.Exec_ExportImage(picture.Path(), kIconDepth, kIconResolution, std::string(), kIconExportWidth,
                             kIconExportHeight, kIconExportMargin, error))
    return false;
  CFile file;
  CFileException exception(CFileException::none);
  if (!file.Open(picture.Path(), CFile::modeRead | CFile::shareDenyWrite, &exception))
    return false;
  Exec_SetIconFromFile(file);
  file.Abort();
  Exec_CopyIconToClipboard();
  return true;
}

bool kDrawing::Exec_MakeIconFromImage(ICasebookDocument& document)
{
  using namespace drawing_icon_making;
  kLayer* layer = Qry_Layer(kImageLayer);
  const ImageShapeServices images = GetImageShapeServices();
  if (layer == nullptr || !images.isImage || !images.makeBitmap)
    return false;
  for (const auto& member : layer->Qry_Shapes().Qry_Members()) {
    if (!images.isImage(*member))
      continue;
    std::unique_ptr<kShape> made = images.makeBitmap(*member, document);
    if (AsBitmap(made.get()) == nullptr)
      return false;
    Exec_SetIcon(std::unique_ptr<kBM>(static_cast<kBM*>(made.release())));
    return true;
  }
  return false;
}

bool kDrawing::Exec_CopyIconToClipboard()
{
  kBM* icon = drawing_icon_making::AsBitmap(m_icon.get());
  return icon != nullptr && icon->Exec_CopyToClipboard(m_scale);
}

bool kDrawing::Exec_PasteIcon()
{
  const GlobalBlock dib = GetClipboardBlock(kClipboardDibFormat);
  if (!dib)
    return false;
  // The clipboard's bytes come from any program: a bitmap the shape refuses leaves no picture.
  auto pasted = std::make_unique<kBM>(dib);
  if (pasted->Qry_Picture().empty())
    return false;
  if (kBM* icon = drawing_icon_making::AsBitmap(m_icon.get()))
    icon->SetDIB(dib);
  else
    Exec_SetIcon(std::move(pasted));
  return true;
}

void kDrawing::Exec_SaveIconThumbnail(storage::Storage& storage, const std::string& storagePath)
{
  if (kBM* icon = drawing_icon_making::AsBitmap(m_icon.get()))
    icon->SaveThumbnail(storage, storagePath, std::string());
}

void kDrawing::Exec_LoadIconThumbnail(storage::Storage& storage)
{
  if (kBM* icon = drawing_icon_making::AsBitmap(m_icon.get()))
    icon->LoadThumbnail(storage);
}

void kDrawing::Exec_SetIconProperty(WORD number, const std::string& text)
{
  if (m_icon)
    m_icon->SetProperty(number, text);
}
