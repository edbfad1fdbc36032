#pragma once
// A drawing's list of layers: a shape collection that keeps the layers it was read with as their
// packed image (PackedListImage) until something first asks for them. Every operation that touches
// the layers expands the image first; storing never does, so a drawing whose layers were never used
// is written back with the bytes it was read with.
//
// An image that does not expand leaves the list empty and keeps its bytes: a save writes them back
// unless layers were added since.

#include "shapes/collections/PackedListImage.h"
#include "shapes/collections/kShapeColl.h"

#include <string>

class PackingAhead;

class kLayerColl : public kShapeColl {
public:
  kLayerColl() = default;
  // A copy of a packed list is packed too, with a copy of the bytes.
  kLayerColl(const kLayerColl& source);
  kLayerColl& operator=(const kLayerColl& source);

  // Expands a packed list into its layers; nothing when the list is expanded.
  void Exec_EnsureLoaded();
  bool Qry_Packed() const { return m_image.Qry_Packed(); }
  // Whether the stored layers failed to expand: the list then holds none of them.
  bool Qry_Unreadable() const { return m_image.Qry_Failed(); }
  // Drops the packed image and every layer.
  void Exec_Clear();

  // Schema 2 with the packed image or the body; reading schema 1 too.
  void Serialize(CArchive& ar) override;
  // Hands an expanded list to a packing pass, to be packed ahead of its storing; a packed image is
  // stored as it was read, so it needs none.
  void Exec_QueuePacking(PackingAhead& ahead);

  // After expanding: the first layer with the identifier, or whose layer name (ILayerName) equals
  // the text exactly, case included.
  bool Lookup(DWORD id, kShape*& layer);
  bool LookupByName(const std::string& name, kShape*& layer);

  // The collection's operations, each after expanding.
  bool Qry_FindById(DWORD id, kShape*& shape) const override;
  bool Qry_HasId(DWORD id) const override;
  DWORD AddTail(std::unique_ptr<kShape> shape) override;
  DWORD AddHead(std::unique_ptr<kShape> shape) override;
  DWORD InsertAt(std::unique_ptr<kShape> shape, DWORD before) override;
  DWORD InsertAfter(std::unique_ptr<kShape> shape, DWORD after) override;
  bool MoveToPosition(std::unique_ptr<kShape>& shape, DWORD before) override;
  bool Exec_Move(DWORD id, DWORD before) override;
  DWORD Exec_BringToFront(DWORD id) override;
  DWORD Exec_SendToBack(DWORD id) override;
  std::unique_ptr<kShape> Exec_Detach(DWORD id, DWORD& next) override;
  std::unique_ptr<kShape> Exec_Detach(DWORD id) override;
  void Exec_DetachAll(Members& out) override;
  SRect Qry_Bounds() const override;
  SRect Qry_DeviceBounds(SDC& dc, int flag) const override;
  void Exec_ScaleAll(double factor);
  void Exec_SetStyleAll(const kStyle& style);
  void Ntfy_broadcastAll(const std::string& key, const std::string& data, kBroadcastResources& resources);
  void Exec_DropHandleCacheAll();
  void Exec_ResetHandlesAll();
  const Members& Qry_Layers();

private:
  // Expanding is a cache fill that const queries need as well.
  void EnsureLoaded() const;

  PackedListImage m_image;
};
