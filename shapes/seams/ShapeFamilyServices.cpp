/*
 * Makes icons, walls, structures, circuits and form layouts through makers kept in four
 * independent slots. Each MakeFamily function copies its maker out of the slot and calls it, or
 * returns null if it is empty. Null can equally be the maker's own answer, so callers check every
 * result.
 */
#include "shapes/seams/ShapeFamilyServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "geometry/SPoint.h"
#include "shapes/shape/kShape.h"

namespace {
// One slot per installing subsystem, so that none of them depends on another's order.
ServiceSlot<IconMaker> gIconMaker;
ServiceSlot<StructureMakers> gStructureMakers;
ServiceSlot<CircuitMaker> gCircuitMaker;
ServiceSlot<FormLayoutMaker> gFormLayoutMaker;
}  // namespace

IconMaker InstallIconMaker(IconMaker maker)
{
  return gIconMaker.Exchange(std::move(maker));
}

IconMaker GetIconMaker()
{
  return gIconMaker.Get();
}

StructureMakers InstallStructureMakers(StructureMakers makers)
{
  // Both makers are replaced together, so a set with only makeWall filled leaves no structure
  // maker.
  return gStructureMakers.Exchange(std::move(makers));
}

StructureMakers GetStructureMakers()
{
  return gStructureMakers.Get();
}

CircuitMaker InstallCircuitMaker(CircuitMaker maker)
{
  return gCircuitMaker.Exchange(std::move(maker));
}

CircuitMaker GetCircuitMaker()
{
  return gCircuitMaker.Get();
}

FormLayoutMaker InstallFormLayoutMaker(FormLayoutMaker maker)
{
  return gFormLayoutMaker.Exchange(std::move(maker));
}

FormLayoutMaker GetFormLayoutMaker()
{
  return gFormLayoutMaker.Get();
}

std::unique_ptr<kShape> MakeFamilyIcon(std::vector<std::unique_ptr<kShape>> members)
{
  const IconMaker maker = gIconMaker.Get();
  // This function owns members: with no maker the shapes are destroyed on return, so a caller that
  // must not lose them checks GetIconMaker first. Destroying them needs the complete kShape type,
  // hence its header above.
  return maker ? maker(std::move(members)) : nullptr;
}

std::unique_ptr<kShape> MakeFamilyWall(const SPoint& from, const SPoint& to)
{
  const StructureMakers makers = gStructureMakers.Get();
  return makers.makeWall ? makers.makeWall(from, to) : nullptr;
}

std::unique_ptr<kShape> MakeFamilyStructure(std::vector<std::unique_ptr<kShape>> walls)
{
  const StructureMakers makers = gStructureMakers.Get();
  // As with icons, the caller has given up the walls even when null comes back.
  return makers.makeStructure ? makers.makeStructure(std::move(walls)) : nullptr;
}

std::unique_ptr<kShape> MakeFamilyCircuit(const std::vector<std::pair<SPoint, SPoint>>& wires, WORD width)
{
  const CircuitMaker maker = gCircuitMaker.Get();
  return maker ? maker(wires, width) : nullptr;
}

std::unique_ptr<kShape> MakeFamilyFormLayout(const std::vector<std::pair<SPoint, SPoint>>& lines, WORD profile)
{
  const FormLayoutMaker maker = gFormLayoutMaker.Get();
  return maker ? maker(lines, profile) : nullptr;
}
