#pragma once
// The doors and windows a structure makes for its drop keywords: the real classes behind the wall
// element maker that start-up installs.

#include "structures/walls/WallElementMaker.h"

// A window for the window row, a door of the row's kind and values for every door row; null for a
// row of no opening.
std::unique_ptr<seWallElement> MakeOpening(const ElementDropRow& row, std::int32_t wallId, const olLn& line,
                                           double position, double width);
