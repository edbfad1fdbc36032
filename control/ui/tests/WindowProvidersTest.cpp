#include "control/ui/WindowProviders.h"

#include "core/display/DisplayMetricsSource.h"
#include "core/display/KeyState.h"
#include "core/seams/BusyIndicator.h"
#include "core/seams/FolderPicker.h"
#include "geometry/figures/InformationBeep.h"
#include "wx/WxRuntime.h"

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

  EXPECT_TRUE(static_cast<bool>(g_informationBeep.Get()));
  InformationBeep(0);
  const FolderPicker picker = SetFolderPicker({});
  EXPECT_TRUE(static_cast<bool>(picker));
  SetFolderPicker(picker);
}

}  // namespace window_providers_test
