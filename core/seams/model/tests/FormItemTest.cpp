/*
 * Checks that the combo value getters read properties 68 and 69, and that an item without
 * properties gives an empty code.
 */
#include "core/seams/model/IFormItem.h"
#include "core/testing/ZerurizFakes.h"

#include <gtest/gtest.h>

namespace {
TEST(FormItemTest, TheComboValueIsCodeAndTextProperties)
{
  FakeFormItem item(nullptr, nullptr);
  item.properties = {{68, "VEH"}, {69, "Vehicle"}, {17, "Kind"}};
  EXPECT_EQ(item.Qry_ComboValueCode(), "VEH");
  EXPECT_EQ(item.Qry_ComboValueText(), "Vehicle");
  EXPECT_EQ(FakeFormItem(nullptr, nullptr).Qry_ComboValueCode(), "");
}
}  // namespace
