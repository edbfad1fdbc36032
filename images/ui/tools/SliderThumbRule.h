#pragma once
// How the image sliders turn a trackbar notification into what the slider shows and what is applied:
// a dragged or released thumb snaps down to the sliders' step, a drag applies only a value new to the
// image, line and page steps apply the slider's position, and the ends change nothing. The changes
// of one keyword in a row form one undo step: the first applies with phase 1, the following with 3,
// a released thumb with 2.

#include <optional>
#include <string>
#include <wx/event.h>

// The trackbar notification codes the sliders act on; the windows derive them from the toolkit's
// scroll events (TrackbarCodeOf).
enum class TrackbarCode {
  kLineUp = 0,
  kLineDown = 1,
  kPageUp = 2,
  kPageDown = 3,
  kThumbReleased = 4,
  kThumbDragged = 5,
  kTop = 6,
  kBottom = 7,
  kEndTrack = 8,
};

// The spin bar codes: only a step up or down changes the value.
enum class SpinCode { kLineUp, kLineDown, kOther };

class SliderThumbRule {
public:
  // The undo phases of an applied change.
  static constexpr int kPhaseFirst = 1;
  static constexpr int kPhaseEnd = 2;
  static constexpr int kPhaseContinued = 3;

  struct Step {
    int slider = 0;              // where the slider goes
    std::optional<int> applied;  // the value applied, if any
    int phase = kPhaseFirst;     // the phase it is applied with
  };

  // The notification at the slider's position while the image holds `current`; nothing for the
  // notifications that change nothing.
  std::optional<Step> OnSlider(TrackbarCode code, int position, int current, const std::string& keyword);
  // The phase of a change of `keyword` other than a released thumb; the keyword is remembered.
  int NextPhase(const std::string& keyword);
  // The next change starts a new undo step (the window was hidden).
  void Forget() { m_lastKeyword.clear(); }

private:
  std::string m_lastKeyword;
};

// The trackbar code of a slider's scroll event type.
TrackbarCode TrackbarCodeOf(wxEventType type);
