#pragma once
// The two marks that make a structure's or circuit's next move leave its dependents behind: flag
// value 2 of its flag word, and the edit-state mark of a copy the layer drags out.

struct MovesAloneCase {
  const char* name;
  bool flag;
  bool copyMark;
};

inline constexpr MovesAloneCase kMovesAloneCases[] = {{"flag value 2", true, false},
                                                      {"a copy the layer drags out", false, true}};
