// Path-addressed reading and writing of JSON values.

#include "browser/geocoding/JsonPath.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Parse also returns true for broken text, so the check in here does not prove that the text was
// JSON. A mistyped literal shows up as a null document in the test that uses it.
rapidjson::Document Parsed(const char* text)
{
  rapidjson::Document document;
  EXPECT_TRUE(JsonPath::Parse(text, document));
  return document;
}

TEST(JsonPathFind, FollowsMembersAndStopsAtNonObjects)
{
  const rapidjson::Document document = Parsed(R"({"a":5,"o":{"":{"x":true}}})");
  const rapidjson::Value* a = JsonPath::Find(document, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetInt(), 5);
  // The part "a" leads to the number 5, which has no members to look in, so the rest of the path
  // gives null instead of tripping an assertion in the JSON library.
  EXPECT_EQ(JsonPath::Find(document, "a/b"), nullptr);
  EXPECT_EQ(JsonPath::Find(document, "A"), nullptr) << "names compare case-sensitively";
  // The empty path is the root itself. The comparison is by address, so Find hands out a pointer
  // into the document and not a copy.
  EXPECT_EQ(JsonPath::Find(document, ""), &document);
  // The path splits into "o", "" and "x", and the middle part picks the member whose name is
  // empty.
  const rapidjson::Value* x = JsonPath::Find(document, "o//x");
  ASSERT_NE(x, nullptr) << "an empty part names the empty member";
  EXPECT_TRUE(x->GetBool());
}

TEST(JsonPathParse, ATextThatIsNotJsonLeavesNull)
{
  // The document starts with a member so that the checks below can tell a cleared document from
  // one that kept its old content.
  rapidjson::Document document = Parsed(R"({"kept":1})");
  // The return value does not tell whether the text was JSON. A caller has to look at the
  // document, which is null after a failed parse.
  EXPECT_TRUE(JsonPath::Parse("{", document));
  EXPECT_TRUE(document.IsNull());
  EXPECT_EQ(JsonPath::Find(document, "kept"), nullptr);
  EXPECT_EQ(JsonPath::Find(document, "a"), nullptr);
  // Deep nesting is parsed without recursion.
  EXPECT_TRUE(JsonPath::Parse(std::string(100000, '[') + std::string(100000, ']'), document));
  EXPECT_TRUE(document.IsArray());
}

TEST(JsonPathForEach, CountsArraysAndRefusesTheRest)
{
  const rapidjson::Document document = Parsed(R"({"list":[10,20,30],"empty":[],"object":{}})");
  std::vector<std::pair<int, int>> seen;
  // GetInt requires an integer item, so this callback suits only lists of integers. The index
  // counts from 0.
  const auto record = [&seen](const rapidjson::Value& item, int index) { seen.emplace_back(item.GetInt(), index); };
  EXPECT_EQ(JsonPath::ForEach(document, "list", record), 3);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 0}, {20, 1}, {30, 2}}));
  seen.clear();
  // An empty array gives 0 and a value that is no array gives -1, so callers can tell the two
  // apart. ForEachItem takes the value itself, so the result of Find must not be null here.
  EXPECT_EQ(JsonPath::ForEachItem(*JsonPath::Find(document, "empty"), record), 0);
  EXPECT_EQ(JsonPath::ForEachItem(*JsonPath::Find(document, "object"), record), -1);
  EXPECT_EQ(JsonPath::ForEach(document, "missing", record), -1);
  // Neither the empty array nor the two refused values reached the callback.
  EXPECT_TRUE(seen.empty());
}

TEST(JsonPathGetters, FittingKindsGiveTheirValuesOthersTheDefaults)
{
  // The member "big" lies above 2147483647, the largest 32-bit signed integer, so GetInt has to
  // fall back to its default.
  const rapidjson::Document document =
      Parsed(R"({"b":true,"i":-7,"u":7,"d":2.5,"s":"text","o":{"n":1},"a":[1],"big":5000000000})");
  EXPECT_TRUE(JsonPath::GetBool(document, "b", false));
  EXPECT_TRUE(JsonPath::GetBool(document, "i", true));
  // An integer is accepted where a double is asked for, but not the other way round: 2.5 read
  // through GetInt below gives the default and is not cut to 2.
  EXPECT_EQ(JsonPath::GetDouble(document, "i", 0.0), -7.0);
  EXPECT_EQ(JsonPath::GetDouble(document, "d", 0.0), 2.5);
  EXPECT_EQ(JsonPath::GetDouble(document, "s", 9.0), 9.0);
  EXPECT_EQ(JsonPath::GetInt(document, "i", 0), -7);
  EXPECT_EQ(JsonPath::GetInt(document, "d", 42), 42) << "a double gives the default";
  EXPECT_EQ(JsonPath::GetInt(document, "big", 42), 42);
  EXPECT_EQ(JsonPath::GetUint(document, "u", 0), 7u);
  // A negative number is not wrapped into a large unsigned one; -7 gives the default 3.
  EXPECT_EQ(JsonPath::GetUint(document, "i", 3), 3u);
  EXPECT_EQ(JsonPath::GetString(document, "s", "none"), "text");
  EXPECT_EQ(JsonPath::GetString(document, "b", "none"), "none");
  EXPECT_EQ(JsonPath::GetStringLength(document, "s"), 4u);
  // A value that is no string has length 0, the same answer as an empty string.
  EXPECT_EQ(JsonPath::GetStringLength(document, "o"), 0u);

  const rapidjson::Value* found = nullptr;
  EXPECT_TRUE(JsonPath::GetObject(document, "o", found));
  // The pointer handed back is the value inside the document, so it is valid only as long as the
  // document keeps that value.
  EXPECT_EQ(found, JsonPath::Find(document, "o"));
  EXPECT_FALSE(JsonPath::GetObject(document, "a", found));
  EXPECT_TRUE(JsonPath::GetArray(document, "a", found));
  EXPECT_FALSE(JsonPath::GetArray(document, "o/n", found));
}

TEST(JsonPathTake, MovesTheValueOutAndLeavesNull)
{
  rapidjson::Document document = Parsed(R"({"o":{"n":[1,2]}})");
  rapidjson::Value taken;
  // Take gets no allocator, so the array's items stay in the document's memory and the document
  // has to outlive the taken value.
  EXPECT_TRUE(JsonPath::Take(document, "o/n", taken));
  EXPECT_EQ(JsonPath::ToText(taken), "[1,2]");
  // The member keeps its name and place and holds null afterwards; it is not removed from its
  // object.
  EXPECT_EQ(JsonPath::ToText(document), R"({"o":{"n":null}})");
  EXPECT_FALSE(JsonPath::Take(document, "o/missing", taken));
  // A failed Take leaves the target as it was, here with the array from the first call.
  EXPECT_EQ(JsonPath::ToText(taken), "[1,2]");
}

TEST(JsonPathSet, BuildsNestedObjectsAndRefusesAnEmptyPath)
{
  rapidjson::Document document(rapidjson::kObjectType);
  auto& allocator = document.GetAllocator();
  JsonPath::Set(document, "a/b/c", rapidjson::Value(1), allocator);
  // The second path finds the objects "a" and "b" made by the first call and adds "d" beside "c"
  // instead of replacing them.
  JsonPath::Set(document, "a/b/d", rapidjson::Value(2), allocator);
  // One trailing slash is dropped: "e/" sets the member "e" and makes no nested member with an
  // empty name.
  JsonPath::Set(document, "e/", rapidjson::Value(3), allocator);
  EXPECT_EQ(JsonPath::ToText(document), R"({"a":{"b":{"c":1,"d":2}},"e":3})");

  try {
    // Set must throw here. FAIL is reached only when it returns normally.
    JsonPath::Set(document, "", rapidjson::Value(4), allocator);
    FAIL() << "an empty path is refused";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "name cannot be empty in this context");
  }

  // A target that is no object becomes one, as does a non-object on the way.
  rapidjson::Document number;
  // The root goes from 5 to {"a":"x"} with the first SetText. The second needs an object at "a",
  // so the text "x" is lost and replaced by {"b":"y"}.
  number.SetInt(5);
  JsonPath::SetText(number, "a", "x", number.GetAllocator());
  JsonPath::SetText(number, "a/b", "y", number.GetAllocator());
  EXPECT_EQ(JsonPath::ToText(number), R"({"a":{"b":"y"}})");
}

TEST(JsonPathSetGeneric, ConvertsEveryKind)
{
  struct Case {
    const char* name;
    JsonPath::Generic value;
    const char* text;
  };
  // The integers are typed explicitly so that each picks its own alternative of the variant.
  // 4000000000 does not fit a signed 32-bit integer and would come out wrong if it were written as
  // one.
  const Case cases[] = {
      {"Empty", std::monostate(), R"({"v":null})"},
      {"Bool", true, R"({"v":true})"},
      {"Signed", std::int32_t(-3), R"({"v":-3})"},
      {"Unsigned", std::uint32_t(4000000000u), R"({"v":4000000000})"},
      {"Double", 0.5, R"({"v":0.5})"},
      {"Text", std::string("a\"b"), R"({"v":"a\"b"})"},
  };
  for (const Case& c : cases) {
    rapidjson::Document document;
    JsonPath::SetGeneric(document, "v", c.value, document.GetAllocator());
    EXPECT_EQ(JsonPath::ToText(document), c.text) << c.name;
  }
}

TEST(JsonPathWriting, ArraysPropertiesAndMissingMembers)
{
  rapidjson::Document document(rapidjson::kObjectType);
  auto& allocator = document.GetAllocator();
  JsonPath::SetArray(document, "list", {1, std::string("two"), std::monostate()}, allocator);
  // Each inner list makes one object of the array. The names are paths here too, so "b/c" becomes
  // an object "b" with a member "c".
  JsonPath::SetObjectArray(document, "rows", {{{"a", 1}}, {{"b/c", false}}}, allocator);
  JsonPath::SetProperties(document, "props", {{"x", 1.5}, {"y/z", std::string("t")}}, allocator);
  // Unlike in Set, an empty path is allowed here and means the root. "props/w" joins the object
  // that exists already, so "w" follows "y" while "top" goes to the end.
  JsonPath::SetProperties(document, "", {{"top", true}, {"props/w", 2}}, allocator);
  EXPECT_EQ(JsonPath::ToText(document), R"({"list":[1,"two",null],"rows":[{"a":1},{"b":{"c":false}}],)"
                                        R"("props":{"x":1.5,"y":{"z":"t"},"w":2},"top":true})");

  rapidjson::Document defaults = Parsed(R"({"a":1,"b/c":2})");
  // A name is first compared whole with the existing members: "b/c" is present literally, so no
  // nested "b" is made. "e/f" is absent and is then added as a path, giving "f" inside "e".
  JsonPath::AddMissing(defaults, {{"a", 10}, {"b/c", 20}, {"d", 30}, {"e/f", 40}}, defaults.GetAllocator());
  EXPECT_EQ(JsonPath::ToText(defaults), R"({"a":1,"b/c":2,"d":30,"e":{"f":40}})");

  EXPECT_EQ(JsonPath::PropertiesToText({{"k", std::string("v")}, {"n/m", 1}}), R"({"k":"v","n":{"m":1}})");
  EXPECT_EQ(JsonPath::PropertiesToText({}), "{}");
}

TEST(JsonPathMembers, FittingKindsOnlyAndDoublesCut)
{
  const rapidjson::Document document = Parsed(R"({"b":false,"i":12,"d":-2.75,"s":"t","huge":1e300})");
  EXPECT_FALSE(JsonPath::MemberBool(document, "b", true));
  EXPECT_TRUE(JsonPath::MemberBool(document, "i", true));
  EXPECT_EQ(JsonPath::MemberDouble(document, "i", 0.0), 12.0);
  EXPECT_EQ(JsonPath::MemberDouble(document, "s", 1.0), 1.0);
  // The fraction is cut towards zero, so -2.75 gives -2 and not -3. GetInt differs: it gives the
  // default for a double.
  EXPECT_EQ(JsonPath::MemberInt64(document, "d", 0), -2);
  // 1e300 is far beyond the 64-bit range of about 9.2e18, where a plain cast would be undefined,
  // so the default is returned.
  EXPECT_EQ(JsonPath::MemberInt64(document, "huge", 7), 7) << "no integer holds it";
  EXPECT_EQ(JsonPath::MemberString(document, "s", "x"), "t");
  EXPECT_EQ(JsonPath::MemberString(document, "missing", "x"), "x");
  const rapidjson::Document array = Parsed("[1]");
  // An array has no members, and a name made of digits is not taken as an index.
  EXPECT_EQ(JsonPath::MemberInt64(array, "0", 5), 5);
  // The result is JSON text, so a string keeps its quotes.
  EXPECT_EQ(JsonPath::SpiritToText(*JsonPath::Find(document, "s")), R"("t")");
}

}  // namespace
