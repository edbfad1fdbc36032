#pragma once
// Placing a drawing on a printed page: inch margins as a device rectangle, and the zoom that fits
// a drawing into a print area.

#include "afx/WinRecords.h"
#include "geometry/DrawContext.h"

#include <memory>

class kDgmScale;

// A printer (or any device) that answers the device capabilities printing needs and hands out a
// drawing context following a scale.
class PrintDevice {
public:
  virtual ~PrintDevice() = default;
  // LOGPIXELSX, LOGPIXELSY, PHYSICALOFFSETX/Y, PHYSICALWIDTH/HEIGHT, HORZRES, VERTRES.
  virtual int GetDeviceCaps(int index) const = 0;
  // Saves the device state and returns its handle for RestoreDC.
  virtual int SaveDC() = 0;
  virtual void RestoreDC(int saved) = 0;
  // A drawing context on this device whose world-to-device mapping follows the scale.
  virtual std::unique_ptr<DrawContext> CreateDrawContext(const kDgmScale& scale) = 0;
};

// The device's state, saved on construction and restored however the scope ends.
class SavedDeviceState {
public:
  explicit SavedDeviceState(PrintDevice& device) : m_device(device), m_saved(device.SaveDC()) {}
  ~SavedDeviceState() { m_device.RestoreDC(m_saved); }
  SavedDeviceState(const SavedDeviceState&) = delete;
  SavedDeviceState& operator=(const SavedDeviceState&) = delete;

private:
  PrintDevice& m_device;
  int m_saved;
};

// A drawing that can be printed: its world extent and its scale.
class PrintableDrawing : public DrawingExtent {
public:
  virtual const kDgmScale& Qry_Scale() const = 0;
};

// The device rectangle inside the margins (inches; device y grows downwards). A margin narrower
// than the printer's unprintable border widens to it, so a right margin of 0 puts the right edge
// at the printable border.
RECT CalcPrintableRect(const PrintDevice& device, double left, double top, double right, double bottom);

// Fits the drawing's extent into a width x height inch area with a margin (inches) and returns
// 1 / the zoom the fit chose; 1 for an empty extent. The device state is restored afterwards.
double FitDrawingToPrintArea(const PrintableDrawing& drawing, PrintDevice& device, double width, double height,
                             double margin);
