#pragma once
// The drop surface over a window's feedback overlay: the preview and the feedback shape go on the
// front picture, whose pixels under them come from the back buffer, so taking them away restores
// the drawing. `changed` runs after each change so the window shows it.

#include "control/transfer/IDropSurface.h"

#include <functional>

class FeedbackOverlay;
class SDC;

class OverlayDropSurface : public IDropSurface {
public:
  // `mapping` is the window's SDC, whose mapping the feedback shape is drawn with.
  OverlayDropSurface(FeedbackOverlay& overlay, SDC& mapping, std::function<void()> changed);

  void XorPreview(const CBitmap& preview, const RECT& device) override;
  void ErasePreview(const RECT& device) override;
  void DrawFeedback(kShape& shape) override;
  void EraseFeedback(kShape& shape) override;

private:
  FeedbackOverlay& m_overlay;
  SDC& m_mapping;
  std::function<void()> m_changed;
};
