/*
 * Turns a street's widths into the clearances of its name label and looks a street up by its id
 * path.
 */
#include "streets/components/IStreet.h"

#include "core/seams/model/IDrawing.h"
#include "shapes/shape/kShape.h"

double Qry_LayoutNameClearance(const IStreet& street)
{
  // With lane width 300 and total width 1000 this gives 750 + 500 = 1250, against 650 after a
  // drag.
  return street.Qry_LaneWidth() * 2.5 + street.Qry_TotalWidth() * 0.5;
}

std::int32_t Qry_DragNameClearance(const IStreet& street)
{
  // 64 bits for the sum: two widths near the 32-bit range stay exact.
  return static_cast<std::int32_t>((std::int64_t{street.Qry_TotalWidth()} + street.Qry_LaneWidth()) / 2);
}

IStreet* Qry_StreetAt(IDrawing* drawing, const std::vector<DWORD>& path)
{
  auto* root = dynamic_cast<kShape*>(drawing);
  if (root == nullptr || path.empty())
    return nullptr;
  return dynamic_cast<IStreet*>(root->Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size())));
}
