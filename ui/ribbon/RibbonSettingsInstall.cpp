/*
 * Puts a maker of RibbonSettings among the shared frame parts and later recognises it there by its
 * type.
 */
#include "ui/ribbon/RibbonSettingsInstall.h"

#include "control/ui/frame/FrameParts.h"
#include "ui/ribbon/RibbonSettings.h"

#include <memory>
#include <utility>

namespace {

struct MakeRibbonSettings {
  std::unique_ptr<IRibbonSettings> operator()() const { return std::make_unique<RibbonSettings>(); }
};

}  // namespace

void InstallRibbonSettings()
{
  // Read, changed and written back whole, so that the other parts stay as installed.
  FrameParts parts = FramePartsSlot().Get();
  parts.ribbonSettings = MakeRibbonSettings{};
  FramePartsSlot().Set(std::move(parts));
}

bool IsRibbonSettingsInstalled()
{
  return FramePartsSlot().Get().ribbonSettings.target<MakeRibbonSettings>() != nullptr;
}
