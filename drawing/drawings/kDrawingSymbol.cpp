// The shape that stands for a symbol drawing when it is placed, dragged or shown as an icon.
#include "afx/TextUtil.h"
#include "core/app/CAppCommon.h"
#include "core/display/viColor.h"
#include "core/seams/libraries/ISymbolMgr.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "shapes/styles/ksText.h"

#include <array>
#include <string_view>

namespace drawing_symbol {
namespace {
// Numbers 71 in the property table; it receives the catalogue's label text in ApplyCatalogueTexts.
constexpr WORD kPropPropBarLabel = 71;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kAliceWhite = 0xF0FBFF;

// Sources whose symbols keep their colours, each compared over its own length.
constexpr std::array<std::string_view, 10> kKeepColourSources = {"milt_", "milu_",  "milm_",     "m_bomb", "ers_",
                                                                 "blood", "m_clue", "m_alcohol", "hazmat", "links"};

bool IsStreet(const kShape& shape)
{
  return IsOfClassNamed(shape, "kStrt");
}

// The source is lowered once and each table entry is compared only with its start, so entries must
// be written in lower case to match. "MILT_Tank\X" begins with "milt_" and keeps its colours,
// while "my_milt_" does not.
bool KeepsColours(const std::string& source)
{
  const std::string lower = TextUtil::ToLower(source);
  for (std::string_view prefix : kKeepColourSources)
    if (std::string_view(lower).substr(0, prefix.size()) == prefix)
      return true;
  return false;
}

void GiveLaneWidth(kShape& street, const kDgmScale& scale)
{
  const int width = scale.GetLengthSetting("StreetDefaults", "TravelLaneWidth", "10 ft", 0);
  // A width of 0 leaves the street with the lane width it already has.
  if (width != 0)
    SetStreetTravelLaneWidth(street, width);
}

// Without the application, its symbol manager or a catalogue entry for the symbol path, the shape
// stays untouched. The text is replaced only when the shape has a text style and the catalogue
// text is not empty, but both property bar values are written even when empty.
void ApplyCatalogueTexts(kShape& symbol)
{
  CAppCommon* app = GetAppCommon();
  ISymbolMgr* manager = app != nullptr ? app->GetSymbolMgr() : nullptr;
  ISymbolMgr::CatalogueTexts texts;
  if (manager == nullptr || !manager->Qry_CatalogueTexts(symbol.Qry_Property(kPropSymbolPath), texts))
    return;
  if (ksText* text = symbol.Qry_Style().Qry_Text(); text != nullptr && !texts.symbolText.empty())
    text->SetText(texts.symbolText);
  symbol.SetProperty(kPropPropBarProfName, texts.propBarProfName);
  symbol.SetProperty(kPropPropBarLabel, texts.propBarLabelText);
}

void FillGroupWhite(kShape& group)
{
  const SymbolShapeServices services = GetSymbolShapeServices();
  // The service is optional: when none is installed the group keeps its fill.
  if (services.fillWhite)
    services.fillWhite(group);
}

// A fill of RGB 0 counts as uncoloured, so black parts stay black when the others turn white.
bool HasColouredFill(const kShape& shape)
{
  viColor fill;
  return shape.Qry_Style().Qry_FillColor(fill) && fill.Qry_RGB() != 0;
}

// The white filling that [Visual] SymbolFillWhite turns on.
void FillWhite(kShape& symbol)
{
  // A kLnTp is drawn white by its line colour; its fill is not looked at.
  if (IsOfClassNamed(symbol, "kLnTp")) {
    symbol.Qry_Style().SetLineColor(kWhite, 0);
  } else if (HasColouredFill(symbol)) {
    if (IsOfClassNamed(symbol, "kRSymb"))
      FillGroupWhite(symbol);
    else
      symbol.Qry_Style().SetFill(kWhite, 1, 0);
  }
  // Text in either near-white colour would vanish on a white filling, so it turns black. This runs
  // for each kind of shape, whether or not a fill was changed above.
  viColor colour;
  if (ksText* text = symbol.Qry_Style().Qry_Text();
      text != nullptr && text->Qry_TextColor(colour) && (colour.Qry_RGB() == kWhite || colour.Qry_RGB() == kAliceWhite))
    text->SetTextColor(viColor(0));
}
}  // namespace
}  // namespace drawing_symbol

// Returns null when there is no "Symbol" layer or the layer yields no shape; otherwise the caller
// owns the new shape.
std::unique_ptr<kShape> kDrawing::Exec_MakeSymbol(const kDgmScale& scale)
{
  kLayer* layer = Qry_Layer("Symbol");
  if (layer == nullptr)
    return nullptr;
  std::unique_ptr<kShape> symbol = layer->Qry_MakeSymbol(scale, *this);
  if (!symbol)
    return nullptr;
  const bool street = drawing_symbol::IsStreet(*symbol);
  if (street)
    drawing_symbol::GiveLaneWidth(*symbol, scale);
  // The stored text keeps its backslash: it names the symbol, not a path on this machine.
  symbol->SetProperty(kPropSource, Qry_Property(kPropFile) + "\\" + m_name);
  drawing_symbol::ApplyCatalogueTexts(*symbol);
  // The source property must be set before this test, because KeepsColours decides by it. Streets
  // are left out whatever their source.
  if (IniReadInt("Visual", "SymbolFillWhite", 0) == 1 && !street &&
      !drawing_symbol::KeepsColours(symbol->Qry_Property(kPropSource)))
    drawing_symbol::FillWhite(*symbol);
  return symbol;
}

// Prefers the picture on the "Drag Image" layer and falls back to the ordinary symbol when that
// layer is absent or has no extent.
std::unique_ptr<kShape> kDrawing::Qry_DragSymbol(const kDgmScale& scale)
{
  std::unique_ptr<kShape> symbol;
  bool fromDragLayer = false;
  if (kLayer* drag = Qry_Layer("Drag Image"); drag != nullptr) {
    const SRect bounds = drag->Qry_Bounds();
    // An extent of one unit in either direction is enough, so a flat horizontal or vertical line
    // still counts as a drag image.
    if (bounds.Width() >= 1 || bounds.Height() >= 1) {
      symbol = drag->Qry_MakeDragImage();
      // Set even if no image came back: the result is then null, with no second try through
      // Exec_MakeSymbol.
      fromDragLayer = true;
    }
  }
  if (!fromDragLayer)
    symbol = Exec_MakeSymbol(scale);
  if (!symbol)
    return nullptr;
  if (drawing_symbol::IsStreet(*symbol))
    drawing_symbol::GiveLaneWidth(*symbol, scale);
  // A drag image keeps its own colours. The fallback symbol is whitened here without asking the
  // SymbolFillWhite setting.
  if (!fromDragLayer) {
    if (IsOfClassNamed(*symbol, "kRSymb") && !TextUtil::EqualsNoCase(symbol->Qry_Property(kPropClass), "ers"))
      drawing_symbol::FillGroupWhite(*symbol);
    else if (IsOfClassNamed(*symbol, "kArtic") && drawing_symbol::HasColouredFill(*symbol))
      symbol->Qry_Style().SetFill(drawing_symbol::kWhite, 1, 0);
  }
  return symbol;
}
