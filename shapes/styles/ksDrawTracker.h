#pragma once
// The transient component of a shape being drawn: two state values and the rubber band's anchor and
// current point, which the figure being drawn reads and writes in its creation steps. Never stored.

#include "geometry/SPoint.h"
#include "geometry/figures/figure/DrawTracker.h"
#include "shapes/styles/kBaseStyle.h"

#include <cstdint>

class kShape;

class ksDrawTracker : public kBaseStyle, public DrawTracker {
  DECLARE_DYNAMIC(ksDrawTracker)

public:
  // Bits of the second state value.
  static constexpr std::int32_t kWantsSnap = 0x01;
  static constexpr std::int32_t kConstrain = 0x02;

  // Everything zero: not drawing.
  ksDrawTracker();

  using kBaseStyle::Qry_DrawTracker;
  const ksDrawTracker* Qry_DrawTracker() const override { return this; }

  SPoint Qry_Start() const override { return m_anchor; }
  SPoint Qry_Current() const override { return m_current; }
  // The first state value is not 0 while the drawing runs.
  bool Qry_IsActive() const override { return m_state != 0; }
  void Start(const SPoint& point) override;
  void SetStart(const SPoint& point) override { m_anchor = point; }
  void SetCurrent(const SPoint& point) override { m_current = point; }
  bool Qry_WantsSnap() const override { return (m_mode & kWantsSnap) != 0; }
  bool Qry_Constrain() const override { return (m_mode & kConstrain) != 0; }

  std::int32_t Qry_State() const { return m_state; }
  void SetState(std::int32_t state) { m_state = state; }
  // Hands the rectangle its anchor and current point span (top the larger y) to the shape's
  // figure-changed notification and returns its answer.
  bool Exec_NotifyRect(kShape& shape) const;
  std::int32_t Qry_Mode() const { return m_mode; }
  void SetMode(std::int32_t mode) { m_mode = mode; }

private:
  std::int32_t m_state = 0;
  std::int32_t m_mode = 0;
  SPoint m_anchor;
  SPoint m_current;
};
