/*
 * Checks the names given to scene type codes and the numbers given to reserved layer names.
 */
#include "core/tables/DiagramUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(DiagramUtil, SceneTypeCodesNameTheirDiagramTypes)
{
  // Codes outside 1 to 5, negative ones included, read "Unspecified".
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "Unspecified"}, {1, "Form"},    {2, "Person"},      {3, "Incident"},
               {4, "Circuit"},     {5, "Vehicle"}, {6, "Unspecified"}, {-3, "Unspecified"}};
  for (const auto& c : cases)
    EXPECT_EQ(DiagramUtil::DiagramTypeToString(c.code), c.name) << c.code;
}

TEST(DiagramUtil, ReservedLayersHaveTheirNumbers)
{
  // 0 is the answer for a name that is not reserved; "symbols" gives 2, but "Symbols " with its
  // trailing blank gives 0.
  const struct {
    const char* name;
    int index;
  } cases[] = {{"symbols", 2}, {"Streets", 1}, {"MAP", 8},          {"Field Measurements", 3},
               {"Vehicle", 0}, {"", 0},        {"MilvehLabels", 6}, {"Symbols ", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(DiagramUtil::ReservedLayerIndex(c.name), c.index) << c.name;
}

}  // namespace
