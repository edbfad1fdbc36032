#pragma once
// The clearance dimension lines of a free wall end: up to three lines from the end's face corner
// square onto the nearest walls, so that the user sees how far the open end stands from them.

#include "structures/dimlines/DimLineDraft.h"

#include <vector>

class seWall;
struct DimLineInputs;

// Appends the clearance lines of the wall's start (atStart) or end, which no other wall joins.
void AddClearanceDimLines(const seWall& wall, const DimLineInputs& inputs, bool atStart,
                          std::vector<DimLineDraft>& out);
