#pragma once
// A free-standing traffic stripe: a painted road marking along any line profile (a straight line,
// arc, offset arc or multiple arc), independent of any street. The shape owns one stripe figure,
// which wraps the profile and divides it into patterns (solid, dashed, double and mixed markings);
// the shape adds the editing: profile changes, segment split and merge, pattern changes by keyword
// and by drag and drop with a preview, dash and gap lengths, each an undoable command. The stripe
// figure comes from the street subsystem through its maker; without one no stripe can be made or
// read. Its width on paper is the style's pen width.

#include "geometry/figures/outline/IStripeFigure.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CHandlePoint;
class outlineFigure;

class kFrStrp : public kShape {
  DECLARE_SERIAL(kFrStrp)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kTypeName = 5171;
  static constexpr UINT kHint = 5076;
  static constexpr UINT kMenu = 2529;
  static constexpr UINT kPropertyDialog = 1163;

  // A stripe around a straight line from (0, 0) to (0, 0).
  kFrStrp();
  // A stripe around the profile, taken over (null gives the default line).
  explicit kFrStrp(std::unique_ptr<outlineFigure> profile);
  // A stripe of the stripe figure, taken over (the street stripe's drop feedback); null when the
  // figure is no stripe.
  static std::unique_ptr<kFrStrp> FromStripe(std::unique_ptr<outlineFigure> stripe);
  // The kShape part and a copy of the figure.
  kFrStrp(const kFrStrp& other);
  kFrStrp& operator=(const kFrStrp&) = delete;
  ~kFrStrp() override;

  // Whether a stripe figure can be made: the street subsystem installed its maker.
  static bool Qry_CanMake();

  // Schema byte 1, the kShape part, the stripe figure's own record. A load without a stripe maker
  // fails as a bad archive.
  void Serialize(CArchive& ar) override;
  // The stripe figure alone: the position snapshots hold figure and patterns.
  void SerializeContents(CArchive& ar) override;
  // A group with the style's stroke and fill holding the stripe's SVG.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;

  // --- The stripe ---
  // The stripe figure and its pattern operations; null without a stripe maker.
  const outlineFigure* Qry_Figure() const { return m_figure.get(); }
  IStripeFigure* Qry_Stripe() { return m_stripe; }
  const IStripeFigure* Qry_Stripe() const { return m_stripe; }
  const outlineFigure* Qry_Profile() const { return m_stripe != nullptr ? m_stripe->Qry_Base() : nullptr; }
  // Replaces the profile (taken over; null changes nothing) and rebuilds the edges.
  void SetProfile(std::unique_ptr<outlineFigure> profile);
  // Half the pen width plus one, the pen counting 0 while the style draws no line.
  std::int32_t Qry_HalfPenPlusOne() const;

  // --- Editing ---
  // Profiles, segment split and merge, and Properties; other commands the base's.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // "NEXTPATTERN", "SETNPATTERNS", "SETDIMENSION"; other keywords the base's.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // Dropped "SETPROFILE" and "SETPATTERN" payloads.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  // The right button offers the menu with the split or merge item of the handle under it.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  // The stripe when a pattern or profile payload is dragged within the caller's limit; else null.
  kShape* Qry_DropTarget(event_OLEDrag& event) override;
  // The preview of the payload over the stripe (the caller's), or null.
  kShape* Exec_Drop(event_OLEDrag& event) override;

  // --- Creation and grips ---
  // One mouse event of the stripe being drawn: the profile takes it, its outline shows on the
  // window's feedback surface; true when the stripe is complete (a right click or Escape ends it).
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  // The figure's grips, then a split grip at every boundary between two patterns.
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  // A drag of the grip under the point: a profile handle or a pattern boundary; false for none.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // A dragged boundary shows as its grip, anything else as the stripe's outline (exclusive-or).
  void Draw_Tracking(SDC& dc) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  // The whole stripe moves by the distance from the last point; a profile handle or a boundary
  // follows the point.
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  // A dragged boundary moves there for good, over the boundaries it passed; the drag is recorded.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;

  // --- kShape ---
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  UINT Qry_ContextMenuId() const override { return kMenu; }
  // The stripe's dash and gap text, after the arc's measurements for an arc profile.
  std::string Qry_Measurements(const std::string& request) const override;
  // The arc's kind for an arc profile, "arc_oa" for an offset arc, else empty.
  std::string Qry_FigureKind() const override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  UINT Qry_HintText(std::string& text) const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override { return kPropertyDialog; }
  UINT Qry_TypeNameId() const override { return kTypeName; }
  // A stripe is never rotated, although its menu lists rotations.
  bool Qry_RotateEnabled() const override { return false; }
  int Qry_MoveCursor() const override;

private:
  struct NoFigure {};
  explicit kFrStrp(NoFigure) {}
  // Takes the stripe figure over; a figure that is no stripe leaves the default.
  void Adopt(std::unique_ptr<outlineFigure> figure);
  // The profile command frame: snapshot, old area invalidated, the profile `make` builds from start,
  // midpoint and end (null keeps it), new area invalidated, a kCmdMorphPosition of the title.
  void Exec_ReplaceProfile(ICmdMachine& machine, kDrawWndContext* context, UINT title,
                           const std::function<std::unique_ptr<outlineFigure>(const SPoint& start, const SPoint& middle,
                                                                              const SPoint& end)>& make);
  // A whole-shape snapshot, `change`, the areas invalidated and a kCmdMorphShape of the title.
  void Exec_MorphShape(ICmdMachine& machine, kDrawWndContext* context, UINT title, const std::string& text,
                       const std::function<void()>& change);
  void Exec_SetDimension(event_shapeAttrib& event, ICmdMachine& machine);
  // The creation's outline in exclusive-or on the window's feedback surface: drawn again, it goes.
  void Draw_CreationFeedback(kDrawWndContext* context);

  std::unique_ptr<outlineFigure> m_figure;
  IStripeFigure* m_stripe = nullptr;
};
