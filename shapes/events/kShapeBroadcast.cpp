// The kShape answers to the keyed notifications a workbook hands to every object of its drawings:
// symbol colour inheritance, text background and size, point-sized heights, the form set's save
// preparation and the renewal of the GUIDs of dynamic-row objects.
#include "core/base/GuidText.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/display/viColorXml.h"
#include "core/seams/model/IDrawing.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizProperties.h"
#include "geometry/PrintFit.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace {
// Has to stay in upper case: IsDynamicRowName raises only the name's characters before comparing.
constexpr std::string_view kDynamicRowPrefix = "DYNROW";

// The name begins with "DYNROW" in any letter case.
bool IsDynamicRowName(const std::string& name)
{
  // Keeps the index below inside the name; "DYNRO" is refused here.
  if (name.size() < kDynamicRowPrefix.size())
    return false;
  for (std::size_t i = 0; i < kDynamicRowPrefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != kDynamicRowPrefix[i])
      return false;
  return true;
}
}  // namespace

// Keys compare exactly, letter case included. Each of the first four branches returns, so the code
// from presave on sees only the save and GUID keys.
void kShape::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key == "SYMB_COLOR_INHERIT") {
    if (ksFill* fill = m_style.Qry_Fill())
      fill->Exec_MarkInheritedColour(key, data, resources);
    return;
  }
  if (key == "TEXTBKCOLOR_UNINHERIT") {
    ksText* text = m_style.Qry_Text();
    viColor own;
    // A background the text already has wins over the broadcast one, and changed is then left as
    // it was.
    if (text == nullptr || text->Qry_BkColor(own))
      return;
    XmlCursor xml;
    viColor colour;
    if (xml.Parse(data) && xml.FindNext() && ReadColourElement(xml, colour)) {
      text->SetTextBkColor(colour);
      resources.changed = 1;
    }
    return;
  }
  if (key == "TxtSize") {
    const double factor = AtofClassic(data);
    // Text that is no number also reads as 0, and scaling by 0 would lose the font height for
    // good.
    if (factor == 0.0)
      return;
    if (ksText* text = m_style.Qry_Text()) {
      text->Exec_ScaleFontHeight(factor);
      Exec_ResetHandles();
    }
    return;
  }
  if (key == "FIX_TEXT_HEIGHT") {
    // The cast gives null both for a record without a drawing and for a drawing that has no print
    // scale.
    if (const auto* drawing = dynamic_cast<const PrintableDrawing*>(resources.drawing))
      Exec_FixTextHeight(drawing->Qry_Scale());
    return;
  }
  const bool presave = key == "ZERURIZ_PRESAV";
  if (!presave && key != "GUIDS_PRE_REPLACE" && key != "GUIDS_NOW_REPLACE")
    return;
  // Comes before the name test because the row properties go from every shape, while the GUID goes
  // from dynamic-row objects only.
  if (presave) {
    SetProperty(kPropRowPlacement, {});
    SetProperty(kPropRowHidden, {});
  }
  if (!IsDynamicRowName(Qry_Property(kPropName)))
    return;
  if (presave) {
    SetProperty(kPropGuid, {});
    return;
  }
  Exec_ReplaceGuid(key, resources);
}

// Works in two passes over all shapes. The first maps each old GUID to a fresh one, the second
// reads the map. Shapes sharing a GUID overwrite the same entry, so the last fresh value counts
// and they still share one afterwards.
void kShape::Exec_ReplaceGuid(const std::string& key, kBroadcastResources& resources)
{
  const std::string guid = Qry_Property(kPropGuid);
  if (resources.replacementMap == nullptr || guid.empty())
    return;
  std::map<std::string, std::string>& map = *resources.replacementMap;
  if (key == "GUIDS_PRE_REPLACE") {
    if (std::string fresh = CreateGuidString(); !fresh.empty())
      map[guid] = std::move(fresh);
  } else if (key == "GUIDS_NOW_REPLACE") {
    // Without a usable entry the shape keeps its old GUID.
    if (const auto it = map.find(guid); it != map.end() && !it->second.empty())
      SetProperty(kPropGuid, it->second);
  }
}

// Returns the resulting height, or 0 when the scale is not actual size or no font is set.
int kShape::Exec_FixTextHeight(const kDgmScale& scale)
{
  if (!scale.Qry_IsActualSize())
    return 0;
  ksText* text = m_style.Qry_Text();
  LOGFONT font;
  if (text == nullptr || !text->Qry_Font(font))
    return 0;
  // A height that is not negative counts as logical already, so a repeated call does not convert
  // twice.
  if (font.lfHeight >= 0)
    return font.lfHeight;
  // |height| twentieths of a point are |height| twips; their logical length is the new height.
  font.lfHeight = std::abs(scale.TwipsToLogical(std::abs(static_cast<double>(font.lfHeight))));
  text->SetFont(font);
  return font.lfHeight;
}
