#pragma once
// The line style list: the five pen styles, each item a sample line of its style without its name.

#include "ui/controls/PatternComboBox.h"

class kLinePatternComboBox : public PatternComboBox {
public:
  // Lists the line style table in order.
  void Fill();

protected:
  void DrawPatternItem(CDC& dc, const PatternItem& item, const PatternItemColours& colours) const override;
};
