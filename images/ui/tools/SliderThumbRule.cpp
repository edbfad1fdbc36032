/*
 * Decides, for each trackbar notification, where the slider goes, whether the image changes and
 * with which phase. The one state is the last changed keyword, which NextPhase compares to tell a
 * new run from a continued one. TrackbarCodeOf translates toolkit events into the codes OnSlider
 * takes.
 */
#include "images/ui/tools/SliderThumbRule.h"

#include "control/windows/ImageAdjustments.h"

std::optional<SliderThumbRule::Step> SliderThumbRule::OnSlider(TrackbarCode code, int position, int current,
                                                               const std::string& keyword)
{
  // Integer division rounds toward zero, so 37 snaps to 35 and -37 to -35.
  const int snapped = position / image_adjustments::kSliderStep * image_adjustments::kSliderStep;
  switch (code) {
  case TrackbarCode::kTop:
  case TrackbarCode::kBottom:
  case TrackbarCode::kEndTrack:
    return std::nullopt;
  case TrackbarCode::kThumbReleased:
    m_lastKeyword = keyword;
    // A release applies its value even if the image already holds it, so that phase 2 is sent.
    return Step{snapped, snapped, kPhaseEnd};
  case TrackbarCode::kThumbDragged:
    // The slider follows the drag in steps; the image only when the step is new to it.
    if (snapped == current)
      return Step{snapped, std::nullopt, kPhaseFirst};
    // With the image at 30, a thumb at 37 applies 35; at 36 it snaps to 35 again and applies
    // nothing. Such a repeat never reaches NextPhase, so it cannot use up phase 1.
    return Step{snapped, snapped, NextPhase(keyword)};
  case TrackbarCode::kLineUp:
  case TrackbarCode::kLineDown:
  case TrackbarCode::kPageUp:
  case TrackbarCode::kPageDown:
    return Step{position, position, NextPhase(keyword)};
  }
  return std::nullopt;
}

int SliderThumbRule::NextPhase(const std::string& keyword)
{
  // The comparison must come before the keyword is overwritten, or every change would count as
  // continued.
  const int phase = keyword == m_lastKeyword ? kPhaseContinued : kPhaseFirst;
  m_lastKeyword = keyword;
  return phase;
}

TrackbarCode TrackbarCodeOf(wxEventType type)
{
  if (type == wxEVT_SCROLL_LINEUP)
    return TrackbarCode::kLineUp;
  if (type == wxEVT_SCROLL_LINEDOWN)
    return TrackbarCode::kLineDown;
  if (type == wxEVT_SCROLL_PAGEUP)
    return TrackbarCode::kPageUp;
  if (type == wxEVT_SCROLL_PAGEDOWN)
    return TrackbarCode::kPageDown;
  if (type == wxEVT_SCROLL_THUMBRELEASE)
    return TrackbarCode::kThumbReleased;
  if (type == wxEVT_SCROLL_THUMBTRACK)
    return TrackbarCode::kThumbDragged;
  if (type == wxEVT_SCROLL_TOP)
    return TrackbarCode::kTop;
  if (type == wxEVT_SCROLL_BOTTOM)
    return TrackbarCode::kBottom;
  // Any other event type ends here, and OnSlider ignores this code.
  return TrackbarCode::kEndTrack;
}
