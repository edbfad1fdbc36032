/*
 * Resolves the id path of an edited object against the preview drawing at each call, so no shape
 * pointer is held between calls and callers must expect null. The free functions after the class
 * choose which blends an object offers and which unit a bare typed length takes.
 */
#include "attributes/ui/shapepages/ShapePageTarget.h"

#include "afx/TextUtil.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/kDgmScale.h"
#include "shapes/kinds/kCfWrap.h"

ShapePageTarget::ShapePageTarget(kDrawing* drawing, std::vector<DWORD> path)
    : m_drawing(drawing), m_path(std::move(path))
{}

std::vector<DWORD> ShapePageTarget::Qry_ParentPath() const
{
  if (m_path.empty())
    return {};
  // The empty check above must come first, since end() - 1 is undefined on an empty vector.
  return {m_path.begin(), m_path.end() - 1};
}

kShape* ShapePageTarget::Qry_Object() const
{
  if (m_drawing == nullptr)
    return nullptr;
  return m_drawing->Qry_FindByIdDeep(m_path.data(), 0, static_cast<int>(m_path.size()));
}

kShape* ShapePageTarget::Qry_Parent() const
{
  if (m_drawing == nullptr || m_path.empty())
    return nullptr;
  // One id fewer stops the search a level higher: the path {5, 9} looks up {5}, and {5} searches
  // with no ids.
  return m_drawing->Qry_FindByIdDeep(m_path.data(), 0, static_cast<int>(m_path.size()) - 1);
}

std::string ShapePageTarget::Qry_HoldingLayerName() const
{
  if (m_path.size() < 2 || m_drawing == nullptr)
    return {};
  kShape* found = m_drawing->Qry_FindByIdDeep(m_path.data(), 0, 1);
  kLayer* layer = found != nullptr ? found->Qry_AsLayer() : nullptr;
  return layer != nullptr ? layer->Qry_Name() : std::string();
}

void ShapePageTarget::Exec_Repaint() const
{
  if (m_repaint)
    m_repaint();
}

BlendOffers Qry_BlendOffers(const kShape& object)
{
  auto& shape = const_cast<kShape&>(object);
  // Layers return here whatever their name, so they never reach the closed-figure test.
  if (const kLayer* layer = shape.Qry_AsLayer()) {
    const bool symbol = TextUtil::EqualsNoCase(layer->Qry_Name(), "Symbol");
    return {symbol, symbol};
  }
  if (shape.Qry_AsCfWrap() != nullptr)
    return {true, true};
  return {};
}

bool Qry_IsMetricUnits()
{
  constexpr int kMetricUnitType = 1;
  return GetUnitTypeSetting() == kMetricUnitType;
}

std::int32_t Qry_TypedLengthUnit()
{
  return Qry_IsMetricUnits() ? kDgmScale::kCentimetre : kDgmScale::kInch;
}
