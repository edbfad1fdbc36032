#pragma once
// Line members and elements standing in for walls, wires, form-layout lines and their elements in
// the compound member collection tests.

#include "core/display/viColor.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/seams/IJoinLine.h"
#include "shapes/seams/IWallElement.h"
#include "shapes/tests/ShapeFakes.h"

#include <string>
#include <vector>

// A line member of the given width (its style's profile) and flag set, bounded by its centre line,
// that records the owners it was drawn with.
class FakeLineMember : public FakeBoxShape, public IJoinLine {
public:
  FakeLineMember(const SPoint& start, const SPoint& end, int width, int flagSet)
      : FakeBoxShape(SRect(), flagSet), m_centre(start, end), m_reference(start, end)
  {
    Qry_Style().SetProfile(static_cast<WORD>(width));
  }

  SRect Qry_Bounds() const override { return m_centre.Qry_BoundingRect(); }
  SRect Qry_FrameBounds() const override { return Qry_Bounds(); }
  const olLn& Qry_CentreLine() const override { return m_centre; }
  void SetCentreLine(const olLn& line) override { m_centre = line; }
  const olLn& Qry_ReferenceLine() const override { return m_reference; }
  void SetReferenceLine(const olLn& line) override { m_reference = line; }
  void Draw_InOwner(SDC&, kShape& owner) override { drawnWith.push_back(&owner); }
  // The centre line's ends.
  void SerializeContents(CArchive& ar) override
  {
    SPoint start = m_centre.Qry_Start();
    SPoint end = m_centre.Qry_End();
    if (ar.IsStoring()) {
      ar << start.x << start.y << end.x << end.y;
      return;
    }
    ar >> start.x >> start.y >> end.x >> end.y;
    m_centre = olLn(start, end);
  }

  std::vector<const kShape*> drawnWith;

private:
  olLn m_centre;
  olLn m_reference;
};

// An element that keeps the position it is given as it is (no limits), and records its line,
// colour, structure centre and paints.
class FakeElement : public kShape, public IWallElement {
public:
  FakeElement(DWORD host, double position) : m_host(static_cast<std::int32_t>(host)), m_position(position) {}

  std::int32_t Qry_HostId() const override { return m_host; }
  double Qry_Position() const override { return m_position; }
  void SetPosition(double position) override { m_position = position; }
  void SetLine(const olLn& line) override { this->line = line; }
  void SetHostId(std::int32_t id) override { m_host = id; }
  void SetColor(const viColor& colour) override { this->colour = colour.Qry_RGB(); }
  void SetRotationCentre(const SPoint& centre) override { structureCentre = centre; }
  void Draw(SDC&) override { ++paints; }

  olLn line;
  COLORREF colour = 0x1000000;
  SPoint structureCentre;
  int paints = 0;

private:
  std::int32_t m_host;
  double m_position;
};

// Appends a line member and answers it.
inline FakeLineMember& AddLine(kShapeColl& coll, const SPoint& start, const SPoint& end, int width, int flagSet)
{
  auto member = std::make_unique<FakeLineMember>(start, end, width, flagSet);
  FakeLineMember& added = *member;
  coll.AddTail(std::move(member));
  return added;
}

inline FakeElement& AddElement(kShapeColl& coll, DWORD host, double position)
{
  auto member = std::make_unique<FakeElement>(host, position);
  FakeElement& added = *member;
  coll.AddTail(std::move(member));
  return added;
}
