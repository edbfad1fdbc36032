#pragma once
// A symbol drawn along a path: a centre line carries member shapes (shadow lines, figure patterns,
// shape groups along the path) that store their geometry relative to the line and are laid out
// anew from it by every Exec_Recalc. Between the outermost band-edge members a band is filled with
// the style's fill. The width can be set as one number, always starting from the members as they
// were first drawn (the width snapshot). Only the band, the members and the text are painted.

#include "afx/GlobalBlock.h"
#include "geometry/SRect.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/collections/kShapeColl.h"

#include <cstdint>
#include <memory>
#include <vector>

class cfPolyg;
class kEvent;
class kDgmScale;

class kLnSymb : public kLnWrap {
  DECLARE_SERIAL(kLnSymb)

public:
  static constexpr BYTE kSchema = 1;
  // The largest width a symbol can be given, in world units.
  static constexpr std::int32_t kMaxWidth = 11430000;
  // The smallest width after the unit's own minimum.
  static constexpr std::int32_t kMinWidth = 4;

  // The default line, no members.
  kLnSymb();
  // The line takes the figure (null: the default line); the members are appended in order.
  kLnSymb(std::vector<std::unique_ptr<kShape>> members, std::unique_ptr<outlineFigure> axis);
  // The line, the kShape part, clones of the members (ids kept); no width snapshot.
  kLnSymb(const kLnSymb& other);
  ~kLnSymb() override;

  // Schema byte 1, the line record, the member collection (read through the collection's owning
  // read). Loading lays the symbol out and frees the width snapshot.
  void Serialize(CArchive& ar) override;
  // The figure, then the members; loading lays out after each and frees the width snapshot.
  void SerializeContents(CArchive& ar) override;

  const kShapeColl& Qry_Members() const { return m_members; }
  kShapeColl& Qry_Members() { return m_members; }
  const cfPolyg* Qry_Band() const { return m_band.get(); }
  bool Qry_HasWidthSnapshot() const { return static_cast<bool>(m_widthSnapshot); }

  // The layout: every member re-derived from the line, the band between the band edges, bounds.
  void Exec_Recalc() override;
  // Shadows change sides, shape groups flip across the line; the width snapshot is freed.
  void Exec_FlipSides();
  // The symbol's width (the members' extents); see the definition for the steps.
  void Exec_SetWidth(std::int32_t width, const kDgmScale& scale);
  // The largest extent on the positive side (0 or more) and the smallest on the negative (0 or
  // less) over the members that report one; false when none does.
  bool Qry_SideExtents(std::int32_t& positive, std::int32_t& negative) const;
  // Saves the members into the width snapshot the first time, restores them from it (with this
  // shape's style) every later time: repeated width changes start from the members as first drawn.
  void Exec_PrepareWidthChange();
  // Where the text goes and at which angle: placed beside the line by its text position and pushed
  // clear of the members on its side. Cached until the next layout; false without a text.
  bool Qry_TextRect(SDC& dc, SRect& rect, double& angle) const;

  // --- kShape ---
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  void Exec_ResetHandles() override;
  void Exec_ApplyStyleToParts() override;
  void SetStyle(const kStyle& style) override;
  // The line's step; a completed line is laid out once more.
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  // The line's end of the drag, laid out twice.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  // The dimension hint when property 32 names a dimension, else the linear symbol's (touch-screen)
  // hint.
  UINT Qry_HintText(std::string& text) const override;
  void Draw(SDC& dc) override;
  SRect Qry_Bounds() const override { return m_bounds; }
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  // The line's measurements, then "_width_=N" when a member reports an extent.
  std::string Qry_Measurements(const std::string& request) const override;
  std::unique_ptr<kShape> Clone() const override;
  // "r" flips the sides (recorded as a shape change); "s" and "t" ask for the previous and next
  // alternate of the ring.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  // The style editor with the line, interior and text pages; other commands are the line's, then
  // the symbol is laid out again.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // "SETDIMENSION" with "_width_" sets the width from the members as first drawn; everything else
  // is the line's.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  using kLnWrap::Ntfy_event;

private:
  // The width reported as "_width_": the largest positive minus the smallest negative extent.
  std::int32_t Qry_Width() const;
  void Exec_ScaleMembersAcross(double ratio);
  void Exec_ClearCaches();
  // Invalidates the symbol's area in the event's window, when it has one.
  void Exec_InvalidateFor(const kEvent& event) const;
  // The style with the line width and line visibility `own` holds as its own.
  static kStyle StyleKeepingOwnLine(const kStyle& style, const kStyle& own);
  // The symbol becomes its members' simplified shapes under its style, plus a text box for its
  // text, in its place in the layer's stacking order.
  void Exec_Ungroup(event_cmd& event, ICmdMachine& machine);
  // The ring's next (+1) or previous (-1) alternate when it is a linear symbol takes over the
  // members and the look along the same line; nothing otherwise.
  void Exec_SwapAlternate(event_cmd& event, ICmdMachine& machine, std::int32_t step);
  // The text rectangle's distance beside the line: the text's half height plus half the line width,
  // grown past the outermost member on the text's side.
  double Qry_TextOffset(SDC& dc, double along, double offset, bool positiveSide) const;

  kShapeColl m_members;
  std::unique_ptr<cfPolyg> m_band;
  SRect m_bounds;
  SRect m_drawBounds;
  // The placed text, all zero while not placed since the last layout.
  mutable SRect m_textRect;
  mutable double m_textAngle = 0.0;
  GlobalBlock m_widthSnapshot;
};
