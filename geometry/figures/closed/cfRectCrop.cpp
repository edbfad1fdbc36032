/*
 * Replaces the rectangle's name, hint and cursor numbers with its own and clones from the bounds;
 * all other behaviour is inherited.
 */
#include "geometry/figures/closed/cfRectCrop.h"

namespace {
constexpr UINT kName = 5190;
constexpr UINT kHint = 5192;
constexpr int kCursor = 4477;
}  // namespace

UINT cfRectCrop::Qry_NameId() const
{
  return kName;
}

UINT cfRectCrop::Qry_HintTextId() const
{
  return kHint;
}

int cfRectCrop::Qry_Cursor() const
{
  return kCursor;
}

std::unique_ptr<kFigure> cfRectCrop::Clone() const
{
  return std::make_unique<cfRectCrop>(Qry_BoundingRect());
}
