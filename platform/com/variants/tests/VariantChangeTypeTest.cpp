/*
 * Checks how VariantChangeType and COleVariant::ChangeType convert values between variant types. A
 * table drives the bulk of the cases: a source is converted to a target type, the result code is
 * compared, and after a success SameValue compares the value. Small helpers build the variants
 * that need an explicit type or a counted string. Separate tests then cover negative zero, the
 * flag for boolean words, references, in-place conversion and arrays.
 */
#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"
#include "com/variants/SafeArray.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Allocates by count, so zeros inside the view are kept; a view is needed because a bare literal
// would end at its first zero. The returned variant holds the new string.
COleVariant Text(std::u16string_view text)
{
  COleVariant v;
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return v;
}

// One row of the conversion table. Rows that expect a failure give {} as the last field, which
// leaves an empty variant that is not looked at.
struct ConvertCase {
  const char* what;
  COleVariant source;
  VARTYPE target;
  HRESULT result;
  COleVariant expected;  // compared when the conversion succeeds
};

// Compares the types first and then just the union member that belongs to the type, since the
// other bytes may hold leftovers. Reals are compared with ==, under which -0.0 equals 0.0, so the
// sign of zero needs a test of its own.
bool SameValue(const VARIANT& a, const VARIANT& b)
{
  if (a.vt != b.vt)
    return false;
  switch (a.vt) {
  case VT_EMPTY:
    return true;
  case VT_BSTR:
    // Comparing by length and count tells apart strings that differ only after an embedded zero.
    return SysStringLen(a.bstrVal) == SysStringLen(b.bstrVal) &&
           std::u16string_view(a.bstrVal, SysStringLen(a.bstrVal)) ==
               std::u16string_view(b.bstrVal, SysStringLen(b.bstrVal));
  case VT_R4:
    return a.fltVal == b.fltVal;
  case VT_R8:
    return a.dblVal == b.dblVal;
  // Signed and unsigned values share the same 64 bits, so one member serves to compare both.
  case VT_I8:
  case VT_UI8:
    return a.llVal == b.llVal;
  case VT_UI1:
    return a.bVal == b.bVal;
  case VT_I2:
  case VT_BOOL:
    return a.iVal == b.iVal;
  // The table's successful VT_I4 and VT_UI4 conversions are compared here, again by their shared
  // bits.
  default:
    return a.lVal == b.lVal;
  }
}

COleVariant Byte(BYTE value)
{
  COleVariant v;
  v.vt = VT_UI1;
  v.bVal = value;
  return v;
}

// An unsigned value of type vt (VT_UI1, VT_UI4 or VT_UI8), the bits above the type's width zero.
COleVariant Unsigned(VARTYPE vt, std::uint64_t value)
{
  COleVariant v;
  v.ullVal = value;
  v.vt = vt;
  return v;
}

// Null is not the same as empty: the table expects empty to convert to 0 or "", and null to be
// refused with a type mismatch.
COleVariant Null()
{
  COleVariant v;
  v.vt = VT_NULL;
  return v;
}

// Text that is not a number gives DISP_E_TYPEMISMATCH, while a number that does not fit the target
// gives DISP_E_OVERFLOW: "12abc" is the first kind, "2147483648" to a long the second. A value too
// small for a double is no failure, so "1e-400" becomes 0.
TEST(VariantChangeTypeTest, FollowsTheAutomationRules)
{
  // Halves round to the even neighbour: 1.5 and 2.5 both become 2, 3.5 becomes 4 and -2.5 becomes
  // -2. The double 2147483647.5 would round to 2147483648, one past the largest long, and so
  // overflows. True is -1 and fills an unsigned target with set bits, giving 255 as a byte,
  // although the long -1 overflows there. The words for true and false are accepted in any case,
  // but only when the target is a boolean.
  const ConvertCase cases[] = {
      {"string to long", COleVariant("12"), VT_I4, S_OK, COleVariant(LONG{12})},
      {"string with blanks and sign", COleVariant(" -7 "), VT_I4, S_OK, COleVariant(LONG{-7})},
      {"string with a fraction rounds", COleVariant("2.5"), VT_I4, S_OK, COleVariant(LONG{2})},
      {"string that is no number", COleVariant("12abc"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"empty string is no number", COleVariant(""), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"\"inf\" is no number", COleVariant("inf"), VT_R8, DISP_E_TYPEMISMATCH, {}},
      {"\"-Infinity\" is no number", COleVariant("-Infinity"), VT_R8, DISP_E_TYPEMISMATCH, {}},
      {"\"nan\" is no number", COleVariant(" NaN"), VT_R4, DISP_E_TYPEMISMATCH, {}},
      {"\"infinity\" is no long", COleVariant("infinity"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"hexadecimal form is refused", COleVariant("&H1F"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"octal form is refused", COleVariant("&O17"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"leading point is a number", COleVariant("-.5"), VT_R8, S_OK, COleVariant(-0.5)},
      {"string beyond long", COleVariant("2147483648"), VT_I4, DISP_E_OVERFLOW, {}},
      {"huge exponent", COleVariant("1e400"), VT_R8, DISP_E_OVERFLOW, {}},
      {"tiny exponent", COleVariant("1e-400"), VT_R8, S_OK, COleVariant(0.0)},
      {"1.5 to long rounds up to even", COleVariant(1.5), VT_I4, S_OK, COleVariant(LONG{2})},
      {"2.5 to long rounds down to even", COleVariant(2.5), VT_I4, S_OK, COleVariant(LONG{2})},
      {"3.5 to long", COleVariant(3.5), VT_I4, S_OK, COleVariant(LONG{4})},
      {"-1.5 to long", COleVariant(-1.5), VT_I4, S_OK, COleVariant(LONG{-2})},
      {"-2.5 to long", COleVariant(-2.5), VT_I4, S_OK, COleVariant(LONG{-2})},
      {"2.4999 to long", COleVariant(2.4999), VT_I4, S_OK, COleVariant(LONG{2})},
      {"0.5 to short", COleVariant(0.5), VT_I2, S_OK, COleVariant(SHORT{0})},
      {"float 0.5 to byte", COleVariant(0.5f), VT_UI1, S_OK, Byte(0)},
      {"double beyond long", COleVariant(2147483647.5), VT_I4, DISP_E_OVERFLOW, {}},
      {"long to short overflow", COleVariant(LONG{40000}), VT_I2, DISP_E_OVERFLOW, {}},
      {"negative to byte", COleVariant(LONG{-1}), VT_UI1, DISP_E_OVERFLOW, {}},
      {"true to long is -1", COleVariant(true), VT_I4, S_OK, COleVariant(LONG{-1})},
      {"false to long is 0", COleVariant(false), VT_I4, S_OK, COleVariant(LONG{0})},
      {"true to double", COleVariant(true), VT_R8, S_OK, COleVariant(-1.0)},
      {"true to byte is all bits set", COleVariant(true), VT_UI1, S_OK, Byte(255)},
      {"true to unsigned long is all bits set", COleVariant(true), VT_UI4, S_OK, Unsigned(VT_UI4, 0xFFFFFFFF)},
      {"true to unsigned 64 bits is all bits set", COleVariant(true), VT_UI8, S_OK,
       Unsigned(VT_UI8, 0xFFFFFFFFFFFFFFFF)},
      {"false to unsigned long is 0", COleVariant(false), VT_UI4, S_OK, Unsigned(VT_UI4, 0)},
      {"long 5 to bool is true", COleVariant(LONG{5}), VT_BOOL, S_OK, COleVariant(true)},
      {"long 0 to bool is false", COleVariant(LONG{0}), VT_BOOL, S_OK, COleVariant(false)},
      {"0.25 to bool is true", COleVariant(0.25), VT_BOOL, S_OK, COleVariant(true)},
      {"\"True\" to bool", COleVariant("tRUE"), VT_BOOL, S_OK, COleVariant(true)},
      {"\"True\" is no long", COleVariant("True"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"\"0\" to bool", COleVariant("0"), VT_BOOL, S_OK, COleVariant(false)},
      {"bool to string", COleVariant(true), VT_BSTR, S_OK, COleVariant("-1")},
      {"long to string", COleVariant(LONG{-42}), VT_BSTR, S_OK, COleVariant("-42")},
      {"double to string", COleVariant(1.5), VT_BSTR, S_OK, COleVariant("1.5")},
      {"double to string, tenths", COleVariant(0.1), VT_BSTR, S_OK, COleVariant("0.1")},
      {"large double to string", COleVariant(1e20), VT_BSTR, S_OK, COleVariant("1E+20")},
      {"float to string", COleVariant(0.1f), VT_BSTR, S_OK, COleVariant("0.1")},
      {"empty to long", COleVariant(), VT_I4, S_OK, COleVariant(LONG{0})},
      {"empty to string", COleVariant(), VT_BSTR, S_OK, COleVariant("")},
      {"null to long", Null(), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"null to string", Null(), VT_BSTR, DISP_E_TYPEMISMATCH, {}},
      {"anything to empty", COleVariant("x"), VT_EMPTY, S_OK, COleVariant()},
      {"string with embedded zero stays whole", Text(std::u16string_view(u"a\0b", 3)), VT_BSTR, S_OK,
       Text(std::u16string_view(u"a\0b", 3))},
      {"string with embedded zero is no number",
       Text(std::u16string_view(u"1\0"
                                u"2",
                                3)),
       VT_I4,
       DISP_E_TYPEMISMATCH,
       {}},
      {"string to object", COleVariant("x"), VT_DISPATCH, DISP_E_TYPEMISMATCH, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    COleVariant result;
    // The flags are 0, which is why the table expects true to be written as "-1" and not as a
    // word.
    const HRESULT hr = VariantChangeType(&result, &c.source, 0, c.target);
    EXPECT_EQ(hr, c.result) << HResultText(hr);
    // Values are compared only if both codes are successes; a wrong code has already been reported
    // by the check above.
    if (SUCCEEDED(hr) && SUCCEEDED(c.result)) {
      EXPECT_TRUE(SameValue(result, c.expected)) << "type " << result.vt;
    }
    // The result started out empty, so finding it empty shows that the failed conversion stored
    // nothing.
    if (FAILED(hr)) {
      EXPECT_EQ(result.vt, VT_EMPTY);
    }
  }
}

TEST(VariantChangeTypeTest, NegativeZeroKeepsItsSignAsARealAndIsZeroAsAnInteger)
{
  for (const char* text : {"-0", "-0.0", " -0 "}) {
    SCOPED_TRACE(text);
    COleVariant real(text);
    ASSERT_EQ(real.ChangeType(VT_R8), S_OK);
    // A comparison with 0.0 would hold for either zero; only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(real.dblVal));
    // A second variant is made from the text because the first no longer holds a string after its
    // conversion in place.
    COleVariant whole(text);
    ASSERT_EQ(whole.ChangeType(VT_I4), S_OK);
    EXPECT_EQ(whole.lVal, 0);
  }
}

TEST(VariantChangeTypeTest, AlphaBoolWritesWords)
{
  COleVariant value(true);
  // Without this flag the same conversion gives "-1", as the table above expects.
  ASSERT_EQ(value.ChangeType(VT_BSTR, VARIANT_ALPHABOOL), S_OK);
  EXPECT_EQ(Utf8FromBstr(value.bstrVal), "True");
}

TEST(VariantChangeTypeTest, FollowsReferencesAndConvertsInPlace)
{
  LONG number = 7;
  // A plain VARIANT is enough here: it only points at the local number and owns nothing that would
  // need clearing.
  VARIANT ref;
  VariantInit(&ref);
  ref.vt = VT_I4 | VT_BYREF;
  ref.plVal = &number;
  COleVariant result;
  ASSERT_EQ(VariantChangeType(&result, &ref, 0, VT_BSTR), S_OK);
  EXPECT_EQ(Utf8FromBstr(result.bstrVal), "7");

  COleVariant inner("3.5");
  VARIANT refVariant;
  VariantInit(&refVariant);
  refVariant.vt = VT_VARIANT | VT_BYREF;
  refVariant.pvarVal = &inner;
  // Two steps are followed here, from the reference to the inner variant and from its string "3.5"
  // to a number, which rounds to the even 4. The target still holds the string "7" from above, so
  // this also covers replacing an old value.
  ASSERT_EQ(VariantChangeType(&result, &refVariant, 0, VT_I2), S_OK);
  EXPECT_EQ(result.iVal, 4);

  // In place: the string is freed and replaced by the number.
  COleVariant self("  99");
  // Leading blanks are skipped, so the text gives the byte 99.
  ASSERT_EQ(self.ChangeType(VT_UI1), S_OK);
  EXPECT_EQ(self.vt, VT_UI1);
  EXPECT_EQ(self.bVal, 99);

  // A failure leaves the target as it was.
  COleVariant kept(LONG{5});
  COleVariant bad("abc");
  // The target starts at 5 and not empty, so clearing it before the conversion is known to succeed
  // would show.
  EXPECT_EQ(VariantChangeType(&kept, &bad, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(kept.vt, VT_I4);
  EXPECT_EQ(kept.lVal, 5);
}

TEST(VariantChangeTypeTest, ArraysConvertOnlyToTheirOwnType)
{
  const BYTE bytes[] = {1, 2, 3};
  COleVariant array;
  array.vt = VT_ARRAY | VT_UI1;
  array.parray = SafeArrayFromBytes(bytes);
  COleVariant copy;
  // Asking for the type the array already has amounts to a copy: the pointers must differ while
  // the bytes agree.
  ASSERT_EQ(VariantChangeType(&copy, &array, 0, VT_ARRAY | VT_UI1), S_OK);
  EXPECT_NE(copy.parray, array.parray);
  EXPECT_EQ(BytesFromVariant(copy), std::vector<BYTE>({1, 2, 3}));
  EXPECT_EQ(VariantChangeType(&copy, &array, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&copy, &array, 0, VT_I4), DISP_E_TYPEMISMATCH);
}

}  // namespace
