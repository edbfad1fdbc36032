#pragma once
// The dimension lines of a whole structure: both faces of every wall and the clearance lines of its
// free ends, turned into the world with the structure, and marked where their key occurs once. Also
// the lines shown for one wall element, and the length a wall's own lines give it.

#include "structures/dimlines/DimLineDraft.h"

#include <string>
#include <vector>

class kDgmScale;
class scStructure;
class seWall;
class seWallElement;

// Every wall's N and O lines and the clearance lines of its free ends, in world coordinates; with
// three lines or more, those with a key that occurs once come first, marked unique.
std::vector<DimLineDraft> BuildStructureDimLines(const scStructure& structure, double offset, const kDgmScale& scale);

// The lines of the element's wall face nearer the walls' centre, cut at the openings, `offset` off
// the face; none when the element's wall is not a wall of the structure.
std::vector<DimLineDraft> BuildElementDimLines(const scStructure& structure, const seWallElement& element,
                                               double offset, const kDgmScale& scale);

// The lines measuring the wall's own faces (`own`) and those of other walls or clearances that end
// at it (`touching`), in the order of `lines`.
std::vector<DimLineDraft> LinesOfWall(const std::vector<DimLineDraft>& lines, const seWall& wall, bool touching,
                                      bool own);

// The own line that gives the wall its length: the first, or the second when the turn from the
// wall's start through the second's middle to its end is not a left turn. Null without own lines.
const DimLineDraft* WallLengthLine(const std::vector<DimLineDraft>& lines, const seWall& wall);

// The length text of the wall from its own lines: the first one's, or the second one's when the
// turn from the wall's start through the second's middle to its end is not a left turn. Empty
// without own lines.
std::string WallLengthText(const std::vector<DimLineDraft>& lines, const seWall& wall, const kDgmScale& scale);
