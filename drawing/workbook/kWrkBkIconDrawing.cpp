// The icon palette of a workbook's drawings: one icon per drawing, labelled and given a tool tip from
// the language strings of its symbol; the "Pictures" workbook's palette holds the user's pictures.
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/SymbolTips.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/styles/ksText.h"

#include <cctype>
#include <string_view>

namespace wrkbk_icon_drawing {

constexpr COLORREF kNoLine = static_cast<COLORREF>(-1);

// The language string, or the default without globals.
std::string LangString(std::string_view section, std::string_view key, std::string_view defaultText)
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr ? globals->GetLangString(section, key, defaultText) : std::string(defaultText);
}

std::string IconLabel(const kDrawing& drawing, const std::string& symbolName)
{
  if (!symbolName.empty())
    return SymbolTextWithLineBreaks(LangString("SymbolName", symbolName, symbolName));
  const std::string description = drawing.Qry_Property(kPropDescription);
  return SymbolTextWithLineBreaks(description.empty() ? drawing.GetName() : description);
}

// A numeric ToolMsg names a common tip; any other is dropped. Without a tip the symbol's own one.
std::string IconToolTip(const kShape& icon, const std::string& symbolName)
{
  std::string tip;
  const std::string message = icon.Qry_Property(kPropToolMsg);
  if (!message.empty() && std::isdigit(static_cast<unsigned char>(message.front())) != 0)
    tip = CommonSymbolTip(icon.Qry_PropertyInt(kPropToolMsg));
  if (tip.empty() && !symbolName.empty())
    tip = SymbolTextWithLineBreaks(LangString("SymbolTip", symbolName, ""));
  return tip;
}

// The palette drawing "*Icons*" with the text style and its one icon layer "IconLayer1" (profile 0,
// no line, no fill) that knows the workbook.
std::unique_ptr<kDrawing> NewIconDrawing(kWrkBk& workbook, const ksText& textStyle, kIconLayerEx*& layer)
{
  auto icons = std::make_unique<kDrawing>("*Icons*", kDgmScale(1, 1, 1.0, 1));
  icons->Qry_Style().Exec_AddText(textStyle);

  auto owned = std::make_unique<kIconLayerEx>("IconLayer1", &workbook);
  kStyle& look = owned->Qry_Style();
  look.SetProfile(0);
  look.SetLineColor(kNoLine, 0);
  look.ClearFill();
  layer = owned.get();
  icons->Exec_AppendLayer(std::move(owned));
  return icons;
}

// The user's pictures folder, else documents folder, else home folder.
std::string PictureFolder()
{
  std::string folder = FileUtil::GetPicturesFolder();
  if (folder.empty())
    folder = FileUtil::GetDocumentsFolder();
  if (folder.empty())
    folder = FileUtil::GetHomeFolder();
  return folder;
}

}  // namespace wrkbk_icon_drawing

std::unique_ptr<kDrawing> kWrkBk::Qry_IconDrawing(const SIZE& labelSize, const ksText& textStyle)
{
  using namespace wrkbk_icon_drawing;
  if (GetName() == "Pictures")
    return Qry_PictureIconDrawing(PictureFolder(), labelSize, textStyle);

  kIconLayerEx* layer = nullptr;
  std::unique_ptr<kDrawing> icons = NewIconDrawing(*this, textStyle, layer);

  for (int i = 0; i < Qry_DrawingCount(); ++i) {
    kDrawing& drawing = *Qry_DrawingAt(i);
    const std::string symbolName = drawing.Qry_IconSymbolId();
    std::unique_ptr<kShape> icon = drawing.Qry_IconShape(IconLabel(drawing, symbolName), labelSize, textStyle);
    if (!icon)
      continue;
    icon->SetProperty(kPropSymbSetPath, drawing.Qry_Property(kPropSymbSetPath));
    // An empty tip removes a ToolMsg that named no common tip.
    icon->SetProperty(kPropToolMsg, IconToolTip(*icon, symbolName));
    layer->Exec_AddShape(std::move(icon), false);
  }
  return icons;
}

std::unique_ptr<kDrawing> kWrkBk::Qry_PictureIconDrawing(const std::string& folder, const SIZE& labelSize,
                                                         const ksText& textStyle)
{
  using namespace wrkbk_icon_drawing;
  kIconLayerEx* layer = nullptr;
  std::unique_ptr<kDrawing> icons = NewIconDrawing(*this, textStyle, layer);
  layer->SetFlag(kLayer::kFlagSet, kIconLayerEx::kFlagEvidenceLinks, true);
  layer->Exec_LoadPictureFolder(folder, labelSize, textStyle);
  return icons;
}
