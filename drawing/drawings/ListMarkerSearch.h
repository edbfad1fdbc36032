#pragma once
// The search for custom list markers by callout id across the drawings a casebook holds, so that
// removing one marker takes the list links of its callout id out only when no copy of it remains.

#include <string>

class kDrawWndContext;
class kDrawing;

// Whether a layer of the drawing holds a custom list marker (IListMarker) with that callout id.
bool Qry_HoldsListMarker(kDrawing& drawing, const std::string& calloutId);
// Whether the given drawing (may be null), the context's drawing or a drawing of the context's
// workbook (else the document's) holds one.
bool Qry_ListMarkerRemains(const kDrawWndContext& context, kDrawing* drawing, const std::string& calloutId);
