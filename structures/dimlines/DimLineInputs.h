#pragma once
// What the dimension lines of a structure are computed from: its walls and wall elements in member
// order, its wall thickness, how far the lines stand off the faces, and the scale that formats their
// lengths. All geometry is in the structure's local frame.

#include <cstdint>
#include <string>
#include <vector>

class kDgmScale;
class scStructure;
class seWall;
class seWallElement;

struct DimLineInputs {
  std::vector<const seWall*> walls;
  std::vector<const seWallElement*> elements;
  // The structure's wall thickness: pieces shorter than it are not measured.
  std::int32_t thickness = 0;
  // The distance of face lines from their face, in world units.
  double offset = 0.0;
  const kDgmScale* scale = nullptr;

  // The wall whose id text this is; null for a tag that names no wall (an element, or nothing).
  const seWall* Qry_WallNamed(const std::string& idText) const;
};

// The structure's walls and elements, its thickness, the offset and the scale.
DimLineInputs MakeDimLineInputs(const scStructure& structure, double offset, const kDgmScale& scale);
