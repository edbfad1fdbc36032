#include "exchange/dxf/DxfBlocks.h"

#include "core/base/MathUtil.h"
#include "exchange/dxf/CDxfImporter.h"
#include "geometry/SPoint.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksLn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

std::unique_ptr<kShape> MakeDxfBlockItem(std::vector<std::unique_ptr<kShape>>& shapes, const SPoint& base,
                                         bool layerKnown, const CDxfPair* colour)
{
  if (layerKnown) {
    for (const std::unique_ptr<kShape>& member : shapes) {
      // The first line component of the chain goes, wherever it stands.
      if (member->Qry_StateFlag(CDxfImporter::kOwnColourMark) && member->Qry_Style().Qry_Next())
        member->Qry_Style().Exec_RemoveComponent(RUNTIME_CLASS(ksLn));
    }
  }
  std::unique_ptr<kShape> item;
  if (shapes.size() == 1)
    item = std::move(shapes.front());
  else
    item = std::make_unique<kRSymb>(shapes);
  shapes.clear();
  item->SetPropertyInt(kDxfBaseXProperty, base.x);
  item->SetPropertyInt(kDxfBaseYProperty, base.y);
  // The block's colour is no colour of the item's own: it carries no own-colour mark.
  if (colour)
    item->Qry_Style().SetLineColor(colour->GetColor(), 0);
  return item;
}

std::unique_ptr<kShape> MakeDxfInsert(const DxfRecord& record, double divisor, const DxfBlockMap& blocks)
{
  const auto block = blocks.find(GroupText(record, 2));
  if (block == blocks.end())
    return nullptr;
  const SPoint insertion(GroupLogical(record, 10, divisor), GroupLogical(record, 20, divisor));
  // Without group 41 the scale is 1, still divided so that the copy matches the reduced coordinates.
  const CDxfPair* scaleGroup = FindGroup(record, 41);
  const double scale = (scaleGroup ? scaleGroup->GetDouble() : 1.0) / std::max(1.0, divisor);
  if (!std::isfinite(scale))
    throw DxfValueOutOfRange(41, scaleGroup ? scaleGroup->GetValue() : std::string());
  const double rotation = GroupRadians(record, 50);
  std::unique_ptr<kShape> copy = block->second->Clone();
  if (!copy)
    return nullptr;

  // The base point leaves the copy with the properties that carried it.
  std::int64_t bx = copy->Qry_PropertyInt(kDxfBaseXProperty);
  std::int64_t by = copy->Qry_PropertyInt(kDxfBaseYProperty);
  copy->SetProperty(kDxfBaseXProperty, std::string());
  copy->SetProperty(kDxfBaseYProperty, std::string());
  // Scale about the origin; the base point scales with the shapes.
  if (scale != 0.0) {
    copy->Exec_Scale(scale);
    bx = RoundToInt(static_cast<double>(bx) * scale);
    by = RoundToInt(static_cast<double>(by) * scale);
  }
  const SPoint base(static_cast<std::int32_t>(bx), static_cast<std::int32_t>(by));
  // Turn about the scaled base point.
  if (FindGroup(record, 50))
    copy->Exec_RotateAround(rotation, base);
  // Then the base point onto the insertion point.
  copy->Exec_Offset(SPoint(SaturateCoordinate(insertion.x - bx), SaturateCoordinate(insertion.y - by)));
  return copy;
}
