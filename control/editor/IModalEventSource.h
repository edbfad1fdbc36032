#pragma once
// The events a modal loop pumps: the window layer's event loop, or a test's scripted source.

class IModalEventSource {
public:
  // What one pumped event was.
  enum class Pumped {
    Other,        // an event that does not count as an idle trigger
    IdleTrigger,  // an event after which the idle update runs again
    Quit,         // the request to end the outer loop
  };

  virtual ~IModalEventSource() = default;

  // Whether an event waits, without taking it.
  virtual bool HasPending() = 0;
  // Handles the next event, waiting for one when none waits.
  virtual Pumped PumpOne() = 0;
  // Passes the quit request on to the outer loop.
  virtual void RepostQuit() = 0;
};
