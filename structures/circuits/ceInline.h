#pragma once
// The inline element the editor sets into a wire: a circuit element that paints a line symbol (a
// resistor, a switch, ...) laid along its stretch of the wire. Every change of place, length or
// wire lays the symbol on the element's segment again, from the segment's end to its start while
// the element is flipped front to back. The element owns its symbol.

#include "geometry/SPoint.h"
#include "geometry/figures/outline/olLn.h"
#include "structures/circuits/ceElement.h"

#include <array>
#include <memory>

class kLnSymb;

class ceInline : public ceElement {
  DECLARE_SERIAL(ceInline)

public:
  static constexpr BYTE kSchema = 1;

  // No symbol.
  ceInline();
  // Takes the symbol over (null: none) and lays it on the segment.
  ceInline(DWORD wireId, const olLn& line, double position, double length, std::unique_ptr<kLnSymb> symbol);
  // The line, position and length, wire id 0 (the circuit's copy names the new wire), the kShape
  // part and flags, and a clone of the symbol.
  ceInline(const ceInline& other);
  ~ceInline() override;

  // Schema byte 1, the element's form, then the symbol as an object record (the null tag without
  // one), read with the owning read.
  void Serialize(CArchive& ar) override;
  // The element's contents; loading lays the symbol on the segment again.
  void SerializeContents(CArchive& ar) override;

  const kLnSymb* Qry_Symbol() const { return m_symbol.get(); }
  kLnSymb* Qry_Symbol() { return m_symbol.get(); }
  // The symbol gets the segment as its line (reversed while flipped front to back) and lays itself
  // out; nothing without a symbol.
  void Exec_FitSymbol();

  // --- ceElement: each followed by Exec_FitSymbol ---
  void SetPosition(double position) override;
  void SetLength(double length) override;
  void SetLine(const olLn& line) override;

  // --- kShape ---
  // The default handling; then "LINECOLOR" (any case) gives the fill the line's colour.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // Front to Back and Flip; other commands are not the element's.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  using ceElement::Ntfy_event;
  // The style first, then the element.
  void Exec_Scale(double factor) override;
  // The line and the symbol.
  void Exec_Offset(const SPoint& delta) override;
  // The symbol in the element's style; nothing without one.
  void Draw(SDC& dc) override;
  // The box around the symbol and its reach to either side; nothing without a symbol.
  void Draw_Handles(SDC& dc) override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  // The symbol's bounds; the element's band's without one.
  SRect Qry_Bounds() const override;
  // Inside the outline around the symbol, or near the symbol itself; never without a symbol.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  std::unique_ptr<kShape> Clone() const override;

private:
  // The corners of the symbol's line moved sideways by `up` at the start and end, then by `down` at
  // the end and start.
  std::array<SPoint, 4> Qry_SymbolBox(double up, double down) const;
  // The symbol turned end for end or mirrored across its line, laid out on a horizontal line first.
  void Exec_MirrorSymbol(UINT command);

  std::unique_ptr<kLnSymb> m_symbol;
  // The hit area and the segment it was computed for; recomputed when the segment differs.
  mutable std::array<SPoint, 4> m_outline{};
  mutable olLn m_outlineSegment{SPoint(0, 0), SPoint(0, 0)};
  mutable bool m_outlineValid = false;
};
