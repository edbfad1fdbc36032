#pragma once
// The label symbols the casebook itself calls for: one street label per entry of its "STREET" list
// and one vehicle label per entry of its "UNIT" list, cloned from the library's templates beside them
// and made again each time a browser starts. Vehicle labels are favourites too.

#include <cstddef>

class CEditorInstance;
class CSymbolMgr;

namespace DynamicSymbols {

inline constexpr char kStreetTemplate[] = "Street_Label.kvds";
inline constexpr char kVehicleTemplate[] = "Vehicle_Label.kvds";
// A label's text is cut to this many characters.
inline constexpr std::size_t kMaxLabelText = 80;

// Removes the dictionary's dynamic symbols, then makes those of the editor's lists (none without an
// editor). The leaf name of each is the entry cut to twice the length of [Symbols] MaxFitText (20
// when that is empty) and trimmed.
void LoadDynamicSymbols(CSymbolMgr& symbols, const CEditorInstance* editor);

}  // namespace DynamicSymbols
