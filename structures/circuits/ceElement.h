#pragma once
// An element of a circuit: it sits on one wire, named by the wire's id, with its centre at a
// fraction of the wire's length (0 at the start, 1 at the end) and a length of its own. The circuit
// keeps the element's copy of the wire's world line, so the element follows its wire; the wire
// leaves a gap in its painting where the element sits. The centre stays at least a third of the
// element's length from either end of the line, and the length at most twice the distance from the
// centre to the nearer end. Its own flag word is flag set 8 (bit 1: flipped front to back).

#include "structures/joins/JoinElementShape.h"

#include <cstdint>
#include <memory>

class cfRect;
class ceWire;

class ceElement : public JoinElementShape {
  DECLARE_SERIAL(ceElement)

public:
  static constexpr BYTE kSchema = 2;
  static constexpr int kFlagSet = 8;
  static constexpr DWORD kFlipped = 0x1;
  static constexpr UINT kPropertyDialog = 1163;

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

  // --- The element's own operations ---
  // The line becomes a copy of the wire's world line (through SetLine).
  virtual void SetWireLine(const ceWire& wire);
  // The wire's id, stored as an unsigned 32-bit word.
  DWORD Qry_WireId() const { return static_cast<DWORD>(Qry_HostId()); }
  void SetWireId(DWORD id) { SetHostId(static_cast<std::int32_t>(id)); }
  // The style's line profile, 0 while the line is switched off.
  std::int32_t Qry_Width() const;
  // The band along the segment as long as the element and as wide as its width, both rounded up.
  cfRect Qry_Rect() const;
  // The same grown by four device pixels (rounded up) on both sides.
  cfRect Qry_TrackRect(SDC& dc) const;

  // --- kShape ---
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  void Draw_Tracking(SDC& dc) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  SRect Qry_Bounds() const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  int Qry_FlagSet(DWORD*& word) override;

private:
  DWORD m_elementFlags = 0;
};
