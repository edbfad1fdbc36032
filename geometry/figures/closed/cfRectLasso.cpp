/*
 * Answers with its own name, hint and cursor numbers, and clones itself from its bounding
 * rectangle alone, so nothing else reaches the copy.
 */
#include "geometry/figures/closed/cfRectLasso.h"

namespace {
constexpr UINT kLassoName = 5217;
constexpr UINT kLassoHint = 5218;
constexpr int kLassoCursor = 4196;
}  // namespace

UINT cfRectLasso::Qry_NameId() const
{
  return kLassoName;
}

UINT cfRectLasso::Qry_HintTextId() const
{
  return kLassoHint;
}

int cfRectLasso::Qry_Cursor() const
{
  return kLassoCursor;
}

std::unique_ptr<kFigure> cfRectLasso::Clone() const
{
  return std::make_unique<cfRectLasso>(Qry_BoundingRect());
}
