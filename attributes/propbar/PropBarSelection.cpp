#include "attributes/propbar/PropBarSelection.h"

#include "afx/TextUtil.h"
#include "shapes/shape/kShape.h"

namespace {

constexpr WORD kHideMaskProperty = 4;
constexpr WORD kProfileNameProperty = 70;

}  // namespace

std::string PropBarClassKey(const kShape& shape)
{
  std::string key = shape.GetRuntimeClass()->m_lpszClassName;
  const std::string profile = shape.Qry_Property(kProfileNameProperty);
  if (!profile.empty())
    key += ":" + profile;
  return key;
}

PropBarSelection PropBarSelectionOf(std::span<const kShape* const> shapes)
{
  PropBarSelection selection;
  if (shapes.empty())
    return selection;
  if (shapes.size() > 1) {
    // Several shapes share the one class "multiple"; their own masks and kinds do not count.
    selection.classKey = "multiple";
    return selection;
  }
  const kShape& shape = *shapes.front();
  // The whole key, profile name included, is looked up in lower case.
  selection.classKey = TextUtil::ToLower(PropBarClassKey(shape));
  selection.figureKind = shape.Qry_FigureKind();
  selection.hideMask = static_cast<unsigned>(shape.Qry_PropertyInt(kHideMaskProperty));
  return selection;
}
