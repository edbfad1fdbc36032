// The structure's transformations: a general matrix finds the new angle from a temporary wall
// across the walls' bounds and rebuilds the wall lines in the local frame; rotations turn the frame;
// scaling and moving go to every member.
#include "geometry/PointMath.h"
#include "shapes/styles/ksText.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/WallMath.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"

void scStructure::Exec_Transform(const SMatrix& matrix)
{
  // A temporary wall across the middle of the walls' bounds follows the matrix and tells the angle.
  const SRect bounds = m_members.Qry_WallBounds();
  const std::int32_t middle = static_cast<std::int32_t>((std::int64_t{bounds.top} + bounds.bottom) / 2);
  auto probe = std::make_unique<seWall>(SPoint(bounds.left, middle), SPoint(bounds.right, middle));
  probe->Qry_Style().SetProfile(0);
  seWall& across = *probe;
  const DWORD probeId = m_members.AddTail(std::move(probe));
  m_members.Exec_RejoinAll(m_angle);

  std::vector<seWall*> walls = Qry_Walls();
  std::vector<olLn> was;
  for (seWall* wall : walls) {
    was.push_back(wall->Qry_CentreLine());
    olLn reference = wall->Qry_ReferenceLine();
    reference.Exec_Transform(matrix);
    wall->SetReferenceLine(reference);
  }
  const olLn turned = across.Qry_ReferenceLine();
  const double angle = SnappedRightAngle(ReverseLineAngle(turned.Qry_Start(), turned.Qry_End()));

  // The centre of the transformed reference lines is the centre the new local frame turns about.
  SRect referenceBounds;
  for (const seWall* wall : walls) {
    const SRect r = wall->Qry_ReferenceLine().Qry_BoundingRect();
    if (referenceBounds.IsNull())
      referenceBounds = r;
    else
      referenceBounds.Union(r);
  }
  const SPoint centre = referenceBounds.Qry_Center();
  for (std::size_t i = 0; i < walls.size(); ++i) {
    seWall* wall = walls[i];
    SPoint start = wall->Qry_ReferenceLine().Qry_Start();
    SPoint end = wall->Qry_ReferenceLine().Qry_End();
    if (angle != 0.0) {
      start.RotateAbout(-angle, centre);
      end.RotateAbout(-angle, centre);
    }
    wall->SetCentreLine(SquaredLine(was[i], start, end));
  }
  // Doors and windows keep their widths in step with the walls.
  std::vector<kShape*> elements;
  m_members.Qry_WallElements(elements);
  for (kShape* element : elements)
    element->Exec_Transform(matrix);

  m_members.Exec_Detach(probeId);
  m_angle = angle;
  Exec_Recalc();
}

void scStructure::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  m_members.Exec_ScaleAll(factor);
  Exec_Recalc();
}

void scStructure::Exec_Offset(const SPoint& delta)
{
  m_members.Exec_OffsetAll(delta);
  m_frame.Exec_Offset(delta.x, delta.y);
  if (ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr)
    text->Exec_OffsetLayout(delta);
  for (olLn& copy : m_refCopies)
    copy.Exec_Offset(delta.x, delta.y);
  // No recalculation drops it: the cached rotation handle moves along.
  if (m_rotateHandle)
    m_rotateHandle->Offset(delta);
}

void scStructure::Exec_RotateAround(double radians, const SPoint& centre)
{
  const SRect bounds = m_members.Qry_WallBounds();
  cfRect rect(bounds);
  if (m_angle != 0.0)
    rect.Exec_Rotate(m_angle);
  rect.Exec_RotateAround(radians, centre);
  // The members move with the bounds' centre; the turn itself is the new angle.
  const SPoint from = bounds.Qry_Center();
  const SPoint to = rect.Qry_FigureCenter();
  m_members.Exec_OffsetAll(PointDifference(to, from));
  m_angle = rect.Qry_Rotation();
  Exec_Recalc();
}
