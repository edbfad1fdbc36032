// The desktop's file types under the toolkit: a PDF's names and its icon at the sizes asked, the
// icon the toolkit's thread looked up handed to another thread from what it kept, and nothing for an
// icon only another thread asked for.
#include "core/ui/DesktopFileTypeProvider.h"

#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace desktop_file_type_provider_test {
namespace {

class DesktopFileTypeProviderTest : public ::testing::Test {
protected:
  DesktopFileTypeProviderTest()
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
  }
  DesktopFileTypeProvider provider;
};

TEST_F(DesktopFileTypeProviderTest, APdfHasTheDesktopsNamesOnEveryThread)
{
  const FileTypeDescription here = provider.Describe("/tmp/case/Report.pdf");
  EXPECT_EQ(here.displayName, "Report.pdf");
  EXPECT_NE(here.typeName.find("PDF"), std::string::npos) << here.typeName;
  FileTypeDescription there;
  std::thread worker([&] { there = provider.Describe("/tmp/case/Report.pdf"); });
  worker.join();
  EXPECT_EQ(there.displayName, here.displayName);
  EXPECT_EQ(there.typeName, here.typeName);
  EXPECT_TRUE(provider.Describe("").typeName.empty());
}

TEST_F(DesktopFileTypeProviderTest, IconsComeAtTheSizeAskedAndOtherThreadsGetWhatTheToolkitsThreadKept)
{
  for (const int size : {16, 32, 48}) {
    const std::optional<IconImage> icon = provider.TypeIcon("Report.pdf", size);
    ASSERT_TRUE(icon.has_value()) << size;
    EXPECT_EQ(icon->Width(), size);
    EXPECT_EQ(icon->Height(), size);
    EXPECT_EQ(icon->mask.Width(), size);
    // Not every pixel of the picture is transparent.
    bool opaque = false;
    for (int y = 0; y < size && !opaque; ++y)
      for (int x = 0; x < size && !opaque; ++x)
        opaque = icon->mask.GetPixel(x, y) == 0;
    EXPECT_TRUE(opaque) << size;
  }
  std::optional<IconImage> kept;
  std::optional<IconImage> unasked;
  std::thread worker([&] {
    kept = provider.TypeIcon("Other.PDF", 32);
    unasked = provider.TypeIcon("Sheet.ods", 32);
  });
  worker.join();
  ASSERT_TRUE(kept.has_value()) << "the same type's icon, kept by the toolkit's thread";
  EXPECT_EQ(kept->Width(), 32);
  EXPECT_FALSE(unasked.has_value()) << "the icon theme is the toolkit thread's alone";
}

}  // namespace
}  // namespace desktop_file_type_provider_test
