#pragma once
// What figures and grip handles need of the drawing context beyond plain world drawing: pens of a
// chosen colour and width, drawing in device pixels, paths turned into regions, and a style applied
// for a while. The shape subsystem's drawing context implements it; tests use a recording fake.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "gdi/objects/CRgn.h"
#include "geometry/DrawContext.h"

struct DrawStyle;
class kDgmScale;

class FigureDrawContext : public DrawContext {
public:
  // A solid pen of the colour. `width` counts device pixels when `inPixels`, else logical units;
  // `flatEnds` cuts the line square at its ends instead of rounding them. SavePen/RestorePen bring
  // back the pen in use before.
  virtual void SelectPen(COLORREF colour, int width, bool inPixels, bool flatEnds) = 0;
  // The width in logical units of the pen last selected (0 for the thinnest line) and its colour
  // (0xFFFFFFFF for no visible pen).
  virtual int Qry_LineWidth() const = 0;
  virtual COLORREF Qry_PenColor() const = 0;

  // Device-pixel drawing with the current pen and brush; rectangles exclude their right and bottom
  // edges.
  virtual void DeviceRectangle(const RECT& r) = 0;
  virtual void DeviceEllipse(const RECT& r) = 0;
  virtual void DeviceLine(const POINT& from, const POINT& to) = 0;

  // Between BeginPath and EndPath, drawing records outlines instead of painting them; PathToRegion
  // turns the recorded outlines into a device region (empty when nothing was recorded).
  virtual bool BeginPath() = 0;
  virtual bool EndPath() = 0;
  virtual CRgn PathToRegion() = 0;

  // Saves the device state and limits drawing to the device region; RestoreClip with the token
  // gives the state before back.
  virtual int Exec_ClipToRegion(const CRgn& region) = 0;
  virtual void Exec_RestoreClip(int token) = 0;

  // The scale of the drawing being drawn, for lengths that settings give in world units.
  virtual const kDgmScale& Qry_Scale() const = 0;

  // Saves pens, brushes and modes and returns a token for RestoreState; ApplyStyle selects the
  // style's pen, fill, raster operation and background mode.
  virtual int SaveState() = 0;
  virtual void RestoreState(int token) = 0;
  virtual void ApplyStyle(const DrawStyle& style) = 0;
};
