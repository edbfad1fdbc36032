#pragma once
// A drawing for the members' keyword and drag tests: it finds the structure by its identifier, as
// the command's path names it, and the structure resolves the rest of the path.

#include "core/testing/ZerurizFakes.h"
#include "structures/structure/scStructure.h"

namespace structure_fixtures {
class StructureDrawing : public kShape, public FakeDrawing {
public:
  explicit StructureDrawing(scStructure& structure) : FakeDrawing("Scene"), m_structure(structure) {}
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override
  {
    return count > index && path[index] == m_structure.Qry_Id() ? m_structure.Qry_FindByIdDeep(path, index + 1, count)
                                                                : nullptr;
  }

private:
  scStructure& m_structure;
};
}  // namespace structure_fixtures
