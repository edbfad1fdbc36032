#pragma once
// Where a shape's creation with the mouse stands when a mouse event arrives, read off the draw tracker
// of the shape's style chain: the shapes that hand each event of their creation to a figure (streets,
// lines, free stripes, callouts) switch on it, each with the events that end its creation at once
// handled before.

class kBaseStyle;
class ksDrawTracker;

enum class CreationState {
  kNoTracker,   // no draw tracker can be had: the creation is over
  kNotStarted,  // the figure has not taken its first point: no feedback yet
  kStarted,     // the feedback follows the mouse
};

struct CreationTracking {
  ksDrawTracker* tracker = nullptr;  // null in kNoTracker
  CreationState state = CreationState::kNoTracker;
};

// Makes the chain's draw tracker when it has none, and tells where the creation stands.
CreationTracking TrackCreation(kBaseStyle& style);
