// The articulated symbol's data: construction and copying, the stored forms, and the constant answers
// the editor asks of it.
#include "shapes-symbols/artic/kArtic.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes-symbols/lists/ArchiveOwnedList.h"

#include <utility>

IMPLEMENT_SERIAL(kArtic, kShape, SerialSchemaOf("kArtic"))

kArtic::kArtic() = default;

kArtic::kArtic(std::vector<std::unique_ptr<kShape>>& shapes)
{
  Exec_Build(shapes);
}

// The base starts out default-made because CopyFrom fills it through Exec_CopyFrom.
kArtic::kArtic(const kArtic& other) : kShape()
{
  CopyFrom(other);
}

kArtic::~kArtic()
{
  Exec_Clear();
}

void kArtic::CopyFrom(const kArtic& other)
{
  // Without this test, copying a symbol onto itself would clear the very parts it is about to
  // copy.
  if (this == &other)
    return;
  Exec_Clear();
  kShape::Exec_CopyFrom(other);
  // Clones with the same ids, and the last id issued, so that new parts never take an old id.
  m_parts = other.m_parts;
  Exec_CalcFrame();
  m_placement = other.m_placement;
  for (const auto& joint : other.m_joints)
    m_joints.push_back(std::make_unique<kArticConn>(*joint));
  // The list holds base pointers, so each record is cloned by its actual type; a record of neither
  // kind keeps only its part id.
  for (const auto& record : other.m_poses) {
    if (const auto* rotation = dynamic_cast<const kArticEvCR*>(record.get()))
      m_poses.push_back(std::make_unique<kArticEvCR>(*rotation));
    else if (const auto* stretch = dynamic_cast<const kArticEvCS*>(record.get()))
      m_poses.push_back(std::make_unique<kArticEvCS>(*stretch));
    else
      m_poses.push_back(std::make_unique<kArticEvent>(record->part));
  }
  m_primary = other.m_primary;
  m_projection = 0;
  // Comes last: the display parts are not copied but made from the parts, placement, joints and
  // poses set above.
  Exec_Rebuild();
}

// Leaves the frame and the primary and projection ids as they are; CopyFrom sets them afterwards.
void kArtic::Exec_Clear()
{
  m_parts.RemoveAll();
  m_placement.SetIdentity();
  m_joints.clear();
  m_poses.clear();
  m_display.RemoveAll();
}

void kArtic::Exec_AddPose(std::unique_ptr<kArticEvent> record)
{
  if (record)
    m_poses.push_back(std::move(record));
}

void kArtic::Serialize(CArchive& ar)
{
  const BYTE version = SerializeByte(ar, kVersion);
  kShape::Serialize(ar);
  if (ar.IsStoring())
    ar << m_primary;
  else
    ar >> m_primary;
  SerializeBody(ar, version);
}

void kArtic::SerializeContents(CArchive& ar)
{
  // No version byte is read here, so the stream must hold the current layout, pose records
  // included.
  SerializeBody(ar, kVersion);
}

void kArtic::SerializeBody(CArchive& ar, BYTE version)
{
  m_parts.Serialize(ar);
  if (ar.IsLoading()) {
    Exec_CalcFrame();
    m_joints.clear();
  }
  SerializeOwnedList(ar, m_joints);
  // Done for version 1 as well, which brings no records, so that poses from before the load do not
  // remain.
  if (ar.IsLoading())
    m_poses.clear();
  // In a version 1 body the placement follows the joints directly; reading a pose list there would
  // consume the placement's bytes.
  if (ar.IsStoring() || version >= 2)
    SerializeOwnedList(ar, m_poses);
  m_placement.Serialize(ar);
  if (ar.IsStoring())
    return;
  // Every operation works on a 3 x 3 placement; a stored matrix of another shape is no symbol's.
  if (m_placement.Rows() != 3 || m_placement.Columns() != 3)
    throw CArchiveException(CArchiveException::genericException);
  // Display parts are not stored, so a load ends by making them, and only once the placement is
  // known to be 3 x 3.
  Exec_Rebuild();
}

std::unique_ptr<kShape> kArtic::Clone() const
{
  return std::make_unique<kArtic>(*this);
}

UINT kArtic::Qry_ContextMenuId() const
{
  return kContextMenu;
}

UINT kArtic::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

bool kArtic::Qry_IsSymbolic() const
{
  return true;
}

bool kArtic::Qry_HasText() const
{
  return false;
}

bool kArtic::Qry_HasSymbolText() const
{
  return true;
}

std::string kArtic::Qry_KindText() const
{
  return "articulatingsymbol";
}

DWORD kArtic::Qry_LinkedShapeId() const
{
  // The projection part answers for the whole symbol; without one the id is 0.
  const kShape* projection = Qry_ProjectionPart();
  return projection ? projection->Qry_LinkedShapeId() : 0;
}
