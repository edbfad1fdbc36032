// A plain program that links no part of wx loads a library holding the window foundation and sees that
// library start wx by itself, build a dialog from the resource library and deliver a posted message.

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

constexpr char kWxBase[] = "libwx_baseu-3.2.so.0";

std::string ProbePath() { return std::getenv("QUENDA_WX_PROBE"); }
std::string TavlexPath() { return std::string(std::getenv("QUENDA_BUILD_DIR")) + "/Lang/EN/libTavlex.so"; }

bool WxIsLoaded()
{
  void* handle = dlopen(kWxBase, RTLD_NOW | RTLD_NOLOAD);
  if (handle)
    dlclose(handle);
  return handle != nullptr;
}

template <typename Function>
Function Probe(void* library, const char* name)
{
  return reinterpret_cast<Function>(dlsym(library, name));
}

TEST(NonWxHost, TheModuleStartsWxItselfAndServesWindows)
{
  ASSERT_FALSE(WxIsLoaded()) << "this host must not link wx";

  void* library = dlopen(ProbePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_TRUE(WxIsLoaded());

  const auto start = Probe<int (*)()>(library, "QuendaWxProbeStart");
  const auto dialog = Probe<int (*)(const char*)>(library, "QuendaWxProbeDialog");
  const auto message = Probe<int (*)()>(library, "QuendaWxProbeMessage");
  ASSERT_TRUE(start && dialog && message);

  EXPECT_EQ(start(), 0);
  EXPECT_EQ(start(), 0) << "a second first use changes nothing";
  EXPECT_EQ(dialog(TavlexPath().c_str()), 0);
  EXPECT_EQ(message(), 0);

  EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
