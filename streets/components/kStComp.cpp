/*
 * Gives street components neutral defaults and one shared route for moves. The five moves each ask
 * the virtual Qry_OwnFigure first: a figure it returns takes the move alone, and a null answer
 * sends the move to kShape. A component that overrides that one method therefore needs no move
 * overrides of its own. The flag word stays out of Serialize, so a component read back starts with
 * it at zero.
 */
#include "streets/components/kStComp.h"

#include "core/tables/SerialClassTable.h"
#include "geometry/figures/figure/kFigure.h"

IMPLEMENT_SERIAL(kStComp, kShape, SerialSchemaOf("kStComp"))

void kStComp::Serialize(CArchive& ar)
{
  kShape::Serialize(ar);
}

void kStComp::SetGeometry(const outlineFigure&, std::int32_t) {}

std::int32_t kStComp::Qry_Width() const
{
  return 0;
}

std::string kStComp::Qry_Keyword() const
{
  return {};
}

void kStComp::Ntfy_event(event_keyboard&, ICmdMachine&) {}

bool kStComp::Exec_EndDrag(event_mouse&, ICmdMachine&)
{
  return false;
}

bool kStComp::Qry_IsStreetPart() const
{
  return true;
}

CHandlePoint* kStComp::Qry_HitHandle(const SPoint&, kDrawWndContext&)
{
  return nullptr;
}

int kStComp::Qry_FlagSet(DWORD*& word)
{
  // The caller gets a pointer into this object: writes through it change the flags directly, and
  // it is valid only while the component lives.
  word = &m_componentFlags;
  return kFlagSet;
}

kFigure* kStComp::Qry_OwnFigure()
{
  return nullptr;
}

void kStComp::Exec_Transform(const SMatrix& matrix)
{
  if (kFigure* figure = Qry_OwnFigure())
    figure->Exec_Transform(matrix);
  else
    kShape::Exec_Transform(matrix);
}

void kStComp::Exec_Offset(const SPoint& delta)
{
  if (kFigure* figure = Qry_OwnFigure())
    figure->Exec_Offset(delta.x, delta.y);
  else
    kShape::Exec_Offset(delta);
}

void kStComp::Exec_RotateAround(double radians, const SPoint& centre)
{
  if (kFigure* figure = Qry_OwnFigure())
    figure->Exec_RotateAround(radians, centre);
  else
    kShape::Exec_RotateAround(radians, centre);
}

void kStComp::Exec_FlipHorzAbout(std::int32_t x)
{
  if (kFigure* figure = Qry_OwnFigure())
    figure->Exec_FlipHorzAbout(x);
  else
    kShape::Exec_FlipHorzAbout(x);
}

void kStComp::Exec_FlipVertAbout(std::int32_t y)
{
  if (kFigure* figure = Qry_OwnFigure())
    figure->Exec_FlipVertAbout(y);
  else
    kShape::Exec_FlipVertAbout(y);
}
