#pragma once
// The vertices of the DXF polylines, collected from the pairs that follow the entity's code-0 pair.
// Bulges are not read, so every segment between vertices is straight; a vertex equal to the one
// collected just before it is kept once.

#include "exchange/dxf/CDxfPair.h"
#include "geometry/SPointArray.h"

#include <cstddef>
#include <string_view>
#include <vector>

// LWPOLYLINE: the pairs of the entity itself (from `start` up to the next code-0 pair). A group 10
// leaves x pending and a group 20 y; once both are pending, in either order, they make a vertex.
SPointArray CollectLwPolylineVertices(const std::vector<CDxfPair>& pairs, std::size_t start, double divisor);
// POLYLINE: the VERTEX records from `start` on, up to SEQEND, EOF or the walk's end marker. A vertex
// whose flags (group 70) are exactly 16 is left out; other records inside the sequence are passed by.
SPointArray CollectPolylineVertices(const std::vector<CDxfPair>& pairs, std::size_t start, std::string_view endMarker,
                                    double divisor);
