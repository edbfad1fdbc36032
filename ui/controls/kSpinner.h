#pragma once
// The up-down control placed beside another control (its buddy): every step of an arrow sends one
// message to the parent at once, (message, wParam up) for the up arrow (the right arrow when
// horizontal, in touch-screen mode) and (message, wParam down) for the other, both with the same
// lParam. The spinner computes no value: the owner decides what a step means.
//
// The position rests at 16383 between presses. Pressing an arrow, and each repeat while it is held,
// moves the position by one, the up arrow towards 0; each change sends one message, and releasing the
// arrow puts the position back at rest, so the control never runs out of range. Owners make it on the
// heap; the window deletes it with itself.

#include "afx/WinTypes.h"
#include "core/commands/WindowMessages.h"

#include <functional>
#include <wx/control.h>
#include <wx/timer.h>

class kSpinner : public wxControl {
public:
  // The position between presses.
  static constexpr int kRestPosition = 0x3FFF;
  // The scroll codes the arrows report, as the step handling reads them.
  static constexpr int kThumbPosition = 4;
  static constexpr int kEndScroll = 8;

  kSpinner();

  // Places the spinner beside the buddy in the parent (6 pixels further right of a static text), as
  // wide as a vertical scroll bar and at least as high as a horizontal one, within the parent's client
  // area; horizontal and three times as wide in touch-screen mode. False when the window cannot be
  // made.
  bool CreateForBuddy(wxWindow& buddy, wxWindow& parent, int id, UINT message, WPARAM wParamUp, WPARAM wParamDown,
                      LPARAM lParam);

  // A step goes to the handler (true for up) instead of a message to the parent.
  void SetStepHandler(std::function<void(bool up)> handler);

  bool IsHorizontal() const { return m_horizontal; }
  int Qry_Position() const { return m_position; }
  int Qry_LastPosition() const { return m_lastPosition; }

  // What the mouse does: pressing an arrow (the up or right one, or the other) steps once and
  // starts the repeat; each repeat steps once more; the release ends the steps.
  void PressArrow(bool upArrow);
  void RepeatStep();
  void ReleaseArrow();
  // A scroll notification of the control: a new position sends the step its direction gives; the end
  // of the scroll returns the position to rest.
  void OnScrollNotify(int code, int position);

private:
  void Step(bool upArrow);
  void Send(bool up);
  bool IsFirstArrowAt(const wxPoint& point) const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnTimer(wxTimerEvent& event);
  wxSize DoGetBestSize() const override;

  UINT m_message = Messages::kCommand;
  WPARAM m_wParamUp = 0;
  WPARAM m_wParamDown = 0;
  LPARAM m_lParam = 0;
  int m_lastPosition = kRestPosition;
  int m_position = kRestPosition;
  bool m_horizontal = false;
  bool m_pressed = false;
  bool m_pressedUp = false;
  std::function<void(bool up)> m_stepHandler;
  wxTimer m_repeat;
};
