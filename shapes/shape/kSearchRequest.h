#pragma once
// One text search of the casebook search as the objects of a drawing see it: the text searched for
// (the search lower-cases it before it asks) and the result lines the matching objects append, each
// "location|label|text".

#include <string>
#include <vector>

struct kSearchRequest {
  std::string searchText;
  std::vector<std::string> results;
};
