#pragma once
// What the control implementation asks of the control that embeds it: repainting, the modified flag,
// its window as a message target and the host's notice of modal windows. The control classes
// implement it; the automation object has none.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"

class IOwnerControl {
public:
  virtual ~IOwnerControl() = default;

  // Invalidates the whole control, erasing its background.
  virtual void InvalidateControl() = 0;
  // Invalidates the whole region of the control's window; called only while it has a message target.
  virtual void InvalidateWindow() = 0;
  virtual void SetModifiedFlag(bool modified) = 0;
  // The control's window as a message target, which receives the modeless editor's messages; every
  // control has one, also before a host gives it a window to paint in. 0 for none.
  virtual TargetId GetMessageTarget() const = 0;
  // The colour the control's face is filled with; white unless the control keeps one.
  virtual COLORREF GetBackgroundColour() const { return 0xFFFFFF; }
  // Around a modal window the control opens: tells the host that a modal window starts or has ended.
  virtual void PreModalDialog() = 0;
  virtual void PostModalDialog() = 0;
};
