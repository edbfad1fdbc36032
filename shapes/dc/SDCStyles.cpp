// Figures' draw styles applied through the same state guard that shape styles use: a draw style
// becomes the equivalent style chain, and SaveState/RestoreState bracket the guards.

#include "geometry/figures/dc/DrawStyle.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kStyle.h"

#include <memory>

namespace {
constexpr int kOpaqueBackground = 2;
constexpr int kTransparentBackground = 1;
}  // namespace

struct StyleApplication {
  kStyle style;
  std::unique_ptr<kDCStateGuard> guard;
};

int SDC::SaveState()
{
  return ++m_nextStateToken;
}

void SDC::RestoreState(int token)
{
  // Later guards first, so that the values of earlier ones come back last.
  while (!m_styleGuards.empty() && m_styleGuards.back().first >= token) {
    m_styleGuards.back().second->guard->Restore();
    m_styleGuards.pop_back();
  }
}

void SDC::ApplyStyle(const DrawStyle& style)
{
  auto application = std::make_shared<StyleApplication>();
  kStyle& chain = application->style;
  chain.SetLineColor(style.lineColour, 0);
  chain.SetLinePattern(style.linePattern);
  chain.SetProfile(static_cast<WORD>(style.lineWidth != 0 ? style.lineWidth : style.profile));
  if (style.noFill)
    chain.ClearFill();
  if (style.solidFill)
    chain.SetFill(style.fillColour, 1, 0);
  chain.SetRop2(style.rasterOperation);
  chain.SetBkMode(style.transparentBackground ? kTransparentBackground : kOpaqueBackground);
  application->guard = std::make_unique<kDCStateGuard>(*this, chain);
  m_styleGuards.emplace_back(m_nextStateToken, std::move(application));
}
