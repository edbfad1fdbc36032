#pragma once
// What the state guard reads and sets on a drawing context: the font, pen and brush records, the
// raw colours, the device's background mode and raster operation, the text alignment bytes, units
// per pixel and the gradient mesh. The drawing context answers through SDCStateTarget; tests record
// the calls.

#include "afx/WinRecords.h"
#include "gdi/objects/GdiRecords.h"
#include "geometry/figures/dc/GradientTransition.h"
#include "geometry/kRect.h"
#include "shapes/dc/kPenRecord.h"

#include <vector>

class kDCStateTarget {
public:
  virtual ~kDCStateTarget() = default;

  virtual void Qry_CurrentLogFont(LOGFONT& font) = 0;
  virtual void SelectFont(const LOGFONT& font) = 0;
  virtual void Qry_Pen(kPenRecord& pen) = 0;
  virtual void SelectPen(const kPenRecord& pen) = 0;
  virtual void Qry_Brush(LOGBRUSH& brush) = 0;
  virtual void SelectBrush(const LOGBRUSH& brush) = 0;
  virtual COLORREF Qry_BkColor() const = 0;
  virtual void SetBkColor(COLORREF colour) = 0;
  virtual int Qry_BkMode() const = 0;
  virtual void SetBkMode(int mode) = 0;
  virtual int Qry_Rop2() const = 0;
  virtual void SetRop2(int rop) = 0;
  // The colour pattern brushes draw their set bits in: kept raw, the device gets the display form.
  virtual COLORREF Qry_ForeColor() const = 0;
  virtual void SetForeColor(COLORREF colour) = 0;
  virtual COLORREF Qry_TextColor() const = 0;
  virtual void SetTextColor(COLORREF colour) = 0;
  virtual COLORREF Qry_TextBkColor() const = 0;
  virtual void SetTextBkColor(COLORREF colour) = 0;
  virtual BYTE Qry_HorzAlign() const = 0;
  virtual void SetHorzAlign(BYTE align) = 0;
  virtual BYTE Qry_VertAlign() const = 0;
  virtual void SetVertAlign(BYTE align) = 0;
  virtual double Qry_WorldUnitsPerPixel() const = 0;

  virtual bool Qry_HasGradient() const = 0;
  virtual void Qry_Gradient(kRect& rect, std::vector<TRIVERTEX>& vertices,
                            std::vector<GRADIENT_TRIANGLE>& triangles) const = 0;
  virtual void Exec_TakeGradient(const kRect& rect, const std::vector<TRIVERTEX>& vertices,
                                 const std::vector<GRADIENT_TRIANGLE>& triangles) = 0;
  virtual void Exec_ClearGradient() = 0;
  virtual bool Exec_BuildLinearGradient(const kRect& placement, const std::vector<GradientTransition>& stops) = 0;
  virtual bool Exec_BuildCentreGradient(const kRect& placement, double x, double y, COLORREF centre, COLORREF ring,
                                        double step) = 0;
};
