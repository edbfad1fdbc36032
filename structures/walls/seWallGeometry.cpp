// The wall's geometry beyond the line member's: its faces in the local frame and in the world, and
// the band it is tracked by.
#include "geometry/figures/closed/cfRect.h"
#include "structures/joins/LineMemberGeometry.h"
#include "structures/walls/seWall.h"

WallFaces seWall::Qry_Faces() const
{
  return Qry_WallFaces(Qry_CentreLine(), Qry_Thickness());
}

WallFaces seWall::Qry_RefFaces() const
{
  return Qry_WallFaces(Qry_ReferenceLine(), Qry_Thickness());
}

WallFaces seWall::Qry_ExtendedFaces() const
{
  WallFaces faces = Qry_Faces();
  ExtendSide(*this, faces.left, kExtStartN, kExtStopN);
  ExtendSide(*this, faces.right, kExtStartO, kExtStopO);
  return faces;
}

cfRect seWall::Qry_TrackRect() const
{
  return Qry_ReferenceBand();
}
