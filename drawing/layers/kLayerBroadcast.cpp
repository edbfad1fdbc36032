// The named notifications a layer answers and hands on to its members.

#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/seams/model/IDrawing.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "shapes/events/kBroadcastResources.h"

#include <cstdio>

namespace {

// The layer stands as the current layer of the record while its members answer.
class CurrentLayerScope {
public:
  CurrentLayerScope(kBroadcastResources& resources, kShape& layer) : m_resources(resources)
  {
    m_resources.layer = &layer;
  }
  ~CurrentLayerScope() { m_resources.layer = nullptr; }
  CurrentLayerScope(const CurrentLayerScope&) = delete;
  CurrentLayerScope& operator=(const CurrentLayerScope&) = delete;

private:
  kBroadcastResources& m_resources;
};

// "#RRGGBB" of a colour value whose low byte is red.
std::string HexColour(COLORREF rgb)
{
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  return text;
}
}  // namespace

bool kLayer::Qry_SymbolInheritColour(std::string& colour) const
{
  if (!TextUtil::EqualsNoCase(m_name, "Symbol"))
    return false;
  viColor fill;
  if (!Qry_Style().Qry_FillColor(fill) || fill.Qry_RGB() == kNoColour || fill.Qry_RGB() == kUnsetColour)
    return false;
  colour = HexColour(fill.Qry_RGB());
  return true;
}

void kLayer::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key == "SYMB_COLOR_INHERIT") {
    std::string colour;
    if (!Qry_SymbolInheritColour(colour))
      return;
    const CurrentLayerScope scope(resources, *this);
    m_shapes.Ntfy_broadcastAll(key, colour, resources);
    return;
  }

  kShape::Ntfy_broadcast(key, data, resources);
  if (key == "BRIEFING_ITEMS_GET") {
    std::vector<kShape*> rows;
    std::vector<kShape*> items;
    Qry_FormRowsAndItems(rows, items);
    if (!rows.empty())
      CollectBriefingItems(rows, items, resources);
  }
  {
    const CurrentLayerScope scope(resources, *this);
    m_shapes.Ntfy_broadcastAll(key, data, resources);
  }

  if (key == "ZERURIZ_PRESAV") {
    // An empty layer of a diagram keeps no text style in the zeruriz.
    if (resources.drawing != nullptr && AtoiClamped(resources.drawing->Qry_Property(kPropSceneType)) != 1 &&
        Qry_Bounds().IsEmpty())
      Qry_Style().Exec_RemoveText();
  } else if (key == "ZERURIZ_ED_PREACTIVATE") {
    std::vector<kShape*> rows;
    Qry_FormRows(rows);
    std::vector<DWORD> ids;
    for (kShape* row : rows)
      ids.push_back(row->Qry_Id());
    for (DWORD id : ids)
      Exec_RemoveShape(id);
    m_shapes.RecomputeLastId();
  }
}
