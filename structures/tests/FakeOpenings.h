#pragma once
// Doors and windows for the structure's tests: wall elements that answer the kind of opening the
// door and window classes will answer.

#include "structures/walls/seWallElement.h"

namespace structure_fixtures {
class FakeOpening : public seWallElement {
public:
  FakeOpening(OpeningKind kind, int doorKind, int pocketSide, std::int32_t wallId, const olLn& line, double position,
              double width)
      : seWallElement(wallId, line, position, width), m_kind(kind), m_doorKind(doorKind), m_pocketSide(pocketSide)
  {}
  OpeningKind Qry_OpeningKind() const override { return m_kind; }
  int Qry_DoorKind() const override { return m_doorKind; }
  int Qry_PocketSide() const override { return m_pocketSide; }

private:
  OpeningKind m_kind;
  int m_doorKind;
  int m_pocketSide;
};

// An opening of that kind in the middle of the wall.
inline std::unique_ptr<FakeOpening> OpeningIn(const kShape& wall, const olLn& line, seWallElement::OpeningKind kind,
                                              double width = 90.0, int doorKind = 1, int pocketSide = 0)
{
  return std::make_unique<FakeOpening>(kind, doorKind, pocketSide, static_cast<std::int32_t>(wall.Qry_Id()), line, 0.5,
                                       width);
}
}  // namespace structure_fixtures
