/*
 * Pins the bytes of a shape's archive record and the result of loading records of schemas 0 to 6.
 * Storing tests compare the whole byte sequence, while loading tests feed hand-built records and
 * check the identifier, flags, properties and style. Both go through the same two-way Serialize,
 * wrapped by Stored and Loaded. Numbers of several bytes are written low byte first.
 */
#include "afx/tests/ArchiveTestSupport.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksAnnot.h"
#include "shapes/tests/ChainNames.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {
namespace SF = ShapeFlag;
using ShapeNames = std::vector<std::string>;

// The empty style head: schema 2, profile 0, base part (schema 2, both bytes, empty name), null tag.
const Bytes kEmptyStyle = {0x02, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
const Bytes kId7 = {0x07, 0x00, 0x00, 0x00};

// Takes a non-const shape because Serialize serves loading as well as storing.
Bytes Stored(kShape& shape)
{
  return Store([&](CArchive& ar) { shape.Serialize(ar); });
}

// Exceptions pass through to the caller, which the tests of damaged records rely on.
void Loaded(kShape& shape, const Bytes& bytes)
{
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { shape.Serialize(ar); }), 0u);
}

// A style head holding only an annotation with the text, as stored.
Bytes StyleWithAnnotation(const std::string& text)
{
  // Built by the real style classes rather than written out as bytes, so these records follow the
  // style's own format.
  kStyle style;
  auto annotation = std::make_unique<ksAnnot>();
  annotation->SetText(text);
  style.InsertNext(std::move(annotation));
  return Store([&](CArchive& ar) { style.Serialize(ar); });
}

// The smallest record: schema byte 5, the identifier, a zero byte for no flags, a 16-bit property
// count of 0 and the style.
TEST(kShapeArchive, ObjectWithoutFlagsOrProperties)
{
  kShape shape;
  shape.SetId(7);
  EXPECT_EQ(Stored(shape), Concat({{0x05}, kId7, {0x00}, {0x00, 0x00}, kEmptyStyle}));
}

// The byte 1 announces four flag bytes; 00 40 00 00 is 0x4000, the position lock.
TEST(kShapeArchive, FlagsFollowTheHasFlagsByte)
{
  kShape shape;
  shape.SetId(7);
  shape.SetFlag(1, SF::kPositionLocked, true);
  EXPECT_EQ(Stored(shape), Concat({{0x05}, kId7, {0x01, 0x00, 0x40, 0x00, 0x00}, {0x00, 0x00}, kEmptyStyle}));
}

// Set as 17 and then 10, stored as 10 and then 17. After the count of 2, each property is a 16-bit
// number, a length byte and the text.
TEST(kShapeArchive, PropertiesGoInAscendingNumberOrder)
{
  kShape shape;
  shape.SetProperty(17, "b");
  shape.SetProperty(10, "a");
  EXPECT_EQ(Stored(shape), Concat({{0x05, 0x00, 0x00, 0x00, 0x00, 0x00},
                                   {0x02, 0x00},
                                   {0x0A, 0x00, 0x01, 'a'},
                                   {0x11, 0x00, 0x01, 'b'},
                                   kEmptyStyle}));
}

// The shape starts with a flag and a property that the record lacks, so anything left over from
// before the load would show.
TEST(kShapeArchive, LoadingClearsFlagsAndPropertiesFirst)
{
  kShape shape;
  shape.SetFlag(1, SF::kSizeLocked, true);
  shape.SetProperty(17, "old");
  Loaded(shape, Concat({{0x05}, kId7, {0x00}, {0x00, 0x00}, kEmptyStyle}));
  EXPECT_EQ(shape.Qry_Id(), 7u);
  EXPECT_EQ(shape.Qry_Flags(), 0u) << "no flags stored, none kept; schema 5 runs no post-load step";
  EXPECT_TRUE(shape.Qry_Properties().empty());
}

TEST(kShapeArchive, PropertiesAreReadInAnyOrder)
{
  kShape shape;
  Loaded(shape,
         Concat({{0x05}, kId7, {0x00}, {0x02, 0x00}, {0x11, 0x00, 0x01, 'b'}, {0x0A, 0x00, 0x01, 'a'}, kEmptyStyle}));
  EXPECT_EQ(shape.Qry_Properties(), (kShape::PropertyMap{{10, "a"}, {17, "b"}}));
}

// Loads into a fresh shape, so equal values can only have come through the bytes. The edit state
// and the script handler are set to show that they are left behind.
TEST(kShapeArchive, RoundTripKeepsEverythingStored)
{
  kShape shape;
  shape.SetId(0x01020304);
  shape.SetFlag(1, SF::kHasFront | SF::kRotationLocked, true);
  shape.SetProperty(60, "{guid}");
  shape.SetProperty(510, "label");
  shape.Qry_Style().SetProfile(12);
  shape.Qry_ScriptHandlers()[5] = "OnClick";
  shape.SetEditState(0x400);
  kShape loaded;
  Loaded(loaded, Stored(shape));
  EXPECT_EQ(loaded.Qry_EditState(), 0u) << "the edit state is never stored";
  EXPECT_EQ(loaded.Qry_Id(), shape.Qry_Id());
  EXPECT_EQ(loaded.Qry_Flags(), shape.Qry_Flags());
  EXPECT_EQ(loaded.Qry_Properties(), shape.Qry_Properties());
  EXPECT_EQ(loaded.Qry_Style().Qry_RawProfile(), 12);
  EXPECT_TRUE(loaded.Qry_ScriptHandlers().empty()) << "script handlers are never stored";
}

// Everything a record holds after its schema byte, by schema.
struct SchemaCase {
  const char* name;
  Bytes record;
  DWORD flags;  // after the post-load steps
  kShape::PropertyMap properties;
};

// Flag bytes 00 40 80 00 give 0x804000, followed by one property, number 10 with the text "x".
const Bytes kFullBody =
    Concat({kId7, {0x01, 0x00, 0x40, 0x80, 0x00}, {0x01, 0x00, 0x0A, 0x00, 0x01, 'x'}, kEmptyStyle});

TEST(kShapeArchive, LoadingBySchema)
{
  // The expected flags build on the stored 0x804000. Schema 4 adds the resize handles, 0x80000,
  // giving 0x884000; schema 3 adds 0x2000 as well, giving 0x886000. Schemas 0 to 2 hold no flags,
  // so 0x80000 stands alone.
  const SchemaCase cases[] = {
      {"schema 6 reads like 5", Concat({{0x06}, kFullBody}), 0x804000, {{10, "x"}}},
      {"schema 5 sets no resize handles", Concat({{0x05}, kFullBody}), 0x804000, {{10, "x"}}},
      {"schema 4 adds resize handles", Concat({{0x04}, kFullBody}), 0x884000, {{10, "x"}}},
      {"schema 3 hidden in the editor hides in print", Concat({{0x03}, kFullBody}), 0x886000, {{10, "x"}}},
      {"schema 1 skips a 32-bit value", Concat({{0x01}, kId7, {0xAA, 0xBB, 0xCC, 0xDD}, kEmptyStyle}), 0x80000, {}},
      {"schema 2 holds identifier and style", Concat({{0x02}, kId7, kEmptyStyle}), 0x80000, {}},
      {"schema 0 holds identifier and style", Concat({{0x00}, kId7, kEmptyStyle}), 0x80000, {}},
  };
  for (const SchemaCase& c : cases) {
    kShape shape;
    // Set for every schema, including those that store neither flags nor properties, to show that
    // loading clears them there too.
    shape.SetProperty(17, "before");
    shape.SetFlag(1, SF::kSizeLocked, true);
    Loaded(shape, c.record);
    EXPECT_EQ(shape.Qry_Id(), 7u) << c.name;
    EXPECT_EQ(shape.Qry_Flags(), c.flags) << c.name;
    EXPECT_EQ(shape.Qry_Properties(), c.properties) << c.name;
  }
}

// The stored style is empty, so the follow-fill bit can only be derived from flag value 1 after
// loading.
TEST(kShapeArchive, InheritPfcMakesTheFillFollowTheSource)
{
  kShape shape;
  Loaded(shape, Concat({{0x05}, kId7, {0x01, 0x01, 0x00, 0x00, 0x00}, {0x00, 0x00}, kEmptyStyle}));
  EXPECT_TRUE(shape.Qry_Style().Qry_FlagBits(kStyle::kFlagFollowFill));
}

struct AnnotationCase {
  const char* name;
  std::string annotation;
  DWORD flags;  // set 1 after loading, without the resize-handle bit every schema 2 record gets
  kShape::PropertyMap properties;
};

// Schema 2 records kept flags and properties as key=value text in an annotation. Loading turns
// known keys into flags or properties and removes the annotation.
TEST(kShapeArchive, LegacyAnnotationConversion)
{
  // Pieces end at a semicolon or a line break. " symboltext = a b \r\nName=n" gives two: the first
  // key is trimmed and matched without regard to case, setting property 10 to "a b" with its inner
  // blank kept; the second sets property 17 to "n".
  const AnnotationCase cases[] = {
      {"flag keywords", "Rotate=false;Paint=top", SF::kTextNoRotate | SF::kArticPaintTop, {}},
      {"a value other than the row's sets nothing", "Rotate=true", 0, {}},
      {"keywords and values ignore case", "rotate=FALSE", SF::kTextNoRotate, {}},
      {"a property by name", "SymbolText=abc", 0, {{10, "abc"}}},
      {"names ignore case, blanks trimmed", " symboltext = a b \r\nName=n", 0, {{10, "a b"}, {17, "n"}}},
      {"an unknown key is ignored", "NoSuchKey=1", 0, {}},
      {"a bare key means TRUE", "HasFront", SF::kHasFront, {}},
      {"empty pieces and values are skipped", ";;AlignToStreet=;\n\nDrawBorder=true;", SF::kIconBorderDraw, {}},
      {"sets the class does not own change nothing", "TxtNoGrow=true;AXIS=true;JctStart=1;LWOverride=1", 0, {}},
      {"an empty annotation", "", 0, {}},
  };
  for (const AnnotationCase& c : cases) {
    kShape shape;
    Loaded(shape, Concat({{0x02}, kId7, StyleWithAnnotation(c.annotation)}));
    EXPECT_EQ(shape.Qry_Flags(), c.flags | SF::kShowResizeHandles) << c.name;
    EXPECT_EQ(shape.Qry_Properties(), c.properties) << c.name;
    EXPECT_EQ(ChainNames(shape.Qry_Style()), ShapeNames{}) << c.name << ": the annotation is gone";
  }
}

// Pins the order of the steps: the style is adjusted before the annotation is converted, so IPFC=1
// sets the flag but not the follow-fill bit, unlike the same flag stored in a schema 5 record.
TEST(kShapeArchive, AnnotationInheritPfcComesAfterTheStyleStep)
{
  kShape shape;
  Loaded(shape, Concat({{0x02}, kId7, StyleWithAnnotation("IPFC=1")}));
  EXPECT_TRUE(shape.Qry_Flag(1, SF::kInheritPFC));
  EXPECT_FALSE(shape.Qry_Style().Qry_FlagBits(kStyle::kFlagFollowFill));
}

// The same keyword sets a flag in a schema 2 record; in schema 3 it stays plain annotation text in
// the style chain.
TEST(kShapeArchive, AnnotationOfANewerSchemaStays)
{
  kShape shape;
  Loaded(shape, Concat({{0x03}, kId7, {0x00}, {0x00, 0x00}, StyleWithAnnotation("HasFront")}));
  EXPECT_EQ(shape.Qry_Flag(1, SF::kHasFront), 0u);
  EXPECT_EQ(ChainNames(shape.Qry_Style()), ShapeNames{"ksAnnot"});
}

TEST(kShapeArchive, TruncatedRecordThrows)
{
  kShape shape;
  const Bytes whole = Concat({{0x05}, kId7, {0x01, 0x00, 0x40, 0x00, 0x00}, {0x00, 0x00}, kEmptyStyle});
  // The cuts fall after the schema byte, after the identifier, inside the flag bytes and inside
  // the property count, so each part of the record is missed once.
  for (std::size_t length : {1u, 5u, 7u, 11u})
    EXPECT_EQ(CauseOf([&] { Loaded(shape, Bytes(whole.begin(), whole.begin() + length)); }),
              CArchiveException::endOfFile)
        << length;
}

// The count claims 32767 properties, but only the nine style bytes follow. At three bytes or more
// for each property, they run out after three at most.
TEST(kShapeArchive, PropertyCountBeyondTheDataThrows)
{
  kShape shape;
  EXPECT_EQ(CauseOf([&] {
              Loaded(shape, Concat({{0x05}, kId7, {0x00}, {0xFF, 0x7F}, kEmptyStyle}));
            }),
            CArchiveException::endOfFile);
}
}  // namespace
