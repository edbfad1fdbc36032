#pragma once
// The environment of a test program whose windows take their layouts, menus and cursors from the
// English resource library of the build: wx started once for the program, the library current, both
// ended after the last test. Header only: compiled by the window tests, which link wx.

#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"
#include "wx/WxRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class WxResourceEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
    // ctest names the build folder; run by hand, the program is told it the same way.
    const char* build = std::getenv("QUENDA_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "QUENDA_BUILD_DIR names the build folder holding Lang/EN/libTavlex.so";
    const auto tavlex = std::filesystem::path(build) / "Lang" / "EN" / "libTavlex.so";
    SetCurrentResourceLibrary(ResourceLibrary::Open(tavlex));
  }
  void TearDown() override
  {
    SetCurrentResourceLibrary(nullptr);
    ShutdownWxRuntime();
  }
};
