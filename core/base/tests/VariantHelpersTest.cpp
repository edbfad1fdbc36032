/*
 * Checks the conversions between variants, in-memory files and strings. File bytes travel into a
 * byte array variant and back, directly and through a by-reference variant, and strings are read
 * from the same kinds of nesting. The failure cases pin what each call leaves in its output
 * argument.
 */
#include "core/base/VariantHelpers.h"

#include "afx/CSharedFile.h"
#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"
#include "com/variants/SafeArray.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace {

TEST(VariantHelpers, FilesRoundTripThroughByteArrays)
{
  for (std::size_t size : {1u, 3u, 10000u}) {
    std::string bytes(size, '\0');
    // The values wrap modulo 256 (0, 13, 26 and so on), so lost or shifted bytes show up in the
    // comparison.
    for (std::size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<char>(i * 13);
    CSharedFile source;
    source.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Starts with a number in it, so the type check proves that the old value was replaced.
    COleVariant variant(LONG{5});
    ASSERT_TRUE(FileToByteArrayVariant(source, variant)) << size;
    EXPECT_EQ(variant.vt, VT_ARRAY | VT_UI1);
    LONG lower = -1;
    ASSERT_EQ(SafeArrayGetLBound(variant.parray, 1, &lower), S_OK);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(SafeArrayGetDim(variant.parray), 1u);

    CSharedFile target;
    std::string error;
    ASSERT_TRUE(VariantToFile(variant, target, error));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.Data()), static_cast<std::size_t>(target.GetLength())),
              bytes);

    VARIANT byRef;
    VariantInit(&byRef);
    byRef.vt = VT_VARIANT | VT_BYREF;
    byRef.pvarVal = &variant;
    CSharedFile second;
    ASSERT_TRUE(VariantToFile(byRef, second, error));
    EXPECT_EQ(second.GetLength(), size);
  }
  // An empty file yields no array: the call returns false and still clears the old number to
  // VT_EMPTY.
  CSharedFile empty;
  COleVariant variant(LONG{5});
  EXPECT_FALSE(FileToByteArrayVariant(empty, variant));
  EXPECT_EQ(variant.vt, VT_EMPTY);
}

TEST(VariantHelpers, OtherTypesDoNotGoToFiles)
{
  FakeStringTable strings;
  strings.Set(6789, "Unsupported variant type %d");
  COleVariant number(LONG{42});
  CSharedFile target;
  std::string error;
  EXPECT_FALSE(VariantToFile(number, target, error));
  // The 3 is VT_I4, the type of a variant built from a LONG.
  EXPECT_EQ(error, "Unsupported variant type 3");
  EXPECT_EQ(target.GetLength(), 0u);
}

TEST(VariantHelpers, StringsFromVariants)
{
  COleVariant text("caf\xC3\xA9");
  std::string out = "old";
  ASSERT_TRUE(VariantToString(text, out));
  EXPECT_EQ(out, "caf\xC3\xA9");

  // The test owns this string and byRef only points at it, so it is freed once, after the last
  // read through byRef.
  BSTR raw = BstrFromUtf8("by reference");
  VARIANT byRef;
  VariantInit(&byRef);
  byRef.vt = VT_BSTR | VT_BYREF;
  byRef.pbstrVal = &raw;
  ASSERT_TRUE(VariantToString(byRef, out));
  EXPECT_EQ(out, "by reference");

  VARIANT outer;
  VariantInit(&outer);
  outer.vt = VT_VARIANT | VT_BYREF;
  outer.pvarVal = &text;
  ASSERT_TRUE(VariantToString(outer, out));
  EXPECT_EQ(out, "caf\xC3\xA9");
  SysFreeString(raw);

  COleVariant number(LONG{7});
  out = "kept";
  // A failed conversion must leave the caller's string as it was.
  EXPECT_FALSE(VariantToString(number, out));
  EXPECT_EQ(out, "kept");
  // A by-reference variant with a null target is refused, not followed.
  outer.pvarVal = nullptr;
  EXPECT_FALSE(VariantToString(outer, out));
}

}  // namespace
