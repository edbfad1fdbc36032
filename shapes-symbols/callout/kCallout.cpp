// The callout's data: construction, copying, the archive form with its sub-version and the
// conversion of the oldest arrow property, and the constant answers the editor asks of it.
#include "shapes-symbols/callout/kCallout.h"

#include "afx/CArchive.h"
#include "afx/CSharedFile.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"

#include <ostream>

IMPLEMENT_SERIAL(kCallout, kShape, SerialSchemaOf("kCallout"))

namespace {
// The size of the box a callout drawn by the user starts with, before its first layout.
constexpr std::int32_t kCalloutFirstBoxSize = 10;
constexpr COLORREF kCalloutWhite = 0xFFFFFF;
constexpr int kCalloutOpaqueBackground = 2;
constexpr int kCalloutCopyPen = 13;
constexpr WORD kCalloutSolidFill = 1;
// Sub-version 1 arrows were eight half line widths long.
constexpr std::int32_t kCalloutOldArrowHalfWidths = 8;
}  // namespace

kCallout::kCallout()
{
  SetDefaultStyle();
}

kCallout::kCallout(const olLn& leader)
    : m_leader(leader), m_box(SPoint(0, 0), kCalloutFirstBoxSize, kCalloutFirstBoxSize, 0.0)
{
  SetDefaultStyle();
}

kCallout::kCallout(const kCallout& other)
    : kShape(),
      m_leader(other.m_leader),
      m_arrow(other.m_arrow),
      m_textAngle(other.m_textAngle),
      m_box(other.m_box),
      m_boxStyle(other.m_boxStyle)
{
  kCallout::Exec_CopyFrom(other);
}

kCallout::~kCallout() = default;

void kCallout::SetDefaultStyle()
{
  kStyle& style = Qry_Style();
  style.SetBkColor(viColor(kCalloutWhite, 0));
  style.SetBkMode(kCalloutOpaqueBackground);
  style.SetRop2(kCalloutCopyPen);
  style.SetFill(kCalloutWhite, kCalloutSolidFill, 0);
}

void kCallout::Serialize(CArchive& ar)
{
  kShape::Serialize(ar);
  SerializeGeometry(ar);
  if (ar.IsStoring()) {
    ar << kSubVersion << m_boxStyle;
    m_arrow.Serialize(ar);
    return;
  }

  // The schema stored with this object (the nested reads above have given it back); a clipboard
  // or snapshot block always carries the byte.
  const UINT storedSchema = ar.GetObjectSchema();
  const bool fromBlock = dynamic_cast<const CSharedFile*>(ar.GetFile()) != nullptr;
  BYTE subVersion = 1;
  if (storedSchema >= 2 || fromBlock)
    ar >> subVersion;
  ar >> m_boxStyle;
  m_arrow.Reset();
  if (subVersion >= 2) {
    m_arrow.Serialize(ar);
  } else {
    // The oldest records marked an arrow at the commented spot by property 501.
    if (AtoiClamped(Qry_Property(kOldArrowProperty)) == 1) {
      m_arrow.Style = lnTerm::kArrow;
      m_arrow.SetSize(Qry_LineWidth() / 2 * kCalloutOldArrowHalfWidths);
    }
    SetProperty(kOldArrowProperty, "");
  }
  m_stale = true;
}

void kCallout::SerializeContents(CArchive& ar)
{
  SerializeGeometry(ar);
  if (ar.IsLoading())
    m_stale = true;
}

void kCallout::SerializeGeometry(CArchive& ar)
{
  m_leader.Serialize(ar);
  if (ar.IsStoring())
    ar << m_textAngle;
  else
    ar >> m_textAngle;
}

void kCallout::SetTextAngle(double angle)
{
  m_textAngle = angle;
  m_stale = true;
}

void kCallout::SetBoxStyle(WORD style)
{
  m_boxStyle = style;
  m_stale = true;
}

std::int32_t kCallout::Qry_LineWidth() const
{
  return Qry_Style().Qry_LineProfile();
}

void kCallout::SetLeaderStart(const SPoint& point)
{
  m_leader.SetStart(point);
  m_stale = true;
}

void kCallout::SetLeaderEnd(const SPoint& point)
{
  m_leader.SetEnd(point);
  m_stale = true;
}

std::unique_ptr<kShape> kCallout::Clone() const
{
  return std::make_unique<kCallout>(*this);
}

UINT kCallout::Qry_ContextMenuId() const
{
  return kMenu;
}

DWORD kCallout::Qry_LinkedShapeId() const
{
  return static_cast<DWORD>(m_arrow.WidthLu);
}

void kCallout::Exec_WriteMeasurements(std::ostream&, const kDgmScale&) const {}

UINT kCallout::Qry_HintText(std::string& text) const
{
  text = LoadResString(kHint);
  return kHint;
}

SPoint kCallout::Qry_Center() const
{
  return m_leader.Qry_Start();
}

UINT kCallout::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

UINT kCallout::Qry_TypeNameId() const
{
  return kTypeName;
}

int kCallout::Qry_MoveCursor() const
{
  return m_leader.Qry_Cursor();
}
