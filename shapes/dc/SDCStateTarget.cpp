/*
 * Passes the state guard's queries and settings on to one drawing context, so that drawing state
 * can be read and set through an interface instead of the context's own type. Each call goes
 * straight to m_dc and nothing is stored here, so defaults, colour conversion and the handling of
 * a missing device are the context's business. Most methods have a counterpart of the same name
 * there; the gradient builders also reduce the context's result to success or failure.
 */
#include "shapes/dc/SDCStateTarget.h"

#include "shapes/dc/SDC.h"

void SDCStateTarget::Qry_CurrentLogFont(LOGFONT& font)
{
  m_dc.Qry_CurrentLogFont(font);
}

void SDCStateTarget::SelectFont(const LOGFONT& font)
{
  m_dc.SelectFont(font);
}

// Can change the context: if it has no current pen yet, it looks up a default and selects it
// before answering.
void SDCStateTarget::Qry_Pen(kPenRecord& pen)
{
  m_dc.Qry_Pen(pen);
}

void SDCStateTarget::SelectPen(const kPenRecord& pen)
{
  m_dc.SelectPen(pen);
}

// Like Qry_Pen, this may make the context select a default brush first.
void SDCStateTarget::Qry_Brush(LOGBRUSH& brush)
{
  m_dc.Qry_Brush(brush);
}

void SDCStateTarget::SelectBrush(const LOGBRUSH& brush)
{
  m_dc.SelectBrush(brush);
}

COLORREF SDCStateTarget::Qry_BkColor() const
{
  return m_dc.Qry_BkColor();
}

void SDCStateTarget::SetBkColor(COLORREF colour)
{
  m_dc.SetBkColor(colour);
}

int SDCStateTarget::Qry_BkMode() const
{
  return m_dc.Qry_BkMode();
}

void SDCStateTarget::SetBkMode(int mode)
{
  m_dc.SetBkMode(mode);
}

int SDCStateTarget::Qry_Rop2() const
{
  return m_dc.Qry_Rop2();
}

void SDCStateTarget::SetRop2(int rop)
{
  m_dc.SetRop2(rop);
}

COLORREF SDCStateTarget::Qry_ForeColor() const
{
  return m_dc.Qry_ForeColor();
}

void SDCStateTarget::SetForeColor(COLORREF colour)
{
  // Besides storing the colour, the context sets its display form as the devices' text colour.
  m_dc.SetForegroundColor(colour);
}

COLORREF SDCStateTarget::Qry_TextColor() const
{
  return m_dc.Qry_TextColor();
}

void SDCStateTarget::SetTextColor(COLORREF colour)
{
  m_dc.SetTextColor(colour);
}

COLORREF SDCStateTarget::Qry_TextBkColor() const
{
  return m_dc.Qry_TextBkColor();
}

void SDCStateTarget::SetTextBkColor(COLORREF colour)
{
  m_dc.SetTextBkColor(colour);
}

BYTE SDCStateTarget::Qry_HorzAlign() const
{
  return m_dc.Qry_HorzAlign();
}

void SDCStateTarget::SetHorzAlign(BYTE align)
{
  m_dc.SetHorzAlign(align);
}

BYTE SDCStateTarget::Qry_VertAlign() const
{
  return m_dc.Qry_VertAlign();
}

void SDCStateTarget::SetVertAlign(BYTE align)
{
  m_dc.SetVertAlign(align);
}

double SDCStateTarget::Qry_WorldUnitsPerPixel() const
{
  return m_dc.Qry_WorldUnitsPerPixel();
}

bool SDCStateTarget::Qry_HasGradient() const
{
  return m_dc.Qry_HasGradient();
}

void SDCStateTarget::Qry_Gradient(kRect& rect, std::vector<TRIVERTEX>& vertices,
                                  std::vector<GRADIENT_TRIANGLE>& triangles) const
{
  m_dc.Qry_Gradient(rect, vertices, triangles);
}

void SDCStateTarget::Exec_TakeGradient(const kRect& rect, const std::vector<TRIVERTEX>& vertices,
                                       const std::vector<GRADIENT_TRIANGLE>& triangles)
{
  m_dc.Exec_TakeGradient(rect, vertices, triangles);
}

void SDCStateTarget::Exec_ClearGradient()
{
  m_dc.Exec_ClearGradient();
}

bool SDCStateTarget::Exec_BuildLinearGradient(const kRect& placement, const std::vector<GradientTransition>& stops)
{
  // The context's result is a number; anything but 0 counts as a gradient built.
  return m_dc.Exec_BuildLinearGradient(placement, stops) != 0;
}

bool SDCStateTarget::Exec_BuildCentreGradient(const kRect& placement, double x, double y, COLORREF centre,
                                              COLORREF ring, double step)
{
  // As with the linear gradient, 0 becomes false.
  return m_dc.Exec_BuildCentreGradient(placement, x, y, centre, ring, step) != 0;
}
