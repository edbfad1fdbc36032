#include "generators/slides/TagLookup.h"

#include "generators/base/PresentationModel.h"

#include <boost/algorithm/string/predicate.hpp>

namespace generators {

std::string GetTag(Tags& tags, std::string_view prefix, std::string_view qualifier)
{
  const int count = tags.Count();
  for (int index = 1; index <= count; ++index) {
    const std::string name = tags.Name(index);
    if (!boost::istarts_with(name, prefix))
      continue;
    // The rest of the name must begin the qualifier: a rest longer than the qualifier never does.
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    if (boost::istarts_with(qualifier, rest))
      return tags.Value(index);
  }
  return {};
}

std::string GetShapeTag(Shape& shape, std::string_view prefix, std::string_view qualifier)
{
  return GetTag(shape.Tags(), prefix, qualifier);
}

std::string GetSlideTag(Slide& slide, std::string_view prefix, std::string_view qualifier)
{
  return GetTag(slide.Tags(), prefix, qualifier);
}

}  // namespace generators
