#pragma once
// The templates' instructions read from tags. A tag matches when its name begins with the prefix and
// the rest of its name begins the qualifier, both without regard to case: a tag named as the prefix
// matches every qualifier, "FrameColorS" every qualifier beginning with "S", and an empty qualifier
// only the tag named as the prefix. The first match in tag order wins; none gives "".

#include <string>
#include <string_view>

namespace generators {

class Shape;
class Slide;
class Tags;

std::string GetTag(Tags& tags, std::string_view prefix, std::string_view qualifier);
std::string GetShapeTag(Shape& shape, std::string_view prefix, std::string_view qualifier);
std::string GetSlideTag(Slide& slide, std::string_view prefix, std::string_view qualifier);

}  // namespace generators
