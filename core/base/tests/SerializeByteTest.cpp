/*
 * Stores two bytes in a memory file and loads them back through the same function. When loading,
 * the argument is ignored, and reading past the last byte throws.
 */
#include "core/base/SerializeByte.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"

#include <gtest/gtest.h>

namespace {
TEST(SerializeByte, BothDirections)
{
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    EXPECT_EQ(SerializeByte(ar, 0xA5), 0xA5);
    EXPECT_EQ(SerializeByte(ar, 0x00), 0x00);
    ar.Close();
  }
  ASSERT_EQ(file.GetLength(), 2u);
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  EXPECT_EQ(SerializeByte(ar, 0x11), 0xA5);
  EXPECT_EQ(SerializeByte(ar, 0x11), 0x00);
  EXPECT_THROW(SerializeByte(ar, 0x11), CArchiveException);
}
}  // namespace
