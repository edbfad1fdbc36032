#pragma once
// The modeless editor as the control implementation sees it while it runs. On this platform the
// modeless editor is a frame on the host's main thread; the editor operations implement it.

class IModelessEditor {
public:
  virtual ~IModelessEditor() = default;

  // Closes the editor frame and returns once it has closed: from then on the editor no longer
  // touches the control's document.
  virtual void CloseAndWait() = 0;
};
