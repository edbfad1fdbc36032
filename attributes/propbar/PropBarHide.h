#pragma once
// The bits of a shape's hide mask (property 4, `PBIHide`) by control kind: a hidden kind keeps its
// place in the row measurements but creates no control.

#include <string_view>

// The bit that hides the kind; 0 for a kind no bit hides.
unsigned PropBarHideBit(std::string_view kind);
// Whether the mask hides the kind.
bool IsPropBarKindHidden(std::string_view kind, unsigned hideMask);
