#pragma once
// The module side of a control's life. A control holds one before anything else: constructing it runs
// the first control's start-up and counts the control; destroying it releases the control, and the
// last release waits for the background loaders. A start-up failure fails the control's creation
// (the host gets an error) instead of ending the host process.

#include <stdexcept>

class ModuleStartupError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class ControlInstance {
public:
  // Throws ModuleStartupError when no module object exists or its start-up fails; nothing is counted then.
  ControlInstance();
  ~ControlInstance();
  ControlInstance(const ControlInstance&) = delete;
  ControlInstance& operator=(const ControlInstance&) = delete;
};
