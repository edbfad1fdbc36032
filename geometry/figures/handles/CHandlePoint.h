#pragma once
// A grip handle of a selected shape: where it sits in the world, which figure point it stands for,
// its square on screen and in the world, and the cursor it asks for. Device and world geometry are
// computed once at construction, so drawing and hit-testing are plain comparisons. The base kind
// draws nothing; the derived kinds draw squares, circles, diamonds, bars and arrows.

#include "afx/CObject.h"
#include "afx/WinRecords.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <array>

class FigureDrawContext;

// The cursor that the handles under the mouse agree on: the highest priority wins.
struct CursorChoice {
  int cursor = 0;
  int priority = 0;
};

class CHandlePoint : public CObject {
  DECLARE_DYNAMIC(CHandlePoint)

public:
  // System cursor numbers; every other cursor comes from the resource library.
  static constexpr int kFirstSystemCursor = 32512;
  static constexpr int kLastSystemCursor = 32651;
  static constexpr int kCrossCursor = 32515;

  // The device square reaches the handle radius from the position's pixel, its right and bottom
  // edges exclusive; the world rectangle is its two corners mapped back.
  CHandlePoint(const SPoint& position, const SPoint& anchor, const CObject* owner, int cursor, int priority,
               int direction, const FigureDrawContext& dc, int index);

  virtual void Draw(FigureDrawContext& dc) const;
  // Inside the world rectangle, edges included; in touch-screen mode the rectangle first grows by
  // three times its width on every side.
  virtual bool HitTest(const SPoint& point) const;
  virtual int Qry_Flag() const { return 0; }

  // Takes over the record's cursor and priority when this handle's priority is strictly greater
  // and its cursor can be loaded.
  void PickCursor(CursorChoice& choice) const;
  // System cursors always load; any other must be in the current resource library.
  static bool CursorLoads(int cursor);

  const SPoint& Qry_Position() const { return m_position; }
  const SPoint& Qry_Anchor() const { return m_anchor; }
  const SRect& Qry_WorldRect() const { return m_worldRect; }
  const RECT& Qry_DeviceRect() const { return m_deviceRect; }
  const POINT& Qry_DevicePoint() const { return m_devicePoint; }
  int Qry_Cursor() const { return m_cursor; }
  int Qry_Priority() const { return m_priority; }
  int Qry_Direction() const { return m_direction; }
  const CObject* Qry_Owner() const { return m_owner; }
  int Qry_Index() const { return m_index; }
  // Handles of one group (0: none) go together when a handle cache prunes one of them.
  int Qry_Group() const { return m_group; }
  void SetGroup(int group) { m_group = group; }
  // Marks this handle active when `index` is its own index, inactive otherwise.
  void SetActive(int index) { m_active = index == m_index; }
  bool Qry_IsActive() const { return m_active; }

protected:
  // The device point turned about the handle's device point by pi/2 minus the direction angle,
  // counter-clockwise as seen on screen. Direction angles are clockwise, as LineAngle measures
  // them, so a bar drawn horizontally before turning lies across the direction and the third
  // corner of an arrow points along it.
  POINT TurnAcross(const POINT& p, double directionAngle) const;
  // The corners of a bar five pixels longer than the device square on either side, turned across
  // the direction: its top left, its top right and the bottom left below them.
  std::array<POINT, 3> TurnedBarCorners(double directionAngle) const;

  SPoint m_position;
  SPoint m_anchor;
  SRect m_worldRect;
  RECT m_deviceRect{};
  POINT m_devicePoint{};
  int m_cursor;
  int m_priority;
  int m_direction;
  const CObject* m_owner;
  int m_index;
  int m_group = 0;
  bool m_active = false;
};
