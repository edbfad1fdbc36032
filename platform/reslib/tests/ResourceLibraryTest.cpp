/*
 * Exercises loading, the file check, resource decoding and the current-library holder against real
 * shared libraries, whose paths come from environment variables. Damaged files are made in
 * temporary folders from the malformed-resource fixture. Where the message matters, a test catches
 * the exception itself, and ADD_FAILURE marks the case in which nothing was thrown.
 */
#include "reslib/ResourceLibrary.h"

#include "reslib/CurrentResourceLibrary.h"
#include "reslib/SharedLibraryFile.h"
#include "tests/support/CutLibrary.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

std::string Fixture(const char* variable)
{
  // The variable has to be set: getenv answers null otherwise, which cannot become a std::string.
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

TEST(ResourceLibraryLoad, ACutLibraryIsRefusedBeforeItIsMapped)
{
  TempFolder folder;
  const std::filesystem::path cut = folder.Path() / "libTavlex.so";
  WriteCutLibrary(Fixture("MALFORMED_LIBRARY"), cut);
  try {
    ResourceLibrary::Open(cut);
    ADD_FAILURE() << "loaded";
  } catch (const ResourceLibraryError& error) {
    // The path is expected twice: Open puts it in its own prefix, and SharedLibraryFileProblem
    // starts its reason with it.
    EXPECT_THAT(error.what(), HasSubstr("Cannot load resource library '" + cut.string() + "': " + cut.string() +
                                        " is cut short: a loadable segment needs bytes up to "));
  }
}

TEST(SharedLibraryFileTest, OnlyACutElfFileIsAProblem)
{
  TempFolder folder;
  EXPECT_EQ(SharedLibraryFileProblem(Fixture("MALFORMED_LIBRARY")), "");
  // What is no 64-bit ELF file, or no file, is left to the loader to refuse.
  WriteWholeFile(folder.Path() / "text.so", "not a library");
  EXPECT_EQ(SharedLibraryFileProblem(folder.Path() / "text.so"), "");
  EXPECT_EQ(SharedLibraryFileProblem(folder.Path() / "missing.so"), "");
  // Cut inside the program headers.
  WriteWholeFile(folder.Path() / "headers.so", ReadWholeFile(Fixture("MALFORMED_LIBRARY")).substr(0, 80));
  // The 64-byte ELF header survives the cut whole, but only 16 bytes follow it, fewer than one
  // 56-byte program header.
  EXPECT_THAT(SharedLibraryFileProblem(folder.Path() / "headers.so"),
              HasSubstr("is cut short: its program headers end past its 80 bytes"));
}

TEST(ResourceLibraryLoad, MalformedResourcesAreReportedNotMisread)
{
  const auto library = ResourceLibrary::Open(Fixture("MALFORMED_LIBRARY"));
  // The fixture reports 2 bytes for this cursor, fewer than its 4-byte header.
  EXPECT_THROW(library->FindCursor(1), ResourceLibraryError);
  EXPECT_THROW(library->GetCursor(1), ResourceLibraryError);
  EXPECT_THROW(library->FindAccelerators(1), ResourceLibraryError);
  EXPECT_THROW(library->FindAccelerators(2), ResourceLibraryError);
  // The table's text has blank lines before and after its one entry, and they yield no entries.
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
  // Kept for comparing addresses only, as the shared pointer is moved away on the next line.
  const ResourceLibrary* raw = library.get();
  EXPECT_EQ(SetCurrentResourceLibrary(std::move(library)), nullptr);
  EXPECT_EQ(CurrentResourceLibrary().get(), raw);
  // Clearing also leaves no library current for tests that run later in the same process.
  EXPECT_EQ(SetCurrentResourceLibrary(nullptr).get(), raw);
  EXPECT_EQ(CurrentResourceLibrary(), nullptr);
}

}  // namespace
