#pragma once
// The paragraph layout over PangoLayout, with the unhinted settings the device context draws with and
// faces resolved to installed families (ResolveFontFamily) by the caller's FontSpec.

#include "gdi/text/ParagraphLayout.h"

class PangoParagraphLayout : public ParagraphLayout {
public:
  std::vector<LayoutLine> Lines(const std::vector<LayoutRun>& runs, const ParagraphShape& shape) override;
};
