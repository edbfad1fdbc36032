#include "reslib/ResourceLibrary.h"

#include "reslib/CurrentResourceLibrary.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

std::string Fixture(const char* variable)
{
  return std::getenv(variable);
}

TEST(ResourceLibraryLoad, ALibraryWithoutTheLookupsIsRefused)
{
  const std::string path = Fixture("NO_LOOKUPS_LIBRARY");
  try {
    ResourceLibrary::Open(path);
    ADD_FAILURE() << "loaded";
  } catch (const ResourceLibraryError& error) {
    EXPECT_THAT(error.what(), HasSubstr(path));
    EXPECT_THAT(error.what(), HasSubstr("does not export the resource lookups"));
  }
}

TEST(ResourceLibraryLoad, MalformedResourcesAreReportedNotMisread)
{
  const auto library = ResourceLibrary::Open(Fixture("MALFORMED_LIBRARY"));
  EXPECT_THROW(library->FindCursor(1), ResourceLibraryError);
  EXPECT_THROW(library->GetCursor(1), ResourceLibraryError);
  EXPECT_THROW(library->FindAccelerators(1), ResourceLibraryError);
  EXPECT_THROW(library->FindAccelerators(2), ResourceLibraryError);
  EXPECT_EQ(library->FindAccelerators(3), (std::vector<AcceleratorEntry>{{"F5", 7}}));
  try {
    library->FindCursor(1);
  } catch (const ResourceLibraryError& error) {
    EXPECT_THAT(error.what(), HasSubstr("Malformed cursor 1 in "));
  }
  EXPECT_FALSE(library->FindString(1));
}

TEST(CurrentResourceLibraryTest, HoldsTheLibraryUntilReplaced)
{
  EXPECT_EQ(CurrentResourceLibrary(), nullptr);
  auto library = ResourceLibrary::Open(Fixture("MALFORMED_LIBRARY"));
  const ResourceLibrary* raw = library.get();
  EXPECT_EQ(SetCurrentResourceLibrary(std::move(library)), nullptr);
  EXPECT_EQ(CurrentResourceLibrary().get(), raw);
  EXPECT_EQ(SetCurrentResourceLibrary(nullptr).get(), raw);
  EXPECT_EQ(CurrentResourceLibrary(), nullptr);
}

}  // namespace
