#include "ui/backstage/BackstagePagesInstall.h"

#include "control/ui/frame/FrameParts.h"
#include "ui/backstage/BackstagePageAdapter.h"
#include "ui/backstage/BackstagePageExport.h"
#include "ui/backstage/BackstagePageHelp.h"
#include "ui/backstage/BackstagePagePrint.h"
#include "ui/backstage/BackstagePageSaveAs.h"

#include <utility>

namespace {

// Makes the backstage's four pages.
struct MakeBackstagePage {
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
    return nullptr;
  }
};

}  // namespace

void InstallBackstagePages()
{
  if (AreBackstagePagesInstalled())
    return;
  FrameParts parts = FramePartsSlot().Get();
  parts.backstagePage = MakeBackstagePage{};
  FramePartsSlot().Set(std::move(parts));
}

bool AreBackstagePagesInstalled()
{
  return FramePartsSlot().Get().backstagePage.target<MakeBackstagePage>() != nullptr;
}
