/*
 * Supplies fixed ids for the name, hint and cursor; a clone is rebuilt from the bounding rectangle
 * and takes nothing else along.
 */
#include "geometry/figures/cfRectLasso.h"

namespace {
constexpr UINT kName = 5217;
constexpr UINT kHint = 5218;
constexpr int kCursor = 4196;
}  // namespace

UINT cfRectLasso::Qry_NameId() const
{
  return kName;
}

UINT cfRectLasso::Qry_HintTextId() const
{
  return kHint;
}

int cfRectLasso::Qry_Cursor() const
{
  return kCursor;
}

std::unique_ptr<kFigure> cfRectLasso::Clone() const
{
  return std::make_unique<cfRectLasso>(Qry_BoundingRect());
}
