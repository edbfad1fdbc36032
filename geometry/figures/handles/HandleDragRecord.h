#pragma once
// One step of a handle drag as the owning shape hands it to its figure: the handle grabbed (kind,
// index and angle as the figure's Qry_HandleAt named them) and the mouse event of this step, whose
// point the figure may constrain.

class event_mouse;

struct HandleDragRecord {
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  event_mouse* event = nullptr;
  // The least length the dragged measure may take, for figures that set one; 0 for none.
  int limit = 0;
};
