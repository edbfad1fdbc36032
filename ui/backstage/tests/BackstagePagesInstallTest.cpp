#include "ui/backstage/BackstagePagesInstall.h"

#include "control/ui/frame/FrameParts.h"
#include "ui/backstage/BackstagePageAdapter.h"
#include "ui/backstage/BackstagePageExport.h"
#include "ui/backstage/BackstagePageHelp.h"
#include "ui/backstage/BackstagePageSaveAs.h"

#include <gtest/gtest.h>

namespace backstage_test {
namespace {

// The page an earlier maker made for the tabs the shell has no page of its own for.
class EarlierPage : public IBackstagePage {
public:
  bool Create(wxWindow*, XtpBackstageView&) override { return false; }
  wxWindow* Window() const override { return nullptr; }
};

TEST(BackstagePagesInstallTest, SaveAsExportAndHelpAreTheShellsOwnAndPrintKeepsTheEarlierPage)
{
  FrameParts parts = FramePartsSlot().Get();
  parts.backstagePage = [](BackstageTab) { return std::make_unique<EarlierPage>(); };
  const FrameParts previous = FramePartsSlot().Exchange(parts);
  InstallBackstagePages();
  InstallBackstagePages();
  EXPECT_TRUE(AreBackstagePagesInstalled());
  const FrameParts installed = FramePartsSlot().Get();
  const std::unique_ptr<IBackstagePage> saveAs = installed.backstagePage(BackstageTab::SaveAs);
  const auto* adapter = dynamic_cast<const BackstagePageAdapter*>(saveAs.get());
  ASSERT_NE(adapter, nullptr);
  EXPECT_NE(dynamic_cast<BackstagePageSaveAs*>(adapter->Page()), nullptr);
  const std::unique_ptr<IBackstagePage> exportPage = installed.backstagePage(BackstageTab::Export);
  const auto* exportAdapter = dynamic_cast<const BackstagePageAdapter*>(exportPage.get());
  ASSERT_NE(exportAdapter, nullptr);
  EXPECT_NE(dynamic_cast<BackstagePageExport*>(exportAdapter->Page()), nullptr);
  const std::unique_ptr<IBackstagePage> helpPage = installed.backstagePage(BackstageTab::Help);
  const auto* helpAdapter = dynamic_cast<const BackstagePageAdapter*>(helpPage.get());
  ASSERT_NE(helpAdapter, nullptr);
  EXPECT_NE(dynamic_cast<BackstagePageHelp*>(helpAdapter->Page()), nullptr);
  EXPECT_NE(dynamic_cast<EarlierPage*>(installed.backstagePage(BackstageTab::Print).get()), nullptr);
  FramePartsSlot().Exchange(previous);
  EXPECT_FALSE(AreBackstagePagesInstalled());
}

}  // namespace
}  // namespace backstage_test
