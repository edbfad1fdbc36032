/*
 * Feeds type library definitions written as text to the parser and checks what comes out. One
 * sample text, kLibrary, serves the first two tests: one looks at the parsed structures directly,
 * the other builds a CTypeLib from them and asks its ITypeInfo objects the questions a COM client
 * would. The last test parses small broken texts and expects an error that names the offending
 * line. The expected counts, indexes and flags are tied to the order of declarations in the
 * sample, so an edit there has to be carried into both tests.
 */
#include "com/objects/TypeLibrary.h"

#include "com/interfaces/GuidText.h"
#include "com/interfaces/HResult.h"
#include "com/interfaces/IDispatch.h"
#include "com/variants/Bstr.h"

#include <gtest/gtest.h>

namespace {

// The members mix what the tests need: a method with a result and one without, optional
// parameters, a writable and a readonly property, and a negative dispid. The raw string opens with
// a line break, so the text also begins with a blank line before its # comment.
const char* const kLibrary = R"(
# a comment
library Sample {11111111-2222-3333-4444-555555555555} 2.3 "Sample library"

dispinterface _DSample {11111111-2222-3333-4444-555555555556} "Sample interface"
  method 1 Add(long a, long b) long "Adds"
  method 2 Show(string text, optional VARIANT extra, optional short count)
  property 3 Count long "Count"
  property -501 BackColor color readonly
end

dispinterface _DSampleEvents {11111111-2222-3333-4444-555555555557}
  method 1 Changed(short how)
end

coclass Sample {11111111-2222-3333-4444-555555555558} "Sample class"
  interface _DSample default
  interface _DSampleEvents default source
end
)";

TEST(TypeLibraryTest, ReadsInterfacesMembersAndClasses)
{
  const TypeLibraryDefinition lib = ParseTypeLibrary(kLibrary);
  EXPECT_EQ(lib.name, "Sample");
  EXPECT_EQ(GuidToString(lib.libid), "{11111111-2222-3333-4444-555555555555}");
  EXPECT_EQ(lib.major, 2);
  EXPECT_EQ(lib.minor, 3);
  ASSERT_EQ(lib.interfaces.size(), 2u);
  const auto& members = lib.interfaces[0].members;
  // Two methods give 2 members, the writable Count gives 2 and the readonly BackColor gives 1, so
  // BackColor sits at index 4.
  ASSERT_EQ(members.size(), 5u);  // Count has a get and a put
  EXPECT_EQ(members[0].result, VT_I4);
  // Show declares no result type, which is reported as VT_EMPTY.
  EXPECT_EQ(members[1].result, VT_EMPTY);
  ASSERT_EQ(members[1].params.size(), 3u);
  EXPECT_TRUE(members[1].params[2].optional);
  EXPECT_EQ(members[2].kind, INVOKE_PROPERTYGET);
  EXPECT_EQ(members[3].kind, INVOKE_PROPERTYPUT);
  EXPECT_EQ(members[4].dispid, -501);
  EXPECT_EQ(members[4].result, VT_UI4);
  ASSERT_EQ(lib.coclasses.size(), 1u);
  EXPECT_EQ(lib.coclasses[0].interfaces[1].flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
}

TEST(TypeLibraryTest, TypeInfoAnswersNamesDocumentationAndClassInterfaces)
{
  const CTypeLib lib(ParseTypeLibrary(kLibrary));
  ITypeInfo* info = lib.TypeInfoOfName("_DSample");
  ASSERT_NE(info, nullptr);

  // The spellings differ in case from the definition because lookup must ignore case. They are
  // mutable strings since LPOLESTR points to non-const characters.
  std::u16string add = u"aDD", extra = u"EXTRA", text = u"text", nope = u"Nope";
  LPOLESTR names[] = {add.data()};
  DISPID ids[3] = {};
  EXPECT_EQ(info->GetIDsOfNames(names, 1, ids), S_OK);
  EXPECT_EQ(ids[0], 1);
  std::u16string show = u"show";
  // The first name picks the member and the rest name its parameters, in whatever order the caller
  // likes. The ids returned for parameters are zero-based positions in the declaration: extra is 1
  // and text is 0.
  LPOLESTR withParams[] = {show.data(), extra.data(), text.data()};
  EXPECT_EQ(info->GetIDsOfNames(withParams, 3, ids), S_OK);
  EXPECT_EQ(ids[0], 2);
  EXPECT_EQ(ids[1], 1);
  EXPECT_EQ(ids[2], 0);
  LPOLESTR unknown[] = {nope.data()};
  EXPECT_EQ(info->GetIDsOfNames(unknown, 1, ids), DISP_E_UNKNOWNNAME);
  // The failed lookup must also overwrite the 2 left in ids[0] by the call before.
  EXPECT_EQ(ids[0], DISPID_UNKNOWN);

  BSTR name = nullptr, doc = nullptr;
  // Documentation is looked up by dispid, so 1 means Add here, while GetFuncDesc below takes a
  // zero-based index and 1 means Show. The caller owns the returned strings and frees them.
  EXPECT_EQ(info->GetDocumentation(1, &name, &doc, nullptr, nullptr), S_OK);
  EXPECT_EQ(Utf8FromBstr(name), "Add");
  EXPECT_EQ(Utf8FromBstr(doc), "Adds");
  SysFreeString(name);
  SysFreeString(doc);
  EXPECT_EQ(info->GetDocumentation(99, &name, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);

  const FUNCDESC* desc = nullptr;
  ASSERT_EQ(info->GetFuncDesc(1, &desc), S_OK);
  EXPECT_EQ(desc->cParams, 3);
  // Of text, extra and count, the last two are optional.
  EXPECT_EQ(desc->cParamsOpt, 2);
  EXPECT_EQ(desc->paramTypes[2], VT_I2);
  EXPECT_EQ(desc->paramFlags[1], PARAMFLAG_FOPT);

  ITypeInfo* coclass = lib.TypeInfoOfName("Sample");
  ASSERT_NE(coclass, nullptr);
  const TYPEATTR* attr = nullptr;
  ASSERT_EQ(coclass->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->typekind, TKIND_COCLASS);
  EXPECT_EQ(attr->cImplTypes, 2);
  INT flags = 0;
  ASSERT_EQ(coclass->GetImplTypeFlags(1, &flags), S_OK);
  EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
  ITypeInfo* events = nullptr;
  ASSERT_EQ(coclass->GetRefTypeInfoOfImplType(1, &events), S_OK);
  EXPECT_EQ(events, lib.TypeInfoOfName("_DSampleEvents"));
  // GetRefTypeInfoOfImplType hands out a reference that the caller must release, even though the
  // pointer equals the one the library returns by name. The pointers from TypeInfoOfName are used
  // without a release.
  events->Release();
  // The class lists two interfaces, at indexes 0 and 1, so 2 is the first index past the end.
  EXPECT_EQ(coclass->GetRefTypeInfoOfImplType(2, &events), TYPE_E_ELEMENTNOTFOUND);
}

TEST(TypeLibraryTest, MalformedDefinitionsNameTheLine)
{
  const std::string head = "library L {11111111-2222-3333-4444-555555555555} 1.0\n";
  const std::string iface = "dispinterface I {11111111-2222-3333-4444-555555555556}\n";
  struct Case {
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"dispinterface I {11111111-2222-3333-4444-555555555556}\nend\n", 1},
      {"library L {1111-2222} 1.0\n", 1},
      {"library L {11111111-2222-3333-4444-555555555555} one\n", 1},
      {head + iface + "  method 1 A() long\n  method 1 B() long\nend\n", 4},
      {head + iface + "  method 1 A() long\n  property 2 a long\nend\n", 4},
      {head + iface + "  method 1 A(widget w)\nend\n", 3},
      {head + iface + "  method 1 A(optional long a, long b)\nend\n", 3},
      {head + iface + "  method x A()\nend\n", 3},
      {head + iface + "  method 1 A(long a\nend\n", 3},
      {head + iface + "  method 1 A() long \"help\" extra\nend\n", 3},
      {head + iface + "  method 1 A() \"open\nend\n", 3},
      {head + iface + "  method 1 A()\n", 3},
      {head + iface + "end\n" + iface + "end\n", 4},
      {head + "coclass C {11111111-2222-3333-4444-555555555557}\n  interface Missing default\nend\n", 3},
      {head + iface + "end\ncoclass C {11111111-2222-3333-4444-555555555557}\n  interface I sideways\nend\n", 5},
      {head + "typedef X\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseTypeLibrary(c.text);
      // Reached only when the parser did not throw. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const TypeLibraryError& e) {
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line) + ":"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
