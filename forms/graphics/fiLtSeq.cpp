// The light sequence's construction, copies, archive record, menus and what it answers as a form item.
#include "forms/graphics/fiLtSeq.h"

#include "afx/ArchiveCollections.h"
#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/commands/FormEntryCommands.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/closedFigure.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfTxt.h"

#include <utility>

// Keeps the lights, layout and alignment as the real state and the drawable shapes as a cache
// derived from them. Copying, loading and SetLights therefore each finish by calling
// Exec_BuildShapes, after all three values are in place. The other two constructors leave the
// cache empty.
IMPLEMENT_SERIAL(fiLtSeq, formItem, SerialSchemaOf("fiLtSeq"))

namespace {
// The first schema whose records end with the alignment byte.
constexpr BYTE kSchemaWithAlignment = 2;
}  // namespace

fiLtSeq::fiLtSeq() : m_lights{MakeLight(kWhite, 0), MakeLight(kWhite, 1), MakeLight(kWhite, 2)}
{
  SetFlag(kFlagSet, kMouseResponsive, true);
}

fiLtSeq::fiLtSeq(const cfRect& rect, const std::string& name) : formItem(rect, name)
{
  SetFlag(kFlagSet, kMouseResponsive, true);
}

// The shapes are held by unique_ptr and can't be shared, so the copy builds its own from the
// copied values.
fiLtSeq::fiLtSeq(const fiLtSeq& other)
    : formItem(other), m_layout(other.m_layout), m_alignment(other.m_alignment), m_lights(other.m_lights)
{
  SetFlag(kFlagSet, kMouseResponsive, true);
  Exec_BuildShapes();
}

fiLtSeq::~fiLtSeq() = default;

void fiLtSeq::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kLtSeqSchema);
  formItem::Serialize(ar);
  if (ar.IsStoring()) {
    WriteValues(ar, m_lights);
    ar << static_cast<BYTE>(m_layout) << m_alignment;
    return;
  }
  // The count is checked against the bytes left before anything is reserved.
  m_lights.clear();
  ReadValues(ar, m_lights);
  // The layout is an int in memory but a single byte in the record, so it is read through a BYTE.
  BYTE layout = 0;
  ar >> layout;
  m_layout = layout;
  // Set before the schema check so that records of schema 0 and 1, which end here, still get a
  // defined alignment.
  m_alignment = kAlignCentre;
  if (schema >= kSchemaWithAlignment)
    ar >> m_alignment;
  Exec_BuildShapes();
}

std::unique_ptr<kShape> fiLtSeq::Clone() const
{
  return CopyOfKind(*this);
}

UINT fiLtSeq::Qry_TypeNameId() const
{
  return kTypeName;
}

UINT fiLtSeq::Qry_ContextMenuId() const
{
  return kContextMenu;
}

bool fiLtSeq::Qry_CommandEnabled(UINT command, std::string& text)
{
  return command == Commands::kItemRemove || kCfWrap::Qry_CommandEnabled(command, text);
}

bool fiLtSeq::Qry_XmlOutputEnabled() const
{
  return false;
}

void fiLtSeq::SetLights(std::vector<WORD> lights, int layout, BYTE alignment)
{
  m_lights = std::move(lights);
  m_layout = layout;
  m_alignment = alignment;
  Exec_BuildShapes();
}

COLORREF fiLtSeq::FillOf(BYTE colour)
{
  // The values are in blue, green, red order: 0x00CCFF is full red with green 0xCC, a warm yellow.
  switch (colour) {
  case kGreen:
    return 0x00FF00;
  case kYellow:
    return 0x00CCFF;
  case kRed:
    return 0x0000FF;
  default:
    return 0xFFFFFF;
  }
}

void fiLtSeq::Draw_Handles(SDC& dc)
{
  if (const closedFigure* figure = Qry_Figure())
    figure->Draw_WithGuides(dc);
}
