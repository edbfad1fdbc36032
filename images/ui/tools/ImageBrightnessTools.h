#pragma once
// The decisions of the brightness, contrast and midtones tool dialog, without its window: each row's
// slider, value text and spin position, the adjustment keyword its changes send to the image page's
// first shape, and the phase that groups a drag or a run of spin clicks into one undo step.

#include "afx/WinTypes.h"
#include "images/ui/tools/SliderThumbRule.h"

#include <array>
#include <string>

class IWindowDrawing;
class kDrawWndContext;

class ImageBrightnessTools {
public:
  static constexpr int kRows = 3;

  // What one row shows.
  struct Row {
    int slider = 0;
    std::string text = "0";
    int spin = 0;
  };

  ImageBrightnessTools(IWindowDrawing& drawing, kDrawWndContext& context);

  // A slider notification of the row at the position the toolkit reports.
  void Ntfy_Slider(int row, TrackbarCode code, int position);
  // A spin bar notification of the row.
  void Ntfy_Spin(int row, SpinCode code);
  // The idle update while the dialog is shown: rows whose slider differs from the image follow it;
  // true when a row changed.
  bool Ntfy_Idle();
  // Hiding the dialog ends the undo step: the next change starts a new one.
  void Ntfy_Hidden() { m_rule.Forget(); }

  const Row& Qry_Row(int row) const { return m_rows.at(row); }

private:
  // Sends the row's keyword with the value to the active layer's first shape.
  void Apply(int row, int value, int phase);
  int ImageValue(int row) const;
  void Show(int row, int value);

  IWindowDrawing& m_drawing;
  kDrawWndContext& m_context;
  std::array<Row, kRows> m_rows;
  SliderThumbRule m_rule;
};
