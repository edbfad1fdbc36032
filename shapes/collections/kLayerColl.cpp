/*
 * Delays reading a drawing's layers until they are needed. Loading hands the archive to the packed
 * image; the first operation that needs the layers goes through EnsureLoaded, which has the image
 * feed its bytes to SerializeBody and so fills the inherited list. After that the operations are
 * those of kShapeColl. The image and the list share one state: while the image is packed the list
 * stays empty, and whatever replaces the layers has to deal with both.
 */
#include "shapes/collections/kLayerColl.h"

#include "afx/CArchive.h"
#include "shapes/collections/PackingAhead.h"
#include "shapes/seams/ILayerName.h"
#include "shapes/shape/kShape.h"

#include <algorithm>

// Starts from an empty base and not from the base's copy, so that the assignment alone decides
// between copying the bytes and copying the layers.
kLayerColl::kLayerColl(const kLayerColl& source) : kShapeColl()
{
  *this = source;
}

kLayerColl& kLayerColl::operator=(const kLayerColl& source)
{
  if (&source == this)
    return *this;
  m_image.Clear();
  RemoveAll();
  // The list of a packed source is empty, so its layers can be taken over only through the image.
  if (source.Qry_Packed())
    m_image = source.m_image;
  else
    CopyFrom(source);
  return *this;
}

// A const query may fill the list here, so a view of the members taken before the call can be out
// of date after it.
void kLayerColl::EnsureLoaded() const
{
  if (m_image.Qry_Packed())
    const_cast<kLayerColl*>(this)->Exec_EnsureLoaded();
}

void kLayerColl::Exec_EnsureLoaded()
{
  const PackedListImage::Expansion expansion = m_image.Expand([this](CArchive& ar) { SerializeBody(ar); });
  // What a body that failed to read left behind is not the drawing's layers.
  if (expansion == PackedListImage::Expansion::kFailed)
    RemoveAll();
}

void kLayerColl::Exec_Clear()
{
  // Both must go: with the list alone emptied, the next query would expand the image and bring the
  // layers back.
  m_image.Clear();
  RemoveAll();
}

void kLayerColl::Serialize(CArchive& ar)
{
  const auto body = [this](CArchive& archive) { SerializeBody(archive); };
  if (ar.IsLoading()) {
    // SerializeBody appends to what is there, so the old layers are dropped before the image can
    // call it.
    RemoveAll();
    m_image.Load(ar, body);
    return;
  }
  // Layers added after the stored image failed to expand are the drawing now.
  if (m_image.Qry_Failed() && Qry_Count() != 0)
    m_image.Clear();
  m_image.Store(ar, body);
}

void kLayerColl::Exec_QueuePacking(PackingAhead& ahead)
{
  // The lambda holds this collection by pointer, which must stay valid for as long as the pass may
  // call it.
  if (!m_image.Qry_Packed())
    ahead.Queue(m_image, [this](CArchive& archive) { SerializeBody(archive); });
}

// This hides the base's const Lookup and does not override it: a call through a kShapeColl
// reference does not expand the list.
bool kLayerColl::Lookup(DWORD id, kShape*& layer)
{
  EnsureLoaded();
  return kShapeColl::Lookup(id, layer);
}

bool kLayerColl::LookupByName(const std::string& name, kShape*& layer)
{
  EnsureLoaded();
  const Members& layers = Qry_Members();
  const auto it = std::find_if(layers.begin(), layers.end(), [&name](const auto& member) {
    const auto* named = dynamic_cast<const ILayerName*>(member.get());
    return named && named->GetLayerName() == name;
  });
  if (it == layers.end())
    return false;
  layer = it->get();
  return true;
}

bool kLayerColl::Qry_FindById(DWORD id, kShape*& shape) const
{
  EnsureLoaded();
  return kShapeColl::Qry_FindById(id, shape);
}

bool kLayerColl::Qry_HasId(DWORD id) const
{
  EnsureLoaded();
  return kShapeColl::Qry_HasId(id);
}

DWORD kLayerColl::AddTail(std::unique_ptr<kShape> shape)
{
  // Expansion has to come before the addition. SerializeBody appends the stored layers and
  // overwrites the last identifier, so a layer added earlier would stand ahead of them and could
  // share its identifier with one of them.
  EnsureLoaded();
  return kShapeColl::AddTail(std::move(shape));
}

DWORD kLayerColl::AddHead(std::unique_ptr<kShape> shape)
{
  EnsureLoaded();
  return kShapeColl::AddHead(std::move(shape));
}

DWORD kLayerColl::InsertAt(std::unique_ptr<kShape> shape, DWORD before)
{
  EnsureLoaded();
  return kShapeColl::InsertAt(std::move(shape), before);
}

DWORD kLayerColl::InsertAfter(std::unique_ptr<kShape> shape, DWORD after)
{
  EnsureLoaded();
  return kShapeColl::InsertAfter(std::move(shape), after);
}

bool kLayerColl::MoveToPosition(std::unique_ptr<kShape>& shape, DWORD before)
{
  EnsureLoaded();
  return kShapeColl::MoveToPosition(shape, before);
}

bool kLayerColl::Exec_Move(DWORD id, DWORD before)
{
  EnsureLoaded();
  return kShapeColl::Exec_Move(id, before);
}

DWORD kLayerColl::Exec_BringToFront(DWORD id)
{
  EnsureLoaded();
  return kShapeColl::Exec_BringToFront(id);
}

DWORD kLayerColl::Exec_SendToBack(DWORD id)
{
  EnsureLoaded();
  return kShapeColl::Exec_SendToBack(id);
}

std::unique_ptr<kShape> kLayerColl::Exec_Detach(DWORD id, DWORD& next)
{
  EnsureLoaded();
  return kShapeColl::Exec_Detach(id, next);
}

std::unique_ptr<kShape> kLayerColl::Exec_Detach(DWORD id)
{
  EnsureLoaded();
  return kShapeColl::Exec_Detach(id);
}

void kLayerColl::Exec_DetachAll(Members& out)
{
  // Without this the caller would receive nothing while the image still held the layers.
  EnsureLoaded();
  kShapeColl::Exec_DetachAll(out);
}

SRect kLayerColl::Qry_Bounds() const
{
  EnsureLoaded();
  return kShapeColl::Qry_Bounds();
}

SRect kLayerColl::Qry_DeviceBounds(SDC& dc, int flag) const
{
  EnsureLoaded();
  return kShapeColl::Qry_DeviceBounds(dc, flag);
}

void kLayerColl::Exec_ScaleAll(double factor)
{
  // Only expanded layers can be changed; on a packed list the loop would meet no member.
  EnsureLoaded();
  kShapeColl::Exec_ScaleAll(factor);
}

void kLayerColl::Exec_SetStyleAll(const kStyle& style)
{
  EnsureLoaded();
  kShapeColl::Exec_SetStyleAll(style);
}

void kLayerColl::Ntfy_broadcastAll(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  EnsureLoaded();
  kShapeColl::Ntfy_broadcastAll(key, data, resources);
}

void kLayerColl::Exec_DropHandleCacheAll()
{
  EnsureLoaded();
  kShapeColl::Exec_DropHandleCacheAll();
}

void kLayerColl::Exec_ResetHandlesAll()
{
  EnsureLoaded();
  kShapeColl::Exec_ResetHandlesAll();
}

const kShapeColl::Members& kLayerColl::Qry_Layers()
{
  EnsureLoaded();
  return Qry_Members();
}
