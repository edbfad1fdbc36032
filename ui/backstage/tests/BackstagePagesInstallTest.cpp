/*
 * Checks that installing the backstage pages makes the shared frame parts produce the right page
 * class for each of four tabs, and that setting the former parts again undoes it.
 */
#include "ui/backstage/BackstagePagesInstall.h"

#include "control/ui/frame/FrameParts.h"
#include "ui/backstage/BackstagePageAdapter.h"
#include "ui/backstage/BackstagePageExport.h"
#include "ui/backstage/BackstagePageHelp.h"
#include "ui/backstage/BackstagePagePrint.h"
#include "ui/backstage/BackstagePageSaveAs.h"

#include <functional>
#include <gtest/gtest.h>

namespace backstage_test {
namespace {

TEST(BackstagePagesInstallTest, TheFourPagesAreTheShellsOwn)
{
  // The slot is shared, so its content is kept here and set back at the end; otherwise the
  // installed pages would remain for later tests.
  const FrameParts previous = FramePartsSlot().Get();
  InstallBackstagePages();
  // Installed a second time to show that repeating it changes nothing.
  InstallBackstagePages();
  EXPECT_TRUE(AreBackstagePagesInstalled());
  const FrameParts installed = FramePartsSlot().Get();
  const struct {
    const char* name;
    BackstageTab tab;
    std::function<bool(BackstagePageBase*)> isOwn;
  } cases[] = {
      {"Save As", BackstageTab::SaveAs, [](BackstagePageBase* p) { return dynamic_cast<BackstagePageSaveAs*>(p); }},
      {"Export", BackstageTab::Export, [](BackstagePageBase* p) { return dynamic_cast<BackstagePageExport*>(p); }},
      {"Print", BackstageTab::Print, [](BackstagePageBase* p) { return dynamic_cast<BackstagePagePrint*>(p); }},
      {"Help", BackstageTab::Help, [](BackstagePageBase* p) { return dynamic_cast<BackstagePageHelp*>(p); }},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<IBackstagePage> page = installed.backstagePage(c.tab);
    // The cast gives null both for no page and for a page of another kind, so the assertion covers
    // both before Page() is called.
    const auto* adapter = dynamic_cast<const BackstagePageAdapter*>(page.get());
    ASSERT_NE(adapter, nullptr) << c.name;
    EXPECT_TRUE(c.isOwn(adapter->Page())) << c.name;
  }
  EXPECT_TRUE(FrameBackstageCarriesTheFourPages()) << "a frame's backstage carries them";
  FramePartsSlot().Set(previous);
  EXPECT_FALSE(AreBackstagePagesInstalled());
  EXPECT_FALSE(FrameBackstageCarriesTheFourPages());
}

}  // namespace
}  // namespace backstage_test
