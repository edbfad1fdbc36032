// The circuit's recalculation and geometry: re-anchoring after wires came or went, the world lines
// and the frame they give, the wire order, and the transformations (a general matrix finds the new
// rotation from a temporary wire across the wires' bounds and rebuilds the local lines; rotations
// turn the frame; scaling and moving go to every member).
#include "geometry/PointMath.h"
#include "shapes/styles/ksText.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/walls/WallMath.h"

std::vector<ceWire*> kCircuit::Qry_WireList() const
{
  std::vector<kShape*> shapes;
  m_members.Qry_Wires(shapes);
  std::vector<ceWire*> wires;
  for (kShape* shape : shapes)
    if (auto* wire = dynamic_cast<ceWire*>(shape))
      wires.push_back(wire);
  return wires;
}

void kCircuit::Exec_Recalc()
{
  const std::vector<ceWire*> wires = Qry_WireList();

  // 1. Wires came or went in a turned circuit: the centre of rotation moves to the new bounds'
  // centre c, so every member moves by A - c, where A is c turned about the old frame centre, and
  // the wires keep their places in the world.
  if (m_rotation != 0.0 && !wires.empty() && !m_worldLines.empty() && m_worldLines.size() != wires.size()) {
    const SPoint c = m_members.Qry_WireBounds().Qry_Center();
    const SPoint f = m_frame.Qry_FigureCenter();
    if (c != f)
      m_members.Exec_OffsetAll(PointDifference(TurnedAbout(c, m_rotation, f), c));
  }

  // 2. World lines, the elements' copies of them and the junctions.
  m_members.Exec_RejoinAll(m_rotation);
  // 3. The frame.
  m_frame = Qry_Frame();
  // 4. The label is laid out anew at the next painting.
  if (ksText* text = Qry_Style().Qry_Text())
    text->DropLayout();

  // 5. The cache of world lines, rebuilt when the count changed, else overwritten in place.
  if (m_worldLines.size() != wires.size()) {
    m_worldLines.clear();
    for (const ceWire* wire : wires)
      m_worldLines.push_back(wire->Qry_WorldLine());
  } else {
    for (std::size_t i = 0; i < wires.size(); ++i)
      m_worldLines[i] = wires[i]->Qry_WorldLine();
  }
}

cfRect kCircuit::Qry_Frame() const
{
  cfRect frame(m_members.Qry_WireBounds());
  if (m_rotation != 0.0)
    frame.Exec_Rotate(m_rotation);
  return frame;
}

SPoint kCircuit::ToLocal(const SPoint& point) const
{
  return m_members.Qry_UnrotatedPoint(point, m_rotation);
}

void kCircuit::Exec_SortWires()
{
  std::vector<kShape*> wires;
  m_members.Qry_Wires(wires);
  SendLinesToFront(m_members, wires, m_frame.Qry_FigureCenter());
}

void kCircuit::Exec_Transform(const SMatrix& matrix)
{
  // 1. A temporary wire across the middle of the wires' bounds, from the left edge to the right
  // (the middle in 64 bits), joins the members and gets its world line with the current rotation.
  const SRect bounds = m_members.Qry_WireBounds();
  const auto middle = static_cast<std::int32_t>((std::int64_t{bounds.top} + bounds.bottom) / 2);
  auto probe = std::make_unique<ceWire>(SPoint(bounds.left, middle), SPoint(bounds.right, middle));
  probe->Qry_Style().SetProfile(0);
  ceWire& across = *probe;
  const DWORD probeId = m_members.AddTail(std::move(probe));
  m_members.Exec_RejoinAll(m_rotation);

  // 2. Every world line, the temporary one's included, through the matrix.
  const std::vector<ceWire*> wires = Qry_WireList();
  std::vector<olLn> was;
  for (ceWire* wire : wires) {
    was.push_back(wire->Qry_Line());
    olLn world = wire->Qry_WorldLine();
    world.Exec_Transform(matrix);
    wire->SetReferenceLine(world);
  }

  // 3. The new rotation: the counter-clockwise direction of the temporary wire, exactly a right
  // angle when its whole degrees are one.
  const olLn turned = across.Qry_WorldLine();
  const double rotation = SnappedRightAngle(ReverseLineAngle(turned.Qry_Start(), turned.Qry_End()));

  // 4./5. The new local lines: the transformed world lines themselves for rotation 0, else turned
  // back by the rotation about the centre of all transformed world lines' bounds.
  SRect worldBounds;
  for (const ceWire* wire : wires) {
    const SRect r = wire->Qry_WorldLine().Qry_BoundingRect();
    if (worldBounds.IsNull())
      worldBounds = r;
    else
      worldBounds.Union(r);
  }
  const SPoint centre = worldBounds.Qry_Center();
  for (std::size_t i = 0; i < wires.size(); ++i) {
    const olLn world = wires[i]->Qry_WorldLine();
    const SPoint start = TurnedAbout(world.Qry_Start(), -rotation, centre);
    const SPoint end = TurnedAbout(world.Qry_End(), -rotation, centre);
    wires[i]->SetCentreLine(SquaredLine(was[i], start, end));
  }

  // 6. The temporary wire goes; the rotation is the new one.
  m_members.Exec_Detach(probeId);
  m_rotation = rotation;
  Exec_Recalc();
}

void kCircuit::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_members.Exec_ScaleAll(factor);
  Exec_Recalc();
}

void kCircuit::Exec_Offset(const SPoint& delta)
{
  m_members.Exec_OffsetAll(delta);
  m_frame.Exec_Offset(delta.x, delta.y);
  if (ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr)
    text->Exec_OffsetLayout(delta);
  for (olLn& line : m_worldLines)
    line.Exec_Offset(delta.x, delta.y);
}

void kCircuit::Exec_RotateAround(double radians, const SPoint& centre)
{
  // 1. The frame: the wires' local bounds turned by the current rotation about their centre.
  const SRect bounds = m_members.Qry_WireBounds();
  cfRect rect(bounds);
  if (m_rotation != 0.0)
    rect.Exec_Rotate(m_rotation);
  // 2. The frame turned about the point; its rotation comes back normalised and snapped.
  rect.Exec_RotateAround(radians, centre);
  // 3. The members move with the bounds' centre; the turn itself is the new rotation.
  m_members.Exec_OffsetAll(PointDifference(rect.Qry_FigureCenter(), bounds.Qry_Center()));
  m_rotation = rect.Qry_Rotation();
  Exec_Recalc();
}
