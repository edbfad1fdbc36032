#pragma once
// An element of a circuit: it sits on one wire, named by the wire's id, with its centre at a
// fraction of the wire's length (0 at the start, 1 at the end) and a length of its own. The circuit
// keeps the element's copy of the wire's world line, so the element follows its wire; the wire
// leaves a gap in its painting where the element sits. The centre stays at least a third of the
// element's length from either end of the line, and the length at most twice the distance from the
// centre to the nearer end. Its own flag word is flag set 8 (bit 1: flipped front to back).

#include "geometry/figures/outline/olLn.h"
#include "shapes/seams/IJoinElement.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <memory>

class cfRect;
class ceWire;

class ceElement : public kShape, public IJoinElement {
  DECLARE_SERIAL(ceElement)

public:
  static constexpr BYTE kSchema = 2;
  static constexpr int kFlagSet = 8;
  static constexpr DWORD kFlipped = 0x1;
  static constexpr UINT kPropertyDialog = 1163;
  // The drag kind that slides the element along its wire.
  static constexpr std::int32_t kSlide = 1;

  // Wire id 0, position 0, length 0, a zero line, flags 0.
  ceElement();
  ceElement(DWORD wireId, const olLn& line, double position, double length);
  // The same wire, line, position and length; the style, flags and properties.
  ceElement(const ceElement& other);

  // Schema byte 2, the flag word (presence byte and word; a schema-1 element has none and loads 0),
  // the kShape part, then the contents.
  void Serialize(CArchive& ar) override;
  // The wire id, the line, the position and the length.
  void SerializeContents(CArchive& ar) override;

  // --- IJoinElement ---
  std::int32_t Qry_HostId() const override { return static_cast<std::int32_t>(m_wireId); }
  double Qry_Position() const override { return m_position; }
  // The fraction kept a third of the length from either end; the middle when the element is longer
  // than one and a half times the line.
  void SetPosition(double position) override;
  void SetLine(const olLn& line) override { m_line = line; }

  // --- The element's own operations ---
  // The length, no more than twice the distance from the centre to the nearer end of the line.
  virtual void SetLength(double length);
  // The line becomes a copy of the wire's world line (through SetLine).
  virtual void SetWireLine(const ceWire& wire);
  DWORD Qry_WireId() const { return m_wireId; }
  void SetWireId(DWORD id) { m_wireId = id; }
  void SetHostId(std::int32_t id) override { SetWireId(static_cast<DWORD>(id)); }
  double Qry_Length() const { return m_length; }
  const olLn& Qry_Line() const { return m_line; }
  // The style's line profile, 0 while the line is switched off.
  std::int32_t Qry_Width() const;
  // The stretch of the line the element covers: its length about its centre.
  olLn Qry_Segment() const;
  // The band along the segment as long as the element and as wide as its width, both rounded up.
  cfRect Qry_Rect() const;
  // The same grown by four device pixels (rounded up) on both sides.
  cfRect Qry_TrackRect(SDC& dc) const;

  // --- kShape ---
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw_Tracking(SDC& dc) override;
  ksDragTracker* Exec_BeginDrag(event_mouse& event) override;
  // Drops the tracker; the circuit records the edit, so no command of its own.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  SRect Qry_Bounds() const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  int Qry_FlagSet(DWORD*& word) override;

private:
  double Qry_LineLength() const { return m_line.Qry_Length(); }

  DWORD m_wireId = 0;
  double m_position = 0.0;
  double m_length = 0.0;
  olLn m_line{SPoint(0, 0), SPoint(0, 0)};
  DWORD m_elementFlags = 0;
  // The signed distance from the grabbed point's foot on the segment to the segment's middle,
  // positive when the foot lies nearer the start. Never stored.
  double m_grabOffset = 0.0;
};
