/*
 * The state is saved while the members are initialised, before the style is applied, so the token
 * stands for the caller's settings.
 */
#include "geometry/figures/dc/DrawStateGuard.h"

#include "geometry/figures/dc/FigureDrawContext.h"

DrawStateGuard::DrawStateGuard(FigureDrawContext& dc, const DrawStyle& style) : m_dc(dc), m_token(dc.SaveState())
{
  m_dc.ApplyStyle(style);
}

DrawStateGuard::~DrawStateGuard()
{
  m_dc.RestoreState(m_token);
}
