#pragma once
// What a row operation does to an object laid out in form rows, by the object's row key and the key of
// the row that collapsed it: the one table that the shapes' objects and the forms' items follow alike.
// Each case is an operation on row "2" of 40 units, with the object 100 high at bottom 1000 on the
// layer of id 7 and the object's id 12 (the path it is collected by).

#include <cstdint>

struct FormRowLayoutCase {
  const char* name;
  int kind;
  const char* key;
  const char* collapsedBy;
  std::int32_t bottom;
  const char* newKey;
  const char* newCollapsedBy;
  bool removed;
};

inline constexpr FormRowLayoutCase kFormRowLayoutCases[] = {
    {"removed: a later row moves up and is renumbered", 3, "3", "", 1040, "2", "", false},
    {"removed: inside a later sibling", 3, "3.1", "3", 1040, "2.1", "2", false},
    {"removed: a row inside is collected", 3, "2.1", "", 1000, "2.1", "", true},
    {"removed: the row itself is collected", 3, "2", "", 1000, "2", "", true},
    {"removed: an earlier row stays", 3, "1", "", 1000, "1", "", false},
    {"inserted: the row moves down", 5, "2", "", 960, "3", "", false},
    {"inserted: a row inside moves down", 5, "2.1", "", 960, "3.1", "", false},
    {"inserted: a later row moves down", 5, "4", "", 960, "5", "", false},
    {"inserted: an earlier row stays", 5, "1", "", 1000, "1", "", false},
    {"collapsed: the row is hidden by it", 7, "2", "", 1000, "2", "2", false},
    {"collapsed: a row inside is hidden by it", 7, "2.3", "", 1000, "2.3", "2", false},
    {"collapsed: one hidden already stays so", 7, "2.3", "2.3", 1000, "2.3", "2.3", false},
    {"collapsed: a later row moves up", 7, "3", "", 1040, "3", "", false},
    {"expanded: the row shows", 6, "2", "2", 1000, "2", "", false},
    {"expanded: a row inside shows", 6, "2.3", "2", 1000, "2.3", "", false},
    {"expanded: a row hidden by another stays", 6, "2.3", "1", 1000, "2.3", "1", false},
    {"expanded: a later row moves down", 6, "3", "", 960, "3", "", false},
    {"resized: a later row moves down", 8, "3", "", 960, "3", "", false},
    {"resized: the row stays", 8, "2", "", 1000, "2", "", false},
    {"another kind changes nothing", 4, "3", "", 1000, "3", "", false},
};
