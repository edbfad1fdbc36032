// The property and flag lists the shape property sheet offers for an object, and the copying of
// chosen properties into a map and back, by which a drawing keeps properties over a template change.
#include "core/tables/PropertyTables.h"
#include "shapes/shape/kShape.h"

#include <initializer_list>
#include <string_view>

namespace {
// Appends the rows of the named flags in the order given.
void AppendFlags(std::vector<ShapeFlagRow>& flags, std::initializer_list<std::string_view> names)
{
  for (const std::string_view name : names)
    for (const ShapeFlagRow& row : ShapeFlagTable())
      if (row.name == name) {
        flags.push_back(row);
        break;
      }
}
}  // namespace

void kShape::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                           std::vector<ShapeFlagRow>& flags) const
{
  const bool formLayer = layerName == "Form Lines" || layerName == "Form Entry";
  const bool symbolLayer = layerName == "Symbol";
  properties.insert(properties.end(), {17, 18, 9});
  if (formLayer)
    properties.insert(properties.end(), {kPropRowPlacement, kPropRowHidden});
  if (!symbolLayer) {
    properties.insert(properties.end(), {21, 22, 20, 32, 4});
    if (!Qry_Property(60).empty())
      properties.push_back(60);
    if (!Qry_Property(506).empty())
      properties.push_back(506);
    AppendFlags(flags, {"PositionLocked", "SizeLocked", "SuppressPrint"});
  } else {
    AppendFlags(flags, {"InheritPFC", "SymmetricDrag"});
    properties.push_back(28);
    AppendFlags(flags, {"LnSymbReflTerm", "LnSymbStopTerm"});
    if (const_cast<kShape*>(this)->Qry_AsLnWrap() != nullptr)
      AppendFlags(flags, {"LnSymbFillBound"});
    properties.insert(properties.end(), {16, 12, 49, 50, 51, 507});
    AppendFlags(flags, {"ArticProjComp", "ArticBBoxExclud", "ArticPaintTop"});
  }
  if (formLayer)
    AppendFlags(flags, {"HideInFrmEditor"});
}

void kShape::Exec_CopyPropertyToMap(WORD number, PropertyMap& map) const
{
  map[number] = Qry_Property(number);
}

void kShape::Exec_ApplyPropertyMap(const PropertyMap& map)
{
  for (const auto& [number, text] : map)
    if (number != 0)
      SetProperty(number, text);
}
