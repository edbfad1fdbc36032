#pragma once
// The member collection of a form layout: lines (line members) and form-layout elements. A line end
// that lies on another line, away from that line's ends, sets its start bit 0x01 or end bit 0x02 of
// flag set 15. Lines have no corners and no rotation.

#include "shapes/collections/kJoinColl.h"

class feColl : public kJoinColl {
public:
  static constexpr int kFlagSet = 15;
  static constexpr DWORD kStartJoined = 0x01;
  static constexpr DWORD kEndJoined = 0x02;

  feColl();

  // Each appends in list order.
  void Qry_Lines(std::vector<kShape*>& lines) const { AppendLineShapes(lines); }
  void Qry_Elements(std::vector<kShape*>& elements) const { AppendElementShapes(elements); }
  // The elements on the line, sorted by position; equal positions stay in list order.
  void Qry_ElementsOnLine(DWORD id, std::vector<kShape*>& elements) const { AppendElementsByPosition(id, elements); }
  // The horizontal (vertical) lines sorted by their start's y (x); equal ones stay in list order.
  void Qry_HorizontalLines(std::vector<kShape*>& lines) const;
  void Qry_VerticalLines(std::vector<kShape*>& lines) const;
  SRect Qry_LineBounds() const { return LineBounds(); }
  // Every line through its drawing with the form layout, then every element over them.
  void Draw(SDC& dc, kShape& layout);
  void Exec_RejoinAll() { RejoinAll(0.0); }
  void Exec_JoinLines(kShape& moved, const olLn& before) { DragJoin(moved, before); }
  void Exec_SetStyleAll(const kStyle& style) { SetStyleAll(style); }

private:
  // The lines whose start and end share that coordinate, sorted by the start's other coordinate.
  void Qry_AxisLines(bool horizontal, std::vector<kShape*>& lines) const;
};
