#pragma once
// The tag the form layout makes: a span of a line (flElement) with a visible label, a line symbol
// laid along the span that shows the tag's Name in the tag's style. It carries the properties of a
// form row, answers the tag commands of its context menu (GUIDs, "Ignore in Casebook XML"), and is
// hit inside a quad around its label. Every change it makes is one undoable command.

#include "structures/formlayout/flElement.h"

#include <array>
#include <memory>

class kLnSymb;

class flInline : public flElement {
  DECLARE_SERIAL(flInline)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kContextMenu = 2642;
  static constexpr UINT kPropertyDialog = 1163;
  // Flag set 1: the tag's row is left out of the casebook's XML.
  static constexpr DWORD kIgnoreInXml = 0x40000000;

  // No label.
  flInline();
  // The span, and the label the tag takes over (null: none).
  flInline(std::int32_t lineId, const olLn& segment, double position, double length, std::unique_ptr<kLnSymb> label);
  // The span with line id 0 until the caller sets it, the style, flags and properties, a clone of the
  // label.
  flInline(const flInline& other);
  ~flInline() override;

  // Schema byte 1, the tag's record, then the label as a class-tagged object (or null). A loaded tag
  // without FormRowAffinity has its older row-type code converted.
  void Serialize(CArchive& ar) override;

  const kLnSymb* Qry_Label() const { return m_label.get(); }
  // Lays the label along the span again.
  void Exec_UpdateLabel();
  // The four corners of the area that counts as a hit: the label's side extents widened by half
  // the tag's thickness, along the label's line.
  std::array<SPoint, 4> Qry_HitQuad() const;

  // --- flElement ---
  void SetPosition(double position) override;
  void SetLength(double length) override;
  void SetLine(const olLn& segment) override;

  // --- kShape ---
  // LINECOLOR also fills in the line colour; SETDIMENSION "_length_" sets the length, at least
  // 100 twips. Other keywords as for any shape.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // The tag commands; any other command is ignored.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  using flElement::Ntfy_event;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  UINT Qry_ContextMenuId() const override;
  // The span's measurements as a line.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  using flElement::Exec_WriteMeasurements;
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  SRect Qry_Bounds() const override;
  bool Qry_HasText() const override;
  bool Qry_HasSymbolText() const override;
  // A tag has no grips.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

private:
  // The quad's corners at the distances above and below the label's line.
  std::array<SPoint, 4> Qry_LabelQuad(double above, double below) const;

  std::unique_ptr<kLnSymb> m_label;
  // The hit quad and the span it was computed for, refreshed when the span changes.
  mutable std::array<SPoint, 4> m_quad{};
  mutable olLn m_quadSpan{SPoint(0, 0), SPoint(0, 0)};
  mutable bool m_quadValid = false;
};
