#pragma once
// A device context as the print placement sees a printer: its capabilities, its saved states, and
// drawing contexts over it that print with a drawing's scale.

#include "gdi/dc/CDC.h"
#include "geometry/PrintFit.h"

class DCPrintDevice : public PrintDevice {
public:
  // `dc` stays the caller's and must outlive the drawing contexts handed out.
  explicit DCPrintDevice(CDC& dc) : m_dc(dc) {}

  int GetDeviceCaps(int index) const override { return m_dc.GetDeviceCaps(index); }
  int SaveDC() override { return m_dc.SaveDC(); }
  void RestoreDC(int saved) override { m_dc.RestoreDC(saved); }
  // An SDC over the device with the output flag set.
  std::unique_ptr<DrawContext> CreateDrawContext(const kDgmScale& scale) override;

private:
  CDC& m_dc;
};
