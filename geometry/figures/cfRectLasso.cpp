#include "geometry/figures/cfRectLasso.h"

UINT cfRectLasso::Qry_NameId() const
{
  return 5217;
}

UINT cfRectLasso::Qry_HintTextId() const
{
  return 5218;
}

int cfRectLasso::Qry_Cursor() const
{
  return 4196;
}

std::unique_ptr<kFigure> cfRectLasso::Clone() const
{
  return std::make_unique<cfRectLasso>(Qry_BoundingRect());
}
