// A plain program that links no part of wx loads a library holding the window foundation and sees that
// library start wx by itself, build a dialog from the resource library and deliver a posted message.

#include "tests/support/ScopedEnv.h"
#include "wx/tests/ProbeLibrary.h"

#include <gtest/gtest.h>

namespace {

constexpr char kWxBase[] = "libwx_baseu-3.2.so.0";

bool WxIsLoaded()
{
  void* handle = dlopen(kWxBase, RTLD_NOW | RTLD_NOLOAD);
  if (handle)
    dlclose(handle);
  return handle != nullptr;
}

// Runs first, before anything has started wx in this process.
TEST(NonWxHost, WithoutADisplayTheStartFailsAndIsTriedAgainLater)
{
  ASSERT_FALSE(WxIsLoaded()) << "this host must not link wx";
  const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  ASSERT_FALSE(display.empty()) << "run under xvfb-run";
  void* library = OpenProbe();
  ASSERT_NE(library, nullptr) << dlerror();
  const auto start = Probe<int (*)()>(library, "QuendaWxProbeStart");
  const auto owns = Probe<int (*)()>(library, "QuendaWxProbeOwnsRuntime");
  const auto app = Probe<void* (*)()>(library, "QuendaWxProbeApp");
  const auto stockLists = Probe<int (*)()>(library, "QuendaWxProbeHoldsStockLists");
  ASSERT_TRUE(start && owns && app && stockLists);
  EXPECT_EQ(owns(), 0) << "nothing starts wx before its first use";

  {
    const ScopedEnv noDisplay("DISPLAY", std::nullopt), noWayland("WAYLAND_DISPLAY", std::nullopt);
    EXPECT_EQ(start(), 1);
    EXPECT_EQ(start(), 1);
    EXPECT_EQ(owns(), 0);
    EXPECT_EQ(app(), nullptr);
    EXPECT_EQ(stockLists(), 0) << "a failed start leaves nothing of wx allocated";
  }
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(owns(), 1);
  EXPECT_EQ(stockLists(), 1);
  EXPECT_EQ(dlclose(library), 0);
}

TEST(NonWxHost, TheModuleStartsWxItselfAndServesWindows)
{
  void* library = OpenProbe();
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_TRUE(WxIsLoaded());

  const auto start = Probe<int (*)()>(library, "QuendaWxProbeStart");
  const auto owns = Probe<int (*)()>(library, "QuendaWxProbeOwnsRuntime");
  const auto dialog = Probe<int (*)(const char*)>(library, "QuendaWxProbeDialog");
  const auto message = Probe<int (*)()>(library, "QuendaWxProbeMessage");
  ASSERT_TRUE(start && owns && dialog && message);

  EXPECT_EQ(start(), 0);
  EXPECT_EQ(owns(), 1);
  EXPECT_EQ(start(), 0) << "a second first use changes nothing";
  EXPECT_EQ(owns(), 1);
  EXPECT_EQ(dialog(TavlexPath().c_str()), 0);
  EXPECT_EQ(message(), 0);

  EXPECT_EQ(dlclose(library), 0);
}

TEST(NonWxHost, TheModuleCanBeClosedAndLoadedAgain)
{
  // The module that started wx stays in place when closed, so loading it again finds wx running.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    void* library = OpenProbe();
    ASSERT_NE(library, nullptr) << dlerror();
    const auto start = Probe<int (*)()>(library, "QuendaWxProbeStart");
    const auto message = Probe<int (*)()>(library, "QuendaWxProbeMessage");
    ASSERT_TRUE(start && message);
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(message(), 0);
    EXPECT_EQ(dlclose(library), 0);
    EXPECT_TRUE(WxIsLoaded());
  }
}

}  // namespace
