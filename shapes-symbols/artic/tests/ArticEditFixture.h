#pragma once
// The window, drawing and recording command machine of the line editing tests, with the steps of a
// drag on an articulated symbol.

#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/artic/tests/ArticFixtures.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/BitmapFeedback.h"

class ArticEditFixture : public LineEditFixture {
protected:
  ArticEditFixture() { m_dc.SetFeedbackSurface(&m_feedback); }

  // A move with the left button held (and the keys), then the release there.
  void DragTo(kArtic& artic, const SPoint& to, unsigned keys = 0)
  {
    event_mouse event(&m_context, event_mouse::kMove, event_mouse::kLeftButton | keys, to, to);
    artic.Exec_DragMove(event, &artic);
  }
  void Release(kArtic& artic, const SPoint& at, unsigned keys = 0)
  {
    event_mouse event(&m_context, event_mouse::kLeftUp, keys, at, at);
    artic.Exec_DragMove(event, &artic);
    artic.Exec_EndDrag(event, m_machine);
  }
  std::int32_t DragMode(const kArtic& artic) const
  {
    const ksDragTracker* tracker = artic.Qry_Style().Qry_DragTracker();
    return tracker != nullptr ? tracker->Qry_DragKind() : 0;
  }
  // The value of a key of the measurement text.
  static double Measured(const kArtic& artic, const char* key);

  BitmapFeedback m_feedback;
};

inline double ArticEditFixture::Measured(const kArtic& artic, const char* key)
{
  const std::string text = artic.Qry_Measurements("");
  const std::string needle = std::string(key) + "=";
  const std::size_t at = text.find(needle);
  return at == std::string::npos ? -1.0 : std::stod(text.substr(at + needle.size()));
}
