/*
 * Supplies fixed name, hint and cursor ids; a clone is rebuilt from the bounding rectangle alone.
 */
#include "geometry/figures/cfRectCrop.h"

UINT cfRectCrop::Qry_NameId() const
{
  return 5190;
}

UINT cfRectCrop::Qry_HintTextId() const
{
  return 5192;
}

int cfRectCrop::Qry_Cursor() const
{
  return 4477;
}

std::unique_ptr<kFigure> cfRectCrop::Clone() const
{
  return std::make_unique<cfRectCrop>(Qry_BoundingRect());
}
