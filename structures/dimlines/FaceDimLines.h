#pragma once
// The dimension lines along one face of a wall: the face is cut wherever a face of another wall
// crosses it and, while an element is edited, at the ends of the wall's openings; each piece
// between two cuts is measured unless it runs through another wall or is too short to matter.

#include "structures/dimlines/DimLineDraft.h"

#include <vector>

class seWall;
struct DimLineInputs;

// The left face of a wall is its N side, the right face its O side.
enum class WallSide { kLeft, kRight };

// Appends the lines of the wall's face on that side, standing `inputs.offset` off the face with
// their left side away from the wall.
void AddFaceDimLines(const seWall& wall, const DimLineInputs& inputs, WallSide side, bool withOpenings,
                     std::vector<DimLineDraft>& out);
