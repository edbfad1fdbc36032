/*
 * Drives small automation objects through IDispatch and checks the values, HRESULTs, argument
 * positions and EXCEPINFO contents that come back. Most calls go through the Call helper, which
 * takes arguments in natural order and builds the reversed, and for puts named, form that Invoke
 * expects. Each sample class describes its members in a static dispatch map, and its methods are
 * simple enough that the expected result can be worked out by hand. Objects are made with new and
 * given up with Release, never deleted directly.
 */
#include "com/interfaces/HResult.h"
#include "com/objects/CDispatchObject.h"
#include "com/objects/DispatchException.h"
#include "com/variants/Bstr.h"
#include "com/variants/SafeArray.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A small automation class declared the way every control declares its members.
class CSample final : public CDispatchObject<CSample> {
public:
  static const DispatchMap& GetDispatchMap()
  {
    using D = Disp<CSample>;
    // Static because the map keeps only a span over the entries; a plain local array would be gone
    // after the first call.
    static const DispatchEntry entries[] = {
        D::Function<&CSample::Scale>("Scale", 1),     D::Property<&CSample::GetTitle, &CSample::SetTitle>("Title", 2),
        D::PropertyGet<&CSample::GetSize>("Size", 3), D::Variable<&CSample::m_flag, &CSample::OnFlagChanged>("Flag", 4),
        D::Function<&CSample::Join>("Join", 5),       D::Function<&CSample::Refuse>("Refuse", 6),
        D::Function<&CSample::Length>("Length", 7),   D::Function<&CSample::Crash>("Crash", 8),
    };
    // No type information is given, so names have to be resolved from the entries alone.
    static const DispatchMap map(entries, "Sample.Object");
    return map;
  }

  // The SHORT parameter is what makes 70000 overflow in the table below, while the text "3" still
  // converts.
  double Scale(SHORT factor, float amount) { return factor * static_cast<double>(amount); }
  std::string GetTitle() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  LONG GetSize() const { return 42; }
  // The trailing optional lowers the required count to one, so both one and two arguments pass the
  // count check.
  std::string Join(const std::string& a, std::optional<std::string> b) { return b ? a + "+" + *b : a; }
  void Refuse() { AfxThrowOleDispatchException(5673, "This operation is not supported when the editor is open", 77); }
  LONG Length(const std::vector<BYTE>& bytes) { return static_cast<LONG>(bytes.size()); }
  // Throws something other than a dispatch exception, to exercise the E_FAIL path.
  void Crash() { throw std::runtime_error("broken"); }
  // Runs after each successful put of Flag; the counter lets a test show that a refused put did
  // not get this far.
  void OnFlagChanged() { ++flagChanges; }

  bool m_flag = false;
  int flagChanges = 0;

private:
  std::string title_ = "untitled";
};

// Arguments as a caller passes them: the last first.
struct Call {
  std::vector<COleVariant> args;  // in natural order
  HRESULT Invoke(IDispatch& object, DISPID id, WORD flags, VARIANT* result, EXCEPINFO* info = nullptr,
                 UINT* argErr = nullptr)
  {
    // For {"a", "b"} this gives "b" at index 0 and "a" at index 1; the map reads position 0 from
    // index cArgs - 1. The array is indexed as plain VARIANTs, which works only while COleVariant
    // adds no data of its own.
    std::vector<COleVariant> reversed(args.rbegin(), args.rend());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // A put must carry its value as a named argument. The identifier is a local, which is enough
    // because the parameters are used only during the call.
    if (flags & DISPATCH_PROPERTYPUT) {
      params.rgdispidNamedArgs = &named;
      params.cNamedArgs = 1;
    }
    return object.Invoke(id, IUnknown::iid, 0, flags, &params, result, info, argErr);
  }
};

// The automation convention for an argument the caller skipped but still has to hold a place for.
COleVariant Missing()
{
  COleVariant v;
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

class DispatchMapTest : public ::testing::Test {
protected:
  // The fixture owns the initial reference, which TearDown gives back. Each test gets a new
  // fixture, so flagChanges starts at 0.
  CSample* sample = new CSample;
  void TearDown() override { sample->Release(); }
};

TEST_F(DispatchMapTest, ConvertsArgumentsAndResults)
{
  struct Case {
    const char* what;
    DISPID id;
    WORD flags;
    std::vector<COleVariant> args;
    HRESULT hr;
    const char* resultText;  // the result as text when the call succeeds
    UINT argErr;             // checked for type mismatches
  };
  // The argument index counts in the reversed array: with two arguments the first is 2 - 1 - 0 = 1
  // and the second 0, hence 1 for the overflowing factor and 0 for the bad amount. The
  // one-argument call of Scale fails on the count before any conversion, whereas a lone argument
  // marked missing passes the count for Join and fails in conversion.
  const Case cases[] = {
      {"numbers convert", 1, DISPATCH_METHOD, {COleVariant("3"), COleVariant(1.5)}, S_OK, "4.5", 0},
      {"short parameter overflows",
       1,
       DISPATCH_METHOD,
       {COleVariant(LONG{70000}), COleVariant(1.0)},
       DISP_E_OVERFLOW,
       nullptr,
       1},
      {"second argument is no number",
       1,
       DISPATCH_METHOD,
       {COleVariant(LONG{1}), COleVariant("x")},
       DISP_E_TYPEMISMATCH,
       nullptr,
       0},
      {"too few arguments", 1, DISPATCH_METHOD, {COleVariant(LONG{1})}, DISP_E_BADPARAMCOUNT, nullptr, 0},
      {"too many arguments",
       7,
       DISPATCH_METHOD,
       {COleVariant(LONG{1}), COleVariant(LONG{2})},
       DISP_E_BADPARAMCOUNT,
       nullptr,
       0},
      {"optional argument given", 5, DISPATCH_METHOD, {COleVariant("a"), COleVariant("b")}, S_OK, "a+b", 0},
      {"optional argument left out", 5, DISPATCH_METHOD, {COleVariant("a")}, S_OK, "a", 0},
      {"optional argument marked missing", 5, DISPATCH_METHOD, {COleVariant("a"), Missing()}, S_OK, "a", 0},
      {"required argument marked missing", 5, DISPATCH_METHOD, {Missing()}, DISP_E_PARAMNOTOPTIONAL, nullptr, 0},
      {"number where text is wanted", 5, DISPATCH_METHOD, {COleVariant(LONG{7})}, S_OK, "7", 0},
      {"property get by method call", 3, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, S_OK, "42", 0},
      {"unknown dispatch identifier", 99, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, nullptr, 0},
      {"put on a method", 1, DISPATCH_PROPERTYPUT, {COleVariant(LONG{1})}, DISP_E_MEMBERNOTFOUND, nullptr, 0},
      {"text where bytes are wanted", 7, DISPATCH_METHOD, {COleVariant("abc")}, DISP_E_TYPEMISMATCH, nullptr, 0},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    COleVariant result;
    // No valid index, so a position that was never written shows up in the comparison.
    UINT argErr = 1234;
    Call call{c.args};
    const HRESULT hr = call.Invoke(*sample, c.id, c.flags, &result, nullptr, &argErr);
    EXPECT_EQ(hr, c.hr) << HResultText(hr);
    if (SUCCEEDED(hr) && c.resultText) {
      // Brings double, LONG and text results to one form, so that a single expected column serves
      // them all.
      ASSERT_EQ(result.ChangeType(VT_BSTR), S_OK);
      EXPECT_EQ(Utf8FromBstr(result.bstrVal), c.resultText);
    }
    if (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_OVERFLOW) {
      EXPECT_EQ(argErr, c.argErr);
    }
    if (FAILED(hr)) {
      // A result is stored only after the member has returned, so a failure must leave the variant
      // as it was.
      EXPECT_EQ(result.vt, VT_EMPTY);
    }
  }
}

TEST_F(DispatchMapTest, PropertiesGetAndSet)
{
  COleVariant result;
  ASSERT_EQ(Call{{COleVariant("Scene")}}.Invoke(*sample, 2, DISPATCH_PROPERTYPUT, nullptr), S_OK);
  ASSERT_EQ(Call{}.Invoke(*sample, 2, DISPATCH_PROPERTYGET, &result), S_OK);
  EXPECT_EQ(Utf8FromBstr(result.bstrVal), "Scene");

  // The LONG is converted to the type of the member variable; the get further down then answers
  // VT_BOOL, not the type that was put.
  ASSERT_EQ(Call{{COleVariant(LONG{1})}}.Invoke(*sample, 4, DISPATCH_PROPERTYPUT, nullptr), S_OK);
  EXPECT_TRUE(sample->m_flag);
  EXPECT_EQ(sample->flagChanges, 1);
  result.Clear();  // Invoke writes its result over what the variant holds
  ASSERT_EQ(Call{}.Invoke(*sample, 4, DISPATCH_PROPERTYGET, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);
  EXPECT_EQ(Call{{COleVariant("maybe")}}.Invoke(*sample, 4, DISPATCH_PROPERTYPUT, nullptr), DISP_E_TYPEMISMATCH);
  // The conversion fails before the member is assigned, so the notification is not called and the
  // count stays at 1.
  EXPECT_EQ(sample->flagChanges, 1);

  // A read-only property refuses a set with the set-not-supported dispatch exception.
  EXCEPINFO info;
  // Size is marked as a property but has no put function. A method, which also has none, answers
  // DISP_E_MEMBERNOTFOUND instead.
  EXPECT_EQ(Call{{COleVariant(LONG{1})}}.Invoke(*sample, 3, DISPATCH_PROPERTYPUT, nullptr, &info), DISP_E_EXCEPTION);
  EXPECT_EQ(info.scode, CTL_E_SETNOTSUPPORTED);
  // The strings in the structure belong to the caller and have to be freed.
  ClearExcepInfo(info);

  // A put must name its value DISPID_PROPERTYPUT.
  COleVariant value("x");
  // Built by hand because the Call helper names the value of every put.
  DISPPARAMS unnamed{&value, nullptr, 1, 0};
  EXPECT_EQ(sample->Invoke(2, IUnknown::iid, 0, DISPATCH_PROPERTYPUT, &unnamed, nullptr, nullptr, nullptr),
            DISP_E_PARAMNOTFOUND);
}

TEST_F(DispatchMapTest, ExceptionsBecomeExcepInfo)
{
  EXCEPINFO info;
  EXPECT_EQ(Call{}.Invoke(*sample, 6, DISPATCH_METHOD, nullptr, &info), DISP_E_EXCEPTION);
  // A dispatch exception fills wCode and leaves scode 0; for the other exception below it is the
  // reverse.
  EXPECT_EQ(info.wCode, 5673);
  EXPECT_EQ(info.scode, 0);
  EXPECT_EQ(Utf8FromBstr(info.bstrDescription), "This operation is not supported when the editor is open");
  // The source text is the one given to the map's constructor.
  EXPECT_EQ(Utf8FromBstr(info.bstrSource), "Sample.Object");
  EXPECT_EQ(info.dwHelpContext, 77u);
  ClearExcepInfo(info);

  EXPECT_EQ(Call{}.Invoke(*sample, 8, DISPATCH_METHOD, nullptr, &info), DISP_E_EXCEPTION);
  EXPECT_EQ(info.wCode, 0);
  EXPECT_EQ(info.scode, E_FAIL);
  EXPECT_EQ(Utf8FromBstr(info.bstrDescription), "broken");
  ClearExcepInfo(info);
  // Without an EXCEPINFO the caller still learns of the exception.
  EXPECT_EQ(Call{}.Invoke(*sample, 6, DISPATCH_METHOD, nullptr), DISP_E_EXCEPTION);
}

TEST_F(DispatchMapTest, NamesResolveWithoutTypeInformation)
{
  // The names are passed as pointers to non-const characters, so they need writable buffers rather
  // than literals.
  std::u16string title = u"TITLE", bogus = u"Bogus";
  LPOLESTR names[] = {title.data()};
  DISPID id = 0;
  EXPECT_EQ(sample->GetIDsOfNames(IUnknown::iid, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 2);
  names[0] = bogus.data();
  EXPECT_EQ(sample->GetIDsOfNames(IUnknown::iid, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  // A failed lookup overwrites the identifier, so the 2 from the call before must not survive.
  EXPECT_EQ(id, DISPID_UNKNOWN);
  // Starts at a nonzero value to prove that the 0 is really written.
  UINT count = 5;
  EXPECT_EQ(sample->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
}

TEST_F(DispatchMapTest, ByteArraysPassByValueAndByReference)
{
  const BYTE bytes[] = {1, 2, 3, 4};
  COleVariant array;
  array.vt = VT_ARRAY | VT_UI1;
  array.parray = SafeArrayFromBytes(bytes);
  COleVariant result;
  ASSERT_EQ(Call{{array}}.Invoke(*sample, 7, DISPATCH_METHOD, &result), S_OK);
  EXPECT_EQ(result.lVal, 4);
  VARIANT byRef;
  VariantInit(&byRef);
  byRef.vt = VT_VARIANT | VT_BYREF;
  // Only borrows the variant above, which must stay alive during the call; byRef itself owns
  // nothing and needs no clearing.
  byRef.pvarVal = &array;
  DISPPARAMS params{&byRef, nullptr, 1, 0};
  ASSERT_EQ(sample->Invoke(7, IUnknown::iid, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.lVal, 4);
}

// An object converts to a number or text through its default value (DISPID_VALUE).
class CValued final : public CDispatchObject<CValued> {
public:
  static const DispatchMap& GetDispatchMap()
  {
    // DISPID_VALUE is the identifier that variant conversion asks for when it needs a plain value
    // from an object.
    static const DispatchEntry entries[] = {Disp<CValued>::PropertyGet<&CValued::Value>("Value", DISPID_VALUE)};
    static const DispatchMap map(entries, "Valued");
    return map;
  }
  double Value() const { return 2.5; }
};

// A class whose members come from a base class, and which publishes members it does not implement yet.
class CSampleBase {
public:
  LONG Twice(LONG value) const { return 2 * value; }
  SHORT GetLevel() const { return m_level; }
  void SetLevel(SHORT level) { m_level = level; }

  SHORT m_level = 0;
};

// CSampleBase is the second base, so its part need not lie at the object's own address. The map
// casts to the derived class first and converts to the base from there; casting the raw pointer
// straight to the base could reach the wrong memory.
class CDerivedSample final : public CDispatchObject<CDerivedSample>, public CSampleBase {
public:
  static const DispatchMap& GetDispatchMap()
  {
    using D = Disp<CDerivedSample>;
    // The member pointers have the base class's type although the entries are built for the
    // derived class. "Fixed" is the read-only one: it gets no put function, whereas "Pending" gets
    // one that answers DISP_E_MEMBERNOTFOUND.
    static const DispatchEntry entries[] = {
        D::Function<&CSampleBase::Twice>("Twice", 1),
        D::Property<&CSampleBase::GetLevel, &CSampleBase::SetLevel>("Level", 2),
        D::UnavailableMethod("Later", 3),
        D::UnavailableProperty("Pending", 4),
        D::UnavailableProperty("Fixed", 5, true),
    };
    static const DispatchMap map(entries, "Sample.Derived");
    return map;
  }
};

TEST(DispatchMapMembersTest, BaseClassMembersAreCalledOnTheirBase)
{
  auto* sample = new CDerivedSample;
  COleVariant result;
  ASSERT_EQ(Call{{COleVariant(LONG{21})}}.Invoke(*sample, 1, DISPATCH_METHOD, &result), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 42);
  ASSERT_EQ(Call{{COleVariant(SHORT{7})}}.Invoke(*sample, 2, DISPATCH_PROPERTYPUT, nullptr), S_OK);
  // Read directly from the object, to show that the put reached the right base part.
  EXPECT_EQ(sample->m_level, 7);
  sample->Release();
}

TEST(DispatchMapMembersTest, UnavailableMembersResolveButAreNotFound)
{
  auto* sample = new CDerivedSample;
  // Lower case on purpose, as the lookup ignores case even for members that are unavailable.
  std::u16string name = u"pending";
  LPOLESTR names[] = {name.data()};
  DISPID dispid = 0;
  ASSERT_EQ(sample->GetIDsOfNames(IUnknown::iid, names, 1, 0, &dispid), S_OK);
  EXPECT_EQ(dispid, 4);
  COleVariant result;
  EXPECT_EQ(Call{}.Invoke(*sample, 3, DISPATCH_METHOD, &result), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call{}.Invoke(*sample, 4, DISPATCH_PROPERTYGET, &result), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call{{COleVariant(LONG{1})}}.Invoke(*sample, 4, DISPATCH_PROPERTYPUT, nullptr), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call{}.Invoke(*sample, 5, DISPATCH_PROPERTYGET, &result), DISP_E_MEMBERNOTFOUND);
  // A method is no property, and a read-only property refuses a set as it will when implemented.
  EXPECT_EQ(Call{{COleVariant(LONG{1})}}.Invoke(*sample, 3, DISPATCH_PROPERTYPUT, nullptr), DISP_E_MEMBERNOTFOUND);
  EXCEPINFO info;
  // With no put function on a property, the refusal comes as an exception, unlike the put on
  // "Pending" above.
  EXPECT_EQ(Call{{COleVariant(LONG{1})}}.Invoke(*sample, 5, DISPATCH_PROPERTYPUT, nullptr, &info), DISP_E_EXCEPTION);
  EXPECT_EQ(info.scode, CTL_E_SETNOTSUPPORTED);
  ClearExcepInfo(info);
  sample->Release();
}

TEST(DispatchValueTest, ObjectConvertsThroughItsDefaultValue)
{
  auto* object = new CValued;
  COleVariant holder(static_cast<IDispatch*>(object));
  object->Release();  // the variant holds the only reference now
  COleVariant number;
  ASSERT_EQ(VariantChangeType(&number, &holder, 0, VT_I4), S_OK);
  // 2.5 lies halfway and goes to the even neighbour 2; rounding halves up would give 3.
  EXPECT_EQ(number.lVal, 2);
  COleVariant text;
  ASSERT_EQ(VariantChangeType(&text, &holder, 0, VT_BSTR), S_OK);
  EXPECT_EQ(Utf8FromBstr(text.bstrVal), "2.5");
  // The flag forbids asking for the default value, and without it an object has no text form.
  EXPECT_EQ(VariantChangeType(&text, &holder, VARIANT_NOVALUEPROP, VT_BSTR), DISP_E_TYPEMISMATCH);
  COleVariant same;
  // A change between interface types takes the object itself and does not go through its default
  // value.
  ASSERT_EQ(VariantChangeType(&same, &holder, 0, VT_UNKNOWN), S_OK);
  EXPECT_EQ(same.vt, VT_UNKNOWN);
  COleVariant nothing(static_cast<IDispatch*>(nullptr));
  // A null object has no default value to ask for, so the conversion must report a mismatch
  // instead of calling through the pointer.
  EXPECT_EQ(VariantChangeType(&text, &nothing, 0, VT_I4), DISP_E_TYPEMISMATCH);
}

}  // namespace
