// The triangulation net's archive form and its broadcasts.
#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "core/base/SerializeByte.h"
#include "drawing/drawings/kDrawing.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/ShapeFlagWord.h"

#include <algorithm>

namespace {
// Reads the collection in the shape collection's form (every member through the owning read), then
// refuses a member of another class than the collection may hold: such a list was not written by a
// net. The refused list is emptied, so the net never holds a foreign member.
void LoadMembersOf(CArchive& ar, kShapeColl& coll, const CRuntimeClass* kind)
{
  coll.Serialize(ar);
  const auto& members = coll.Qry_Members();
  if (std::all_of(members.begin(), members.end(), [kind](const auto& m) { return m->IsKindOf(kind); }))
    return;
  coll.RemoveAll();
  throw CArchiveException(CArchiveException::badClass);
}
}  // namespace

void kTriangNet::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  ArchiveShapeFlags(ar, m_netFlags, schema >= 1);
  SerializeContents(ar);
}

void kTriangNet::SerializeContents(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << m_unitScale;
    m_refs.Serialize(ar);
    m_markers.Serialize(ar);
    return;
  }
  ar >> m_unitScale;
  m_markers.RemoveAll();
  Exec_ResetHandles();
  LoadMembersOf(ar, m_refs, RUNTIME_CLASS(kRefPt));
  LoadMembersOf(ar, m_markers, RUNTIME_CLASS(kMarkerTrPt));
}

void kTriangNet::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key == "FMPRINT_MARKERS") {
    SetPrintBits(data == "1");
    return;
  }
  if (key == "OPTCHANGE")
    Exec_ApplyPrintSetting();
  if (key == "SCALE_POST_CHANGE")
    if (const auto* drawing = dynamic_cast<const kDrawing*>(resources.drawing))
      SetUnitScale(drawing->Qry_Scale());
  kShape::Ntfy_broadcast(key, data, resources);
}
