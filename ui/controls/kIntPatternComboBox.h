#pragma once
// The fill pattern list: solid, the blends the owner allows, the densities and line patterns, each item
// with a swatch of its pattern.

#include "ui/controls/PatternComboBox.h"

class kIntPatternComboBox : public PatternComboBox {
public:
  kIntPatternComboBox();

  // Lists the fill pattern table in order, the blends 5 to 7 only when allowed and the focus-point
  // blend only when allowed.
  void Fill(bool blendsAllowed, bool focusPointBlendAllowed);
  // 0 selects solid (1).
  bool SelectNumber(UINT number) override;

  // Where the swatches' bitmaps come from (the resource library by default).
  void SetBitmapLoader(PatternBitmapLoader loader);

protected:
  void DrawPatternItem(CDC& dc, const PatternItem& item, const PatternItemColours& colours) const override;

private:
  PatternBitmapLoader m_loadBitmap;
};
