#pragma once
// The stripe pattern painter that the street layer hosts: a tool with which the user gives part of a
// traffic stripe a new pattern kind by dragging along it. The layer switches it on with a kind from
// the ribbon's pattern commands and off again; while it is on, the layer's status text is its hint
// and the drawing window shows its cursor. Off, it holds nothing.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ICmdMachine;
class event_mouse;
class kDgmScale;
class kFrStrp;
class kLnWrap;
class olStrp;

class kStripePainter {
public:
  // Where the painter is: off, on with nothing under the pointer, a stripe highlighted under the
  // pointer, a stretch being dragged.
  enum class State {
    kOff = 0,
    kOn = 1,
    kHighlighted = 2,
    kDragging = 3,
  };
  // Which stripe of a stripe component is painted.
  static constexpr std::int16_t kMainStripe = 1;
  static constexpr std::int16_t kSecondaryStripe = 0;
  // The painter's cursor replaces a window cursor of a lower priority only.
  static constexpr int kCursorPriority = 5;

  // The pattern kind a painter tool command chooses; false for any other command.
  static bool Qry_ToolKind(UINT command, std::int16_t& kind);
  // The pattern name of the kind ("DASH"); "SINGLESOLID" for a kind outside the painter's tools.
  static std::string Qry_KindName(std::int16_t kind);
  // The resource cursor number named "PTRN" and the kind's name.
  static int Qry_CursorOf(std::int16_t kind);

  // Off, no highlight bar, no preview, empty path, the main stripe.
  kStripePainter() = default;
  kStripePainter(const kStripePainter&) = delete;
  kStripePainter& operator=(const kStripePainter&) = delete;
  ~kStripePainter();

  // On with the kind; the highlight bar, the preview and the path are dropped.
  void Activate(std::int16_t kind);
  // Off on the main stripe; the highlight bar, the preview and the path are dropped.
  void Deactivate();

  bool Qry_IsActive() const { return m_state != State::kOff; }
  State Qry_State() const { return m_state; }
  std::int16_t Qry_Kind() const { return m_kind; }
  std::int16_t Qry_Which() const { return m_which; }
  const std::vector<DWORD>& Qry_Path() const { return m_path; }
  // The kind's resource cursor; 0 when it cannot be loaded.
  int Qry_Cursor() const;
  // String 5090: how to paint a stretch.
  std::string Qry_HintText() const;

  // One mouse event while the painter is on: the highlight bar follows the pointer over the stripes
  // of the machine's street layer, the left button drags a preview of the kind along the stripe under
  // it and paints that stretch when it comes up (a kCmdMorphShape "Paint Stripe." and a
  // kCmdSelectShape); the right button and Escape switch the painter off. Feedback is drawn in
  // exclusive-or on the window's feedback surface.
  void Ntfy_mouse(event_mouse& event, ICmdMachine& machine);
  // The feedback that shows: the bar across the stripe and the preview of the dragged stretch.
  const kLnWrap* Qry_HighlightBar() const { return m_highlightBar.get(); }
  const kFrStrp* Qry_Preview() const { return m_preview.get(); }

private:
  // What the pointer is over in states 1 and 2: the stripe's path, a copy of its stripe figure and,
  // on a street, which of its stripes is nearer.
  struct Target;
  // The stripe within `reach` of the point on the machine's street layer; false without one.
  bool Qry_Target(const SPoint& point, double reach, ICmdMachine& machine, Target& target);
  // The state machine's steps, one per state.
  void Exec_OnStep(event_mouse& event, ICmdMachine& machine, double reach);
  void Exec_HighlightedStep(event_mouse& event, ICmdMachine& machine, double reach);
  void Exec_DraggingStep(event_mouse& event, ICmdMachine& machine, double reach);
  // The bar across the target's stripe at the projection: from `reach` on its positive side to
  // `reach` on its negative side.
  void Exec_PlaceBar(const olStrp& stripe, const SPoint& projection, double reach);
  // The target becomes the painted stripe: its path, and a preview around a copy of its stripe with
  // one invisible pattern.
  void Exec_BeginStretch(Target& target, const kDgmScale& scale);
  // Paints the kind from the bar's midpoint to the point on the stripe at the path, recorded as a
  // kCmdMorphShape and a kCmdSelectShape; nothing when the path no longer resolves.
  void Exec_Paint(const SPoint& end, ICmdMachine& machine, const kDgmScale& scale);
  // Draws (or, drawn again, erases) the bar or the preview in exclusive-or.
  void Draw_Bar(event_mouse& event) const;
  void Draw_Preview(event_mouse& event) const;
  olStrp* Qry_PreviewStripe() const;
  void Exec_DropFeedback();

  State m_state = State::kOff;
  std::unique_ptr<kLnWrap> m_highlightBar;
  std::unique_ptr<kFrStrp> m_preview;
  std::vector<DWORD> m_path;
  std::int16_t m_kind = 0;
  std::int16_t m_which = kMainStripe;
};
