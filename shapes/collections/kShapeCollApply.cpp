// The operations a collection applies to every member, in list order.
#include "shapes/collections/kShapeColl.h"
#include "shapes/shape/kShape.h"

// The loop holds iterators into m_members, so a member's operation must not add to or remove from
// this collection while it runs; the same goes for each loop below. The list must hold no null
// pointer, because every entry is dereferenced untested.
void kShapeColl::Exec_TransformAll(const SMatrix& matrix)
{
  for (const auto& member : m_members)
    member->Exec_Transform(matrix);
}

void kShapeColl::Exec_ScaleAll(double factor)
{
  for (const auto& member : m_members)
    member->Exec_Scale(factor);
}

void kShapeColl::Exec_OffsetAll(const SPoint& delta)
{
  for (const auto& member : m_members)
    member->Exec_Offset(delta);
}

// Every member receives the same centre, so the collection turns about one common point and not
// each shape about its own.
void kShapeColl::Exec_RotateAroundAll(double radians, const SPoint& centre)
{
  for (const auto& member : m_members)
    member->Exec_RotateAround(radians, centre);
}

void kShapeColl::Exec_FlipHorzAboutAll(std::int32_t x)
{
  for (const auto& member : m_members)
    member->Exec_FlipHorzAbout(x);
}

void kShapeColl::Exec_FlipVertAboutAll(std::int32_t y)
{
  for (const auto& member : m_members)
    member->Exec_FlipVertAbout(y);
}

void kShapeColl::Exec_DrawAll(SDC& dc)
{
  for (const auto& member : m_members)
    member->Draw(dc);
}

void kShapeColl::Draw_TrackingAll(SDC& dc)
{
  for (const auto& member : m_members)
    member->Draw_Tracking(dc);
}

void kShapeColl::Exec_SetStyleAll(const kStyle& style)
{
  for (const auto& member : m_members)
    member->SetStyle(style);
}

// One resources object goes by non-const reference from member to member, so a change made by an
// earlier member is seen by the later ones.
void kShapeColl::Ntfy_broadcastAll(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  for (const auto& member : m_members)
    member->Ntfy_broadcast(key, data, resources);
}

void kShapeColl::Exec_DropHandleCacheAll()
{
  for (const auto& member : m_members)
    member->Exec_DropHandleCache();
}

void kShapeColl::Exec_ResetHandlesAll()
{
  for (const auto& member : m_members)
    member->Exec_ResetHandles();
}
