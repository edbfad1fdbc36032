// The inline element's data and the symbol it carries: construction and copying, the archive and
// contents forms, fitting the symbol to the element's segment, the flips of the element's menu, the
// line-colour keyword and the moves and scaling.
#include "structures/circuits/ceInline.h"

#include "afx/CArchive.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/commands/DrawingCommands.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/events/event_shapeAttrib.h"
#include "structures/walls/WallMath.h"

IMPLEMENT_SERIAL(ceInline, ceElement, SerialSchemaOf("ceInline"))

ceInline::ceInline() = default;

ceInline::ceInline(DWORD wireId, const olLn& line, double position, double length, std::unique_ptr<kLnSymb> symbol)
    : ceElement(wireId, line, position, length), m_symbol(std::move(symbol))
{
  Exec_FitSymbol();
}

ceInline::ceInline(const ceInline& other) : ceElement(other)
{
  // The copy sits on no wire until the circuit's copy names the new one.
  SetWireId(0);
  if (other.m_symbol) {
    std::unique_ptr<kShape> clone = other.m_symbol->Clone();
    m_symbol.reset(dynamic_cast<kLnSymb*>(clone.release()));
  }
}

ceInline::~ceInline() = default;

void ceInline::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  ceElement::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteObject(m_symbol.get());
    return;
  }
  // The element owns its symbol: a reference back to a symbol read before is refused.
  m_symbol = ReadOwned<kLnSymb>(ar);
  m_outlineValid = false;
}

void ceInline::SerializeContents(CArchive& ar)
{
  ceElement::SerializeContents(ar);
  if (ar.IsLoading())
    Exec_FitSymbol();
}

std::unique_ptr<kShape> ceInline::Clone() const
{
  return std::make_unique<ceInline>(*this);
}

void ceInline::Exec_FitSymbol()
{
  if (!m_symbol)
    return;
  const olLn segment = Qry_Segment();
  const bool reversed = Qry_Flag(kFlagSet, kFlipped) != 0;
  // A new line for the symbol, which lays the symbol out along it.
  m_symbol->SetFigure(reversed ? std::make_unique<olLn>(segment.Qry_End(), segment.Qry_Start())
                               : std::make_unique<olLn>(segment.Qry_Start(), segment.Qry_End()));
}

void ceInline::SetPosition(double position)
{
  ceElement::SetPosition(position);
  Exec_FitSymbol();
}

void ceInline::SetLength(double length)
{
  ceElement::SetLength(length);
  Exec_FitSymbol();
}

void ceInline::SetLine(const olLn& line)
{
  ceElement::SetLine(line);
  Exec_FitSymbol();
}

void ceInline::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  Exec_AttribEvent(event, machine);
  // The fill follows a new line colour, so a filled symbol shows in one colour.
  viColor colour;
  if (TextUtil::EqualsNoCase(event.Qry_Attrib(), "LINECOLOR") && Qry_Style().Qry_LineColor(colour)) {
    WORD type = 1;
    Qry_Style().Qry_FillType(type);
    Qry_Style().SetFill(colour, type != 0 ? type : 1);
  }
}

void ceInline::Ntfy_event(event_cmd& event, ICmdMachine&)
{
  if (event.command != Commands::kFrontToBack && event.command != Commands::kTopToBottom)
    return;
  if (event.command == Commands::kFrontToBack)
    SetFlag(kFlagSet, kFlipped, Qry_Flag(kFlagSet, kFlipped) == 0);
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 0);
  Exec_MirrorSymbol(event.command);
  if (event.context != nullptr)
    Exec_InvalidateIn(*event.context, 0);
}

void ceInline::Exec_MirrorSymbol(UINT command)
{
  if (!m_symbol)
    return;
  // 1. The symbol laid out on a horizontal line from the origin, as long as its line (rounded).
  const std::int32_t length = RoundedLength(m_symbol->Qry_Length());
  m_symbol->SetFigure(std::make_unique<olLn>(SPoint(0, 0), SPoint(length, 0)));
  // 2. Mirrored about its midpoint: end for end about the vertical, across about the horizontal
  // (which is the line itself).
  if (command == Commands::kFrontToBack)
    m_symbol->Exec_FlipHorzAbout(length / 2);
  else
    m_symbol->Exec_FlipVertAbout(0);
  // 3. Back onto the segment; the hit area is taken anew from the mirrored symbol.
  Exec_FitSymbol();
  m_outlineValid = false;
}

void ceInline::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  ceElement::Exec_Scale(factor);
}

void ceInline::Exec_Offset(const SPoint& delta)
{
  ceElement::Exec_Offset(delta);
  if (m_symbol)
    m_symbol->Exec_Offset(delta);
}
