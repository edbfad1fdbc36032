#include "streets/components/kStComp.h"

#include "core/tables/SerialClassTable.h"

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
  word = &m_componentFlags;
  return kFlagSet;
}
