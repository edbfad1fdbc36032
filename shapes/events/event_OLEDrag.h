#pragma once
// A drag-and-drop over a drawing window: the phase, the world point, the dragged shape and the
// producer's keyword and five texts. The receiver writes back the identifiers of the shape under the
// drop point, an orientation for the dropped item and a feedback shape, which the drop target takes
// over: the event deletes a feedback shape only when another replaces it, never on destruction.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/figures/input/kEvent.h"

#include <array>
#include <string>
#include <vector>

class kShape;

class event_OLEDrag : public kEvent {
public:
  enum Phase : int {
    kDragOver = 1,
    kDrop = 2,
  };
  // The angle that means "none".
  static constexpr double kNoAngle = 2147483647.0;

  // An empty target path, no feedback and no angle.
  event_OLEDrag(kDrawWndContext* context, int phase, const SPoint& point, kShape* shape, const std::string& keyword,
                std::array<std::string, 5> texts);
  ~event_OLEDrag() override = default;
  event_OLEDrag(const event_OLEDrag&) = delete;
  event_OLEDrag& operator=(const event_OLEDrag&) = delete;

  int Qry_Phase() const { return m_phase; }
  SPoint Qry_Point() const { return m_point; }
  std::string Qry_Cmd() const { return m_keyword; }
  std::string Qry_Arg1() const { return texts[0]; }
  std::string Qry_Arg2() const { return texts[1]; }
  std::string Qry_Arg3() const { return texts[2]; }
  std::string Qry_Arg4() const { return texts[3]; }

  void SetTargetPath(const std::vector<DWORD>& ids) { m_targetPath = ids; }
  // Copies the target path out and returns true; false with `ids` untouched while it is empty.
  bool Qry_TargetPath(std::vector<DWORD>& ids) const;
  // Stores the angle brought into [0, 6.28318531] with at most three corrections; an angle that
  // needs more is stored as 0.
  void SetAngle(double angle);
  // False while no angle is set; else writes it and returns true.
  bool Qry_Angle(double& angle) const;
  // Deletes the feedback shape held so far and keeps the new one.
  void SetFeedback(kShape* feedback);
  kShape* Qry_Feedback() const { return m_feedback; }
  kShape* Qry_Shape() const { return m_shape; }
  // Hands the dragged shape to a receiver that inserts it, and forgets it.
  kShape* TakeShape();

  std::array<std::string, 5> texts;  // texts 4 and 5 are read here directly
  // True when the drop came in one of the module's own private drag formats; a drop from another
  // application leaves it false. The window's drop target sets it.
  bool privateSource = false;

private:
  int m_phase;
  SPoint m_point;
  std::vector<DWORD> m_targetPath;
  kShape* m_shape;  // not owned
  std::string m_keyword;
  kShape* m_feedback = nullptr;
  double m_angle = kNoAngle;
};
