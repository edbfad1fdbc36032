#include "control/ui/WindowProviders.h"

#include "core/display/DisplayMetricsSource.h"
#include "core/display/KeyState.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/seams/desktop/FolderPicker.h"
#include "geometry/figures/input/InformationBeep.h"
#include "wx/WxRuntime.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace window_providers_test {

TEST(WindowProviders, AnswerFromTheToolkit)
{
  std::string error;
  ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  // Other tests of this program install the providers too and may run first: start from none.
  SetDisplayMetricsProvider({});
  ASSERT_FALSE(QueryDisplayMetrics().has_value()) << "nothing answers without a provider";
  InstallWindowProviders();

  const std::optional<DisplayMetrics> metrics = QueryDisplayMetrics();
  ASSERT_TRUE(metrics.has_value());
  EXPECT_GT(metrics->dpiX, 0);
  EXPECT_GT(metrics->bitsPerPixel, 0);

  {
    const ScopedBusyIndicator busy(true);
    EXPECT_TRUE(wxIsBusy());
  }
  EXPECT_FALSE(wxIsBusy());

  wxUIActionSimulator simulator;
  simulator.KeyDown(WXK_SHIFT);
  DispatchPendingEvents();
  EXPECT_TRUE(IsShiftDown());
  simulator.KeyUp(WXK_SHIFT);
  DispatchPendingEvents();
  EXPECT_FALSE(IsShiftDown());

  EXPECT_TRUE(static_cast<bool>(GetInformationBeepSink()));
  InformationBeep(0);
  const FolderPicker picker = SetFolderPicker({});
  EXPECT_TRUE(static_cast<bool>(picker));
  SetFolderPicker(picker);
}

// Each start of the module, and each test, installs the providers over whatever answered before. The
// chain of earlier providers must grow by one link per installation: were each entry to keep a copy of
// all that answered before, the sixty-fourth installation would never end.
TEST(WindowProviders, InstallingAgainAndAgainStaysCheap)
{
  std::string error;
  ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 64; ++i)
    InstallWindowProviders();
  const ClipboardServices clipboard = GetClipboardServices();
  ASSERT_TRUE(static_cast<bool>(clipboard.setText));
  EXPECT_TRUE(clipboard.setText("chain"));
  EXPECT_TRUE(clipboard.hasText());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace window_providers_test
