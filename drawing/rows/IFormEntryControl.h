#pragma once
// A form entry control (feItem): what a form item makes for the form entry window to edit its value.
// The forms subsystem implements it; layers and drawings only collect the controls for their caller,
// who owns them.

class IFormEntryControl {
public:
  virtual ~IFormEntryControl() = default;
};
