#pragma once
// Text measured by Pango with unhinted metrics, the same settings the device context draws with,
// so measured and painted widths agree.

#include "gdi/text/TextMeasurer.h"

#include <memory>

class PangoTextMeasurer : public TextMeasurer {
public:
  PangoTextMeasurer();
  ~PangoTextMeasurer() override;
  PangoTextMeasurer(const PangoTextMeasurer&) = delete;
  PangoTextMeasurer& operator=(const PangoTextMeasurer&) = delete;

  FontMetrics Metrics(const FontSpec& font) override;
  double Width(const FontSpec& font, std::string_view text) override;
  std::vector<double> CaretOffsets(const FontSpec& font, std::string_view text) override;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
