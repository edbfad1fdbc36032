#include "ui/backstage/BackstagePagesInstall.h"

#include "control/ui/frame/FrameParts.h"
#include "ui/backstage/BackstagePageAdapter.h"
#include "ui/backstage/BackstagePageExport.h"
#include "ui/backstage/BackstagePageHelp.h"
#include "ui/backstage/BackstagePagePrint.h"
#include "ui/backstage/BackstagePageSaveAs.h"

#include <functional>
#include <utility>

namespace {

// Makes the backstage's pages: its own where they exist, the earlier maker's for the others.
struct MakeBackstagePage {
  std::function<std::unique_ptr<IBackstagePage>(BackstageTab)> earlier;

  std::unique_ptr<IBackstagePage> operator()(BackstageTab tab) const
  {
    switch (tab) {
    case BackstageTab::SaveAs:
      return std::make_unique<BackstagePageAdapter>(std::make_unique<BackstagePageSaveAs>());
    case BackstageTab::Export:
      return std::make_unique<BackstagePageAdapter>(std::make_unique<BackstagePageExport>());
    case BackstageTab::Help:
      return std::make_unique<BackstagePageAdapter>(std::make_unique<BackstagePageHelp>());
    case BackstageTab::Print:
      return std::make_unique<BackstagePageAdapter>(std::make_unique<BackstagePagePrint>());
    }
    return earlier ? earlier(tab) : nullptr;
  }
};

}  // namespace

void InstallBackstagePages()
{
  if (AreBackstagePagesInstalled())
    return;
  FrameParts parts = FramePartsSlot().Get();
  parts.backstagePage = MakeBackstagePage{std::move(parts.backstagePage)};
  FramePartsSlot().Set(std::move(parts));
}

bool AreBackstagePagesInstalled()
{
  return FramePartsSlot().Get().backstagePage.target<MakeBackstagePage>() != nullptr;
}
