#include "core/seams/desktop/ClipboardDataSource.h"

#include "imaging/CISImageEx.h"

#include <gtest/gtest.h>
#include <string>

namespace {

GlobalBlock Block(const std::string& text)
{
  return GlobalBlock(text.data(), text.size());
}

std::string Text(const GlobalBlock& block)
{
  return block ? std::string(reinterpret_cast<const char*>(block.Data()), block.Size()) : std::string("<null>");
}

// The picture a copy offers is the content's bitmap; other forms join the registered ones, a form
// offered again replacing its first block.
TEST(ClipboardDataSource, ThePicturesBitmapAndOtherFormsFillTheContent)
{
  ClipboardContent content;
  ClipboardDataSource source(content);
  CISImageEx picture;
  ASSERT_EQ(picture.Create(3, 2, 24), 0);
  ASSERT_EQ(picture.CopyToDataSource(source), 0);
  source.CacheGlobalData(0xC123, Block("first"));
  source.CacheGlobalData(0xC124, Block("other"));
  source.CacheGlobalData(0xC123, Block("second"));

  CISImageEx pasted;
  ASSERT_EQ(pasted.FromDIB(content.dib), 0);
  EXPECT_EQ(pasted.GetWidth(), 3);
  EXPECT_EQ(pasted.GetHeight(), 2);
  ASSERT_EQ(content.registered.size(), 2u);
  EXPECT_EQ(content.registered[0].format, 0xC123u);
  EXPECT_EQ(Text(content.registered[0].block), "second");
  EXPECT_EQ(content.registered[1].format, 0xC124u);
  EXPECT_EQ(Text(content.registered[1].block), "other");
  EXPECT_EQ(content.privateFormat, 0u);
  EXPECT_TRUE(content.text.empty());

  // A picture without pixels offers nothing.
  ClipboardContent empty;
  ClipboardDataSource nothing(empty);
  EXPECT_EQ(CISImageEx().CopyToDataSource(nothing), 5);
  EXPECT_FALSE(empty.dib);
  EXPECT_TRUE(empty.registered.empty());
}

}  // namespace
