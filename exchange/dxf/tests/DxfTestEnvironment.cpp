// What start-up gives the importer in the module, given to the test program once: the closed figure
// kinds, through which a symbol's world copy turns its circles into ellipses, and the English
// resource library of the build, which holds the importer's error texts.

#include "geometry/figures/closed/kRectEllipses.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace dxf_test {

namespace {

class DxfTestEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    RegisterClosedFigureKinds();
    // ctest names the build folder; run by hand, the program is told it the same way.
    const char* build = std::getenv("QUENDA_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "QUENDA_BUILD_DIR names the build folder holding Lang/EN/libTavlex.so";
    SetCurrentResourceLibrary(ResourceLibrary::Open(std::filesystem::path(build) / "Lang" / "EN" / "libTavlex.so"));
  }
  void TearDown() override { SetCurrentResourceLibrary(nullptr); }
};

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new DxfTestEnvironment);

}  // namespace

}  // namespace dxf_test
