#pragma once
// A backstage page as the frame makes and creates it (the frame parts' backstage page): the page
// object until its window is created, then the window, which its parent owns.

#include "control/ui/frame/FrameParts.h"

#include <memory>

class BackstagePageBase;

class BackstagePageAdapter : public IBackstagePage {
public:
  explicit BackstagePageAdapter(std::unique_ptr<BackstagePageBase> page);
  ~BackstagePageAdapter() override;

  // Binds the page to the backstage and builds its window under the frame; false, with the page
  // gone, when it cannot be built.
  bool Create(wxWindow* frame, XtpBackstageView& backstage) override;
  wxWindow* Window() const override;
  // The page; null when its creation failed.
  BackstagePageBase* Page() const { return m_created ? m_created : m_page.get(); }

private:
  std::unique_ptr<BackstagePageBase> m_page;  // until created
  BackstagePageBase* m_created = nullptr;     // owned by its parent window
};
