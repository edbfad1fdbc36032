// The core's readers over the English resource library as it is built: its numbered texts, its
// bitmaps and its version record, which uses the same layout as the module's own.

#include "core/base/kResult.h"
#include "core/files/kVersionInfo.h"
#include "core/language/LoadResString.h"
#include "core/language/ResourceBitmap.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceKind.h"
#include "reslib/ResourceLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Opens the built English library before each test and makes it current, then puts the previous
// one back, so a test may change the current library itself.
class ResourceLibraryTextTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    const char* build = std::getenv("QUENDA_BUILD_DIR");
    // Fatal, because building a path from a null pointer below would be undefined behaviour.
    ASSERT_NE(build, nullptr);
    m_library = ResourceLibrary::Open(std::filesystem::path(build) / "Lang" / "EN" / "libTavlex.so");
    m_previous = SetCurrentResourceLibrary(m_library);
    // With an empty source installed, LoadResString falls through to the current library, which is
    // what these tests mean to read.
    SetStringSource({});
  }
  void TearDown() override { SetCurrentResourceLibrary(m_previous); }

  std::shared_ptr<const ResourceLibrary> m_library;
  std::shared_ptr<const ResourceLibrary> m_previous;
};

TEST_F(ResourceLibraryTextTest, NumberedTextsComeFromTheCurrentLibrary)
{
  EXPECT_EQ(LoadResString(5673), "This operation is not supported when the editor is open");
  // The largest 32-bit number has no text, and that gives an empty string rather than an error.
  EXPECT_EQ(LoadResString(4294967295u), "");
  // Only the beginning is compared, so the rest of the bracketed part may vary.
  EXPECT_TRUE(
      kResult(false, 5673, 21, 300)
          .m_msgText.starts_with("Error 5673 - This operation is not supported when the editor is open [QuendaX"));
}

TEST_F(ResourceLibraryTextTest, BitmapsComeFromTheCurrentLibrary)
{
  const CBitmap pattern = LoadResourceBitmap(109);
  ASSERT_TRUE(pattern.IsValid());
  EXPECT_EQ(pattern.Width(), 8);
  EXPECT_EQ(pattern.Height(), 8);
  EXPECT_FALSE(LoadResourceBitmap(65535).IsValid());
  // TearDown puts the earlier library back, so this does not carry over to the next test.
  SetCurrentResourceLibrary(nullptr);
  EXPECT_FALSE(LoadResourceBitmap(109).IsValid()) << "no library, no bitmap";
}

TEST_F(ResourceLibraryTextTest, TheLibraryVersionRecordReads)
{
  const auto block = m_library->Find(ResourceKind::Version, kVersionResourceNumber);
  ASSERT_TRUE(block.has_value());
  const kVersionInfo info(*block);
  // The usual spelling of this key is ProductName; the lower-case form must find it too.
  EXPECT_EQ(info.GetString("productname"), "Moravel");
  EXPECT_EQ(info.GetString("InternalName"), "Tavlex");
  EXPECT_EQ(info.GetFileVersionText(), info.GetString("FileVersion"));
}

}  // namespace
