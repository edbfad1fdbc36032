/*
 * Checks what the two icon layer classes add to a plain layer: their serialized form, cloning and
 * runtime class registration. The typed tests run once per class, so both must meet the same
 * expectations, down to identical bytes. The workbook reference exists on kIconLayerEx alone and
 * has its own test.
 */
#include "drawing/iconlayers/kIconLayer.h"

#include "afx/CRuntimeClass.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/workbook/kWrkBk.h"

#include <gtest/gtest.h>

namespace icon_layer_test {
namespace {
// The kLayer record of a layer named "Icons" with layer flags 2, no members and an empty style.
const Bytes kIconsLayerRecord =
    Concat({{0x03, 0x01, 0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
            {0x02, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00},
            {0x01, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
            {0x05, 'I', 'c', 'o', 'n', 's'}});

template <typename Layer>
class IconLayerTest : public ::testing::Test {};

using Kinds = ::testing::Types<kIconLayer, kIconLayerEx>;
TYPED_TEST_SUITE(IconLayerTest, Kinds);

TYPED_TEST(IconLayerTest, TheRecordIsSchemaOneBeforeTheLayerRecord)
{
  TypeParam layer("Icons");
  // Name and flags have to match those in kIconsLayerRecord, as the bytes are compared whole.
  layer.SetFlag(kLayer::kFlagSet, 0x2, true);
  const Bytes bytes = Store([&](CArchive& ar) { layer.Serialize(ar); });
  EXPECT_EQ(bytes, Concat({{0x01}, kIconsLayerRecord}));

  TypeParam loaded;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.GetLayerName(), "Icons");
  EXPECT_EQ(loaded.Qry_LayerFlags(), 0x2u);
}

TYPED_TEST(IconLayerTest, ClonesAreOfTheSameKind)
{
  TypeParam layer("Icons");
  layer.SetFlag(kLayer::kFlagSet, 0x8, true);
  // Clone returns the base type, so the cast is what shows that the derived class survived.
  const std::unique_ptr<kShape> clone = layer.Clone();
  auto* same = dynamic_cast<TypeParam*>(clone.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->GetLayerName(), "Icons");
  EXPECT_EQ(same->Qry_LayerFlags(), 0x8u);
}

TYPED_TEST(IconLayerTest, TheClassesRegisterWithTheirTableSchema)
{
  EXPECT_EQ(TypeParam::GetThisClass()->Schema(), 1u);
  // Looking the class up by name must lead to the same class object, not to an equal one.
  EXPECT_EQ(CRuntimeClass::FromName(TypeParam::GetThisClass()->m_lpszClassName), TypeParam::GetThisClass());
  // The caller owns the created object.
  const std::unique_ptr<CObject> created(TypeParam::GetThisClass()->CreateObject());
  EXPECT_NE(dynamic_cast<TypeParam*>(created.get()), nullptr);
  EXPECT_EQ(SerialClassMismatches(), std::vector<std::string>{});
}

TEST(kIconLayerEx, TheWorkbookIsNeitherCopiedNorCloned)
{
  // The layers merely refer to these stack objects, which are declared first and so outlive them.
  kWrkBk workbook;
  kWrkBk other;
  kIconLayerEx layer("IconLayer1");
  layer.SetWorkbook(&workbook);
  EXPECT_EQ(kIconLayerEx(layer).Qry_Workbook(), nullptr);
  EXPECT_EQ(dynamic_cast<kIconLayerEx&>(*layer.Clone()).Qry_Workbook(), nullptr);
  kIconLayerEx assigned;
  assigned.SetWorkbook(&other);
  // Assignment takes over the name but leaves the target's own workbook in place, neither copying
  // the source's nor clearing it.
  assigned = layer;
  EXPECT_EQ(assigned.Qry_Workbook(), &other);
  EXPECT_EQ(assigned.GetLayerName(), "IconLayer1");
}

}  // namespace
}  // namespace icon_layer_test
