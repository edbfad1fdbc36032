/*
 * Exercises the SAFEARRAY functions: bounds, element access, locking, copying and the refusal of
 * shapes that cannot be held. Arrays come from SafeArrayCreate or SafeArrayCreateVector, are
 * filled by index or through the locked data pointer, and are destroyed by the test unless a
 * COleVariant receives them.
 */
#include "com/variants/SafeArray.h"

#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeArrayTest, ByteVectorBounds)
{
  struct Case {
    LONG lower;
    ULONG count;
    LONG upper;
  };
  // The upper bound is lower + count - 1: {-3, 2} ends at -2, and the empty vector {0, 0} ends at
  // -1, one below its lower bound.
  const Case cases[] = {{0, 5, 4}, {1, 5, 5}, {-3, 2, -2}, {0, 0, -1}, {7, 1, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lower);
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, c.lower, c.count);
    ASSERT_NE(array, nullptr);
    LONG lower = 0, upper = 0;
    EXPECT_EQ(SafeArrayGetDim(array), 1u);
    EXPECT_EQ(SafeArrayGetElemsize(array), 1u);
    EXPECT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
    EXPECT_EQ(lower, c.lower);
    EXPECT_EQ(upper, c.upper);
    // Dimensions are numbered from 1, so both 2 and 0 are out of range for a vector.
    EXPECT_EQ(SafeArrayGetLBound(array, 2, &lower), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetUBound(array, 0, &upper), DISP_E_BADINDEX);
    // Elements exist from the lower to the upper bound and nowhere else.
    BYTE value = 0x5A;
    // For the empty vector these are -1 and 0, so even its lower bound is refused as an index.
    const LONG below = c.lower - 1, past = c.upper + 1;
    EXPECT_EQ(SafeArrayPutElement(array, &below, &value), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayPutElement(array, &past, &value), DISP_E_BADINDEX);
    if (c.count > 0) {
      EXPECT_EQ(SafeArrayPutElement(array, &c.upper, &value), S_OK);
      BYTE read = 0;
      EXPECT_EQ(SafeArrayGetElement(array, &c.upper, &read), S_OK);
      EXPECT_EQ(read, 0x5A);
    }
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
  }
}

TEST(SafeArrayTest, LockedArrayIsNotDestroyed)
{
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, 3);
  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
  static_cast<BYTE*>(data)[2] = 9;
  // The lock taken by SafeArrayAccessData makes this fail and leaves the array usable. The first
  // unaccess releases that lock; the second has none to release.
  EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(array), E_UNEXPECTED);
  COleVariant holder;
  holder.vt = VT_ARRAY | VT_UI1;
  holder.parray = array;
  // Only element 2 was written, so the two zeros also show that a new vector starts out cleared.
  EXPECT_EQ(BytesFromVariant(holder), std::vector<BYTE>({0, 0, 9}));
}

TEST(SafeArrayTest, VariantArrayOwnsAndCopiesItsElements)
{
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 1, 2);
  COleVariant text("element");
  COleVariant number(LONG{3});
  const LONG first = 1, second = 2;
  ASSERT_EQ(SafeArrayPutElement(array, &first, &text), S_OK);
  ASSERT_EQ(SafeArrayPutElement(array, &second, &number), S_OK);
  // Changing the source after the put shows that the element is a copy with its own string.
  text = COleVariant("changed afterwards");

  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(array, &copy), S_OK);
  // The original is destroyed before the copy is read, so a string shared between them would show
  // up here.
  ASSERT_EQ(SafeArrayDestroy(array), S_OK);
  COleVariant read;
  ASSERT_EQ(SafeArrayGetElement(copy, &first, &read), S_OK);
  EXPECT_EQ(read.vt, VT_BSTR);
  EXPECT_EQ(Utf8FromBstr(read.bstrVal), "element");
  VARTYPE vt = 0;
  EXPECT_EQ(SafeArrayGetVartype(copy, &vt), S_OK);
  EXPECT_EQ(vt, VT_VARIANT);
  EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
}

TEST(SafeArrayTest, TwoDimensionsIndexFirstDimensionFastest)
{
  // Bounds are {count, lower bound}: the first index runs from 0 to 1, the second from 1 to 3.
  const SAFEARRAYBOUND bounds[] = {{2, 0}, {3, 1}};
  SAFEARRAY* array = SafeArrayCreate(VT_I4, 2, bounds);
  ASSERT_NE(array, nullptr);
  const LONG at[] = {1, 2};
  const LONG value = 77;
  ASSERT_EQ(SafeArrayPutElement(array, at, &value), S_OK);
  // Index {1, 2} lies at offset 1 + (2 - 1) * 2 = 3, the 2 being the length of the first
  // dimension.
  EXPECT_EQ(static_cast<LONG*>(array->pvData)[1 + 1 * 2], 77);
  const LONG outside[] = {2, 1};
  EXPECT_EQ(SafeArrayPutElement(array, outside, &value), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
}

TEST(SafeArrayTest, RefusesWhatItCannotHold)
{
  // The two counts multiply to 2^32 elements, a product that would wrap to 0 in 32 bits and pass
  // for an empty array.
  const SAFEARRAYBOUND huge[] = {{0x10000, 0}, {0x10000, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_R8, 2, huge), nullptr);
  EXPECT_EQ(SafeArrayCreateVector(VT_NULL, 0, 1), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_UI1, 0, huge), nullptr);
  COleVariant text("not an array");
  EXPECT_FALSE(BytesFromVariant(text).has_value());
}

}  // namespace
