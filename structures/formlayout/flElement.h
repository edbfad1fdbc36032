#pragma once
// A tag of a form layout as a span of one of its lines: the line's id, the span centre's position
// as a fraction of the line's joined segment (0 at its start, 1 at its end), the span's length and
// a copy of that segment, which the layout refreshes whenever the lines change. The centre stays a
// third of the length from either end of the segment and the span within it. Its own flag word is
// flag set 14 (bits 1, 4 and 8 go to the form row built from the tag; bit 2 is an older form of
// automatic row adding that loading converts). It moves along its line by the arrow keys and by
// drags, which can also carry it onto another line.

#include "structures/joins/JoinElementShape.h"

#include <cstdint>
#include <memory>

class cfRect;
class flLine;

class flElement : public JoinElementShape {
  DECLARE_SERIAL(flElement)

public:
  static constexpr BYTE kSchema = 3;
  static constexpr int kFlagSet = 14;
  // The older encoding of automatic row adding, converted by loading.
  static constexpr DWORD kOldAutoAdd = 0x2;
  // Flag set 1: a flag older files could leave set, cleared by loading them.
  static constexpr DWORD kStaleRowFlag = 0x4000000;
  static constexpr WORD kFormRowAutoAdd = 1912;

  // Line id 0, position 0, length 0, a zero segment, flags 0.
  flElement();
  flElement(std::int32_t lineId, const olLn& segment, double position, double length);
  // The same line id, segment, position and length; the style, flags and properties.
  flElement(const flElement& other);

  // Schema byte 3, the flag word (presence byte and word; schema 1 has none and loads 0), the
  // kShape part, then the contents. Loading an older schema converts flag bit 2 into
  // FormRowAutoAdd "20" and clears flag set 1's stale row flag.
  void Serialize(CArchive& ar) override;
  // The line id, the segment, the position and the length.
  void SerializeContents(CArchive& ar) override;

  // --- The tag's own operations ---
  // The segment becomes the line's joined segment; line id and position stay.
  virtual void SeatOnLine(const flLine& line);
  void SetLineId(std::int32_t id) { SetHostId(id); }
  // The style's line profile, 0 while the line is switched off.
  std::int32_t Qry_Thickness() const;
  // The band along the span as long as the tag and as thick as its style, both rounded up.
  cfRect Qry_BoxRect() const;
  // The same grown by four device pixels (rounded up) on both sides.
  cfRect Qry_TrackRect(SDC& dc) const;

  // --- kShape ---
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  // "ZERURIZ_PRESAV" names an unnamed tag by its row type; "ASSIGN_GUIDS" gives it a FormItemGUID.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  // "_length_=N", the length rounded.
  std::string Qry_Measurements(const std::string& request) const override;
  std::unique_ptr<kShape> Clone() const override;
  int Qry_FlagSet(DWORD*& word) override;

protected:
  double Qry_SegmentLength() const { return Qry_LineLength(); }
  void SetLengthUnclamped(double length) { StoreLength(length); }

private:
  DWORD m_tagFlags = 0;
};
