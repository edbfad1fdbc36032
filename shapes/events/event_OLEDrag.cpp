/*
 * Carries one drag-and-drop to its receiver and brings back the target path, angle and feedback
 * shape that the receiver sets.
 */
#include "shapes/events/event_OLEDrag.h"

#include "core/base/MathUtil.h"
#include "shapes/shape/kShape.h"

#include <utility>

event_OLEDrag::event_OLEDrag(kDrawWndContext* context, int phase, const SPoint& point, kShape* shape,
                             const std::string& keyword, std::array<std::string, 5> texts)
    : kEvent(0, context), texts(std::move(texts)), m_phase(phase), m_point(point), m_shape(shape), m_keyword(keyword)
{}

bool event_OLEDrag::Qry_TargetPath(std::vector<DWORD>& ids) const
{
  if (m_targetPath.empty())
    return false;
  ids = m_targetPath;
  return true;
}

void event_OLEDrag::SetAngle(double angle)
{
  m_angle = NormalizeAngle(angle, 0.0);
}

bool event_OLEDrag::Qry_Angle(double& angle) const
{
  // Exact comparison is enough: SetAngle stores at most a full turn, so no angle it stores equals
  // the marker.
  if (m_angle == kNoAngle)
    return false;
  angle = m_angle;
  return true;
}

// Passing the shape already held keeps it alive; passing null deletes it and leaves none.
void event_OLEDrag::SetFeedback(kShape* feedback)
{
  if (feedback != m_feedback)
    delete m_feedback;
  m_feedback = feedback;
}

// A second call returns null.
kShape* event_OLEDrag::TakeShape()
{
  return std::exchange(m_shape, nullptr);
}
