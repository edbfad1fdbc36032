/*
 * Sorts a structure's members by their dynamic type into walls and wall elements, and finds a wall
 * again by its id text.
 */
#include "structures/dimlines/DimLineInputs.h"

#include "structures/structure/scStructure.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"

const seWall* DimLineInputs::Qry_WallNamed(const std::string& idText) const
{
  for (const seWall* wall : walls)
    if (wall->Qry_IdText() == idText)
      return wall;
  return nullptr;
}

DimLineInputs MakeDimLineInputs(const scStructure& structure, double offset, const kDgmScale& scale)
{
  // The result only borrows the members and the scale, so both must outlive it.
  DimLineInputs inputs;
  for (const auto& member : structure.Qry_Members().Qry_Members()) {
    // Members of any other type are dropped.
    if (const auto* wall = dynamic_cast<const seWall*>(member.get()))
      inputs.walls.push_back(wall);
    else if (const auto* element = dynamic_cast<const seWallElement*>(member.get()))
      inputs.elements.push_back(element);
  }
  inputs.thickness = structure.Qry_Thickness();
  inputs.offset = offset;
  inputs.scale = &scale;
  return inputs;
}
