/*
 * Adapts a drawing context to the interface through which drawing state is read and set. The class
 * overrides the interface's queries, setters and gradient calls and holds nothing but a reference,
 * so the state itself lives in the context and two adapters over one context see the same values.
 */
#pragma once
// The drawing context as the state guard sees it.

#include "shapes/dc/kDCStateTarget.h"

// The forward declaration is enough, because this header only refers to the context by reference.
class SDC;

class SDCStateTarget : public kDCStateTarget {
public:
  explicit SDCStateTarget(SDC& dc) : m_dc(dc) {}

  void Qry_CurrentLogFont(LOGFONT& font) override;
  void SelectFont(const LOGFONT& font) override;
  // Not const, like Qry_Brush: asking may make the context select a default first.
  void Qry_Pen(kPenRecord& pen) override;
  void SelectPen(const kPenRecord& pen) override;
  void Qry_Brush(LOGBRUSH& brush) override;
  void SelectBrush(const LOGBRUSH& brush) override;
  COLORREF Qry_BkColor() const override;
  void SetBkColor(COLORREF colour) override;
  int Qry_BkMode() const override;
  void SetBkMode(int mode) override;
  int Qry_Rop2() const override;
  void SetRop2(int rop) override;
  COLORREF Qry_ForeColor() const override;
  void SetForeColor(COLORREF colour) override;
  COLORREF Qry_TextColor() const override;
  void SetTextColor(COLORREF colour) override;
  COLORREF Qry_TextBkColor() const override;
  void SetTextBkColor(COLORREF colour) override;
  BYTE Qry_HorzAlign() const override;
  void SetHorzAlign(BYTE align) override;
  BYTE Qry_VertAlign() const override;
  void SetVertAlign(BYTE align) override;
  double Qry_WorldUnitsPerPixel() const override;
  bool Qry_HasGradient() const override;
  void Qry_Gradient(kRect& rect, std::vector<TRIVERTEX>& vertices,
                    std::vector<GRADIENT_TRIANGLE>& triangles) const override;
  void Exec_TakeGradient(const kRect& rect, const std::vector<TRIVERTEX>& vertices,
                         const std::vector<GRADIENT_TRIANGLE>& triangles) override;
  void Exec_ClearGradient() override;
  bool Exec_BuildLinearGradient(const kRect& placement, const std::vector<GradientTransition>& stops) override;
  bool Exec_BuildCentreGradient(const kRect& placement, double x, double y, COLORREF centre, COLORREF ring,
                                double step) override;

private:
  // Not owned: the context has to outlive this object. As a reference it also rules out assigning
  // one adapter to another.
  SDC& m_dc;
};
