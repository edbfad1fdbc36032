#pragma once
// Installs, for a test's lifetime, a maker of the structure's dropped elements that makes fake
// openings of the row's kind, door kind and pocket side; the previous maker comes back at its end.

#include "structures/tests/FakeOpenings.h"
#include "structures/walls/WallElementMaker.h"

namespace structure_fixtures {
class ScopedFakeElementMaker {
public:
  ScopedFakeElementMaker()
      : m_previous(SetWallElementServices(
            {[](const ElementDropRow& row, std::int32_t wallId, const olLn& line, double position, double width) {
              const int side = row.opening == seWallElement::OpeningKind::kPocketDoor ? row.activePart : 0;
              return std::unique_ptr<seWallElement>(
                  std::make_unique<FakeOpening>(row.opening, row.doorKind, side, wallId, line, position, width));
            }}))
  {}
  ~ScopedFakeElementMaker() { SetWallElementServices(m_previous); }
  ScopedFakeElementMaker(const ScopedFakeElementMaker&) = delete;
  ScopedFakeElementMaker& operator=(const ScopedFakeElementMaker&) = delete;

private:
  WallElementServices m_previous;
};
}  // namespace structure_fixtures
