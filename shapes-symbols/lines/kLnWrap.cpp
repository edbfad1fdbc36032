// The line shape's data: construction, copying, the figure and its ends, the archive, contents and
// drawing XML forms, and the constant answers the editor asks of it.
#include "shapes-symbols/lines/kLnWrap.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "core/xml/XmlExchange.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"
#include "shapes/shape/ShapeFlagWord.h"

#include <string_view>

// Holds a line shape as one outline figure plus flags, text position, dimension flag and a
// terminator for its ends. Construction and loading put a zero-length straight line wherever the
// figure would be null, so the other methods can pass questions straight to it. What places the
// terminators is derived from the figure and the end flags, so code that changes the figure
// finishes with Exec_Recalc. That call is virtual: a derived line such as the tape drops its own
// cached values there. The archive, contents and XML forms each read back in the order they write.
IMPLEMENT_SERIAL(kLnWrap, kShape, SerialSchemaOf("kLnWrap"))

namespace {
// The figure of a new line: a straight line from (0, 0) to (0, 0).
std::unique_ptr<outlineFigure> DefaultFigure()
{
  return std::make_unique<olLn>(SPoint(0, 0), SPoint(0, 0));
}

// The flag table's row of that flag set and name.
ShapeFlagRow FlagRow(int flagSet, std::string_view name)
{
  // The first matching row wins. A name missing from the table still yields a row, with zeros in
  // its last two fields, so callers can append the result unchecked.
  for (const ShapeFlagRow& row : ShapeFlagTable())
    if (row.flagSet == flagSet && row.name == name)
      return row;
  return ShapeFlagRow{name, flagSet, 0, 0};
}
}  // namespace

kLnWrap::kLnWrap() : m_figure(DefaultFigure()) {}

kLnWrap::kLnWrap(const SPoint& start, const SPoint& end, bool curved, const SPoint& centre)
    : m_figure(std::make_unique<olArc>(start, end, curved, centre))
{}

kLnWrap::kLnWrap(const SPoint& start, const SPoint& end, const SPoint& through)
    : m_figure(std::make_unique<olArc>(start, end, through))
{}

kLnWrap::kLnWrap(std::unique_ptr<outlineFigure> figure) : m_figure(figure ? std::move(figure) : DefaultFigure()) {}

kLnWrap::kLnWrap(const outlineFigure& figure) : m_figure(figure)
{
  // The wrapper passed in may itself hold no figure, so the check has to follow the copy.
  if (m_figure.Qry_Inner() == nullptr)
    m_figure.SetFigure(DefaultFigure());
}

kLnWrap::kLnWrap(const kLnWrap& other)
    : m_figure(other.m_figure),
      m_dimensionFlag(other.m_dimensionFlag),
      m_textPosition(other.m_textPosition),
      m_terminator(other.m_terminator)
{
  if (m_figure.Qry_Inner() == nullptr)
    m_figure.SetFigure(DefaultFigure());
  // The base is default-constructed here, so its state and the flags arrive only through this
  // call. The terminators must be built after it, since they depend on the end flags.
  kLnWrap::Exec_CopyFrom(other);
  // The copy's own end flags, which Exec_CopyFrom has just set.
  Exec_BuildTerminators();
}

kLnWrap& kLnWrap::operator=(const kLnWrap& other)
{
  if (this == &other)
    return *this;
  Exec_CopyFrom(other);
  // The figure is cloned, so the two lines never share one. When the other line has none, this
  // line keeps its own.
  if (const outlineFigure* figure = other.Qry_Line())
    m_figure.SetFigure(DowncastFigure<outlineFigure>(figure->Clone()));
  m_dimensionFlag = other.m_dimensionFlag;
  m_textPosition = other.m_textPosition;
  m_terminator.Assign(other.m_terminator);
  Exec_Recalc();
  return *this;
}

kLnWrap::~kLnWrap() = default;

void kLnWrap::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    // The flags go out ahead of the base record, and loading reads them in that same place. Moving
    // either line breaks existing archives.
    ArchiveShapeFlags(ar, m_flags, true);
    kShape::Serialize(ar);
    ar.WriteObject(m_figure.Qry_Inner());
    ar << m_textPosition << m_dimensionFlag;
    m_terminator.Serialize(ar);
    return;
  }

  ArchiveShapeFlags(ar, m_flags, schema >= 3);
  kShape::Serialize(ar);
  // Only an open figure is taken, never one read before (CArchiveException otherwise); a null
  // object leaves the line without a length rather than without a figure.
  m_figure.Serialize(ar);
  if (m_figure.Qry_Inner() == nullptr)
    m_figure.SetFigure(DefaultFigure());
  // Schema 1 holds neither value, so these defaults stand for it and overwrite whatever the object
  // held before.
  m_textPosition = kTextAtMiddle;
  m_dimensionFlag = 0;
  if (schema >= 2)
    ar >> m_textPosition >> m_dimensionFlag;
  // Schemas below 4 carry no terminator; without the reset, one from before the load would
  // survive.
  m_terminator.Reset();
  if (schema == 4) {
    BYTE hasTerminator = 0;
    std::int32_t size = 0;
    // Both values are read even when the byte is 0, to keep the archive position right. A byte of
    // 1 with size 200 gives an arrow 200 wide; a byte of 0 with size 200 leaves the terminator
    // reset.
    ar >> hasTerminator >> size;
    if (hasTerminator != 0) {
      m_terminator.Style = lnTerm::kArrow;
      m_terminator.WidthLu = size;
    }
  } else if (schema >= 5) {
    m_terminator.Serialize(ar);
  }
  // Comes last because the rebuild needs the flags, the figure and the terminator all loaded.
  Exec_Recalc();
}

// Carries the figure alone, with no schema byte; flags, text position and terminator stay as they
// are on loading.
void kLnWrap::SerializeContents(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteObject(m_figure.Qry_Inner());
    return;
  }
  m_figure.Serialize(ar);
  if (m_figure.Qry_Inner() == nullptr)
    m_figure.SetFigure(DefaultFigure());
  Exec_Recalc();
}

void kLnWrap::XmlWrite(XmlCursor& xml, bool storing)
{
  kShape::XmlWrite(xml, storing);
  // Without the element, reading leaves the line's own data untouched and skips the rebuild.
  if (!XmlEnterElement(xml, storing, "LinearCore"))
    return;
  std::uint32_t version = kSchema;
  XmlExchangeUInt32(xml, storing, "Version", version);
  XmlExchangeUInt32(xml, storing, "Flags", m_flags);
  XmlExchangeUInt8(xml, storing, "DimensionFlag", m_dimensionFlag);
  XmlExchangeUInt8(xml, storing, "TextPosition", m_textPosition);
  m_figure.XmlExchangeInner(xml, storing, 0);
  m_terminator.XmlWrite(xml, storing);
  xml.Leave();
  if (!storing) {
    if (m_figure.Qry_Inner() == nullptr)
      m_figure.SetFigure(DefaultFigure());
    Exec_Recalc();
  }
}

void kLnWrap::SetFigure(std::unique_ptr<outlineFigure> figure)
{
  // A null figure is ignored and the present one stays.
  if (!figure)
    return;
  m_figure.SetFigure(std::move(figure));
  Exec_Recalc();
}

void kLnWrap::SetStart(const SPoint& point)
{
  m_figure.SetStart(point);
  Exec_Recalc();
}

void kLnWrap::SetEnd(const SPoint& point)
{
  m_figure.SetEnd(point);
  Exec_Recalc();
}

std::int32_t kLnWrap::Qry_LineWidth() const
{
  return Qry_Style().Qry_LineProfile();
}

void kLnWrap::Exec_Recalc()
{
  Exec_BuildTerminators();
}

void kLnWrap::Exec_BuildTerminators()
{
  // With no figure to measure against, the terminator keeps its last geometry.
  if (const outlineFigure* line = Qry_Line())
    m_terminator.Exec_Rebuild(*this, *line, Qry_TerminatorAtStart(), Qry_TerminatorAtEnd());
}

void kLnWrap::Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const
{
  m_figure.Qry_Segments(segments, reversed);
}

std::unique_ptr<kShape> kLnWrap::Clone() const
{
  return std::make_unique<kLnWrap>(*this);
}

UINT kLnWrap::Qry_ContextMenuId() const
{
  // A terminator counts as showing only if it has a style and at least one end is switched on. A
  // poly-arc with an arrow style but both ends off therefore still gets the poly-line menu.
  const bool terminatorShows = !m_terminator.Qry_IsNone() && (Qry_TerminatorAtStart() || Qry_TerminatorAtEnd());
  return dynamic_cast<const olPolyArc*>(Qry_Line()) != nullptr && !terminatorShows ? kPolyLineMenu : kMenu;
}

std::string kLnWrap::Qry_Measurements(const std::string&) const
{
  return Qry_Line() != nullptr ? Qry_Line()->Qry_Measurements(kDgmScale(), Qry_LineWidth()) : std::string();
}

DWORD kLnWrap::Qry_LinkedShapeId() const
{
  // The number handed out is the terminator's width, converted to unsigned.
  return static_cast<DWORD>(m_terminator.WidthLu);
}

std::string kLnWrap::Qry_FigureKind() const
{
  return m_figure.Qry_FigureKind();
}

UINT kLnWrap::Qry_HintText(std::string& text) const
{
  UINT id = m_figure.Qry_HintTextId();
  // The flags override the figure's own hint, and the dimension line wins when both are set. With
  // an id of 0 the caller's text is left unchanged.
  if ((m_flags & kDimensionLine) != 0)
    id = kDimensionLineHint;
  else if ((m_flags & kHighlighter) != 0)
    id = kHighlighterHint;
  if (id != 0)
    text = LoadResString(id);
  return id;
}

UINT kLnWrap::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

UINT kLnWrap::Qry_TypeNameId() const
{
  return m_figure.Qry_NameId();
}

int kLnWrap::Qry_MoveCursor() const
{
  return m_figure.Qry_Cursor();
}

kLnWrap* kLnWrap::Qry_AsLnWrap()
{
  return this;
}

void kLnWrap::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                            std::vector<ShapeFlagRow>& flags) const
{
  kShape::Qry_AttribIds(layerName, properties, flags);
  if (layerName == "Symbol") {
    flags.push_back(FlagRow(kFlagSet, "LnSymbAxis"));
    flags.push_back(FlagRow(kFlagSet, "LnSymbStretch"));
    flags.push_back(FlagRow(kFlagSet, "LnSymbDrawAxis"));
  }
  // This row comes from flag set 1 and is added for every layer, unlike the three above, which
  // come from the line's own set.
  flags.push_back(FlagRow(1, "SymmetricDrag"));
}

int kLnWrap::Qry_FlagSet(DWORD*& word)
{
  // The caller gets the live flag word, so a write through it changes the line at once but
  // rebuilds nothing; changed end flags need Exec_Recalc afterwards.
  word = &m_flags;
  return kFlagSet;
}
