// The structure's recalculation and the frame it derives: re-anchoring after walls came or went,
// the join pass, the frame, the reference copies; the wall order; the local frame of world points.
#include "geometry/PointMath.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/WallMath.h"
#include "structures/walls/seWall.h"

#include <cmath>

namespace {
// The rotation handle sits this many device pixels beyond the frame's edge.
constexpr double kRotateHandlePixels = 18.0;

const seWall* AsWall(const kShape* shape)
{
  return dynamic_cast<const seWall*>(shape);
}
}  // namespace

void scStructure::Exec_Recalc()
{
  std::vector<kShape*> walls;
  m_members.Qry_Walls(walls);

  // Walls came or went in a turned structure: the centre of rotation moves to the new bounds'
  // centre, and every member moves so that the walls keep their place in the world.
  if (m_angle != 0.0 && !walls.empty() && !m_refCopies.empty() && m_refCopies.size() != walls.size()) {
    const SPoint c = m_members.Qry_WallBounds().Qry_Center();
    const SPoint f = m_frame.Qry_FigureCenter();
    if (c != f) {
      SPoint turned = c;
      turned.RotateAbout(m_angle, f);
      m_members.Exec_OffsetAll(PointDifference(turned, c));
    }
  }

  m_members.Exec_RejoinAll(m_angle);
  m_frame = Qry_FrameRect();

  m_rotateHandle.reset();
  m_dimLines.clear();
  if (ksText* text = Qry_Style().Qry_Text())
    text->DropLayout();

  Exec_RefreshRefCopies();
}

void scStructure::Exec_RefreshRefCopies() const
{
  std::vector<kShape*> walls;
  m_members.Qry_Walls(walls);
  if (m_refCopies.size() != walls.size()) {
    m_refCopies.clear();
    for (const kShape* wall : walls)
      m_refCopies.push_back(AsWall(wall) != nullptr ? AsWall(wall)->Qry_ReferenceLine() : olLn());
  } else {
    for (std::size_t i = 0; i < walls.size(); ++i)
      if (const seWall* wall = AsWall(walls[i]))
        m_refCopies[i] = wall->Qry_ReferenceLine();
  }
}

cfRect scStructure::Qry_FrameRect() const
{
  cfRect frame(m_members.Qry_WallBounds());
  if (m_angle != 0.0)
    frame.Exec_Rotate(m_angle);
  return frame;
}

SPoint scStructure::ToLocal(const SPoint& point) const
{
  return m_members.Qry_UnrotatedPoint(point, m_angle);
}

SPoint scStructure::Qry_RotateHandlePoint(SDC& dc) const
{
  const SPoint centre = m_frame.Qry_FigureCenter();
  // Half the frame's width and the pixels beyond it, rounded up, along the unturned width axis.
  const double reach = std::ceil(m_frame.Qry_Width() * 0.5 + kRotateHandlePixels * dc.Qry_WorldUnitsPerPixel());
  SPoint handle(SaturateCoordinate(std::int64_t{centre.x} + static_cast<std::int64_t>(reach)), centre.y);
  handle.RotateAbout(m_frame.Qry_Rotation(), centre);
  return handle;
}

void scStructure::Exec_SortWalls()
{
  std::vector<kShape*> walls;
  m_members.Qry_Walls(walls);
  SendLinesToFront(m_members, walls, m_frame.Qry_FigureCenter());
}
