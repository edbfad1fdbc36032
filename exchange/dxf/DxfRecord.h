#pragma once
// The groups of one DXF record by group code, each the last of its code before the record ends. The
// entries point into the importer's pairs and own nothing.

#include "exchange/dxf/CDxfPair.h"
#include "geometry/SPoint.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

using DxfRecord = std::map<int, const CDxfPair*>;

// Empties the record and fills it from the pair at `start` on, up to the end of the pairs, a pair of
// code `stopCode` or a pair of code 0, whichever comes first; a later group of a code replaces an
// earlier one.
void GatherDxfGroup(const std::vector<CDxfPair>& pairs, std::size_t start, DxfRecord& record, int stopCode);

// The group of the code; null when the record has none.
const CDxfPair* FindGroup(const DxfRecord& record, int code);
// The group's value in logical units (CDxfPair::ToLogicalReduced); 0 when the record has none.
int GroupLogical(const DxfRecord& record, int code, double divisor);
// The group's value as a number, or as an integer; `missing` when the record has none.
double GroupDouble(const DxfRecord& record, int code, double missing);
int GroupInt(const DxfRecord& record, int code, int missing);
// The group's degrees as radians; 0 when the record has none. An angle that is no number ("nan",
// "inf") throws DxfValueOutOfRange: no turn follows from it.
double GroupRadians(const DxfRecord& record, int code);
// The group's text; empty when the record has none.
std::string GroupText(const DxfRecord& record, int code);

// The entity's extrusion direction (groups 210, 220, 230) points down the z axis, as CAD programs
// write mirrored 2D entities: its object coordinate system's x axis runs along the world's -x.
bool IsMirroredExtrusion(const DxfRecord& record);
// A point of that object coordinate system in world coordinates.
SPoint MirroredPoint(const SPoint& point);
