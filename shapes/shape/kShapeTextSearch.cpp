// The kShape answer to the casebook text search.
#include "afx/CRuntimeClass.h"
#include "core/base/GlobalUtil.h"
#include "core/tables/ShapeProperties.h"
#include "shapes/shape/kSearchRequest.h"
#include "shapes/shape/kShape.h"

// Only the name is lowered here, so request.searchText must already be in lower case for a match.
bool kShape::Qry_MatchName(kSearchRequest& request, const std::string& location)
{
  const std::string text = GetName();
  if (text.empty() || GlobalUtil::ToLowerCopy(text).find(request.searchText) == std::string::npos)
    return false;
  // The label falls back from the property to the type name and then to the runtime class name.
  std::string label = Qry_Property(kPropLabel);
  if (label.empty())
    label = Qry_TypeName();
  if (label.empty())
    label = GetRuntimeClass()->m_lpszClassName;
  request.results.push_back(location + "|" + label + "|" + text);
  return true;
}
