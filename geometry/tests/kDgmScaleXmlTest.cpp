/*
 * Checks the XML form of the scale in both directions. One method does both jobs, writing when its
 * flag is true and reading when it is false, so the two helpers differ mainly in how they prepare
 * the cursor. Each places the scale element under a root and enters that root first.
 */
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"
#include "tests/support/XmlLayout.h"

#include <gtest/gtest.h>

namespace dgm_scale_xml_test {
namespace {

std::string Written(const kDgmScale& scale)
{
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  // XmlWrite can also change the scale, so it runs on a temporary copy of the const argument.
  kDgmScale(scale).XmlWrite(xml, true);
  return WithoutLayout(xml.Text());
}

kDgmScale Read(const std::string& scaleElement, const kDgmScale& start)
{
  XmlCursor xml;
  // ASSERT_TRUE cannot be used here, since it returns without a value.
  EXPECT_TRUE(xml.Parse("<r>" + scaleElement + "</r>"));
  xml.FindNext("r");
  xml.Enter();
  // Reading changes only what the element supplies, so the start values show through where a name
  // is missing or unknown.
  kDgmScale scale = start;
  scale.XmlWrite(xml, false);
  return scale;
}

TEST(kDgmScaleXmlTest, UnitsAreWrittenByTheLastMatchingRow)
{
  EXPECT_EQ(Written(kDgmScale(0, 3, 2.5, 1200)),
            "<r><Scale><Version>1</Version><PaperUnitType>Foot</PaperUnitType><WorldUnitType>Meter</WorldUnitType>"
            "<WorldUnitsPerPaperUnit>2.500000</WorldUnitsPerPaperUnit>"
            "<LogicalUnitsPerWorldUnit>1200</LogicalUnitsPerWorldUnit></Scale></r>");
  EXPECT_NE(Written(kDgmScale(9, 9, 1, 1)).find("<PaperUnitType /><WorldUnitType />"), std::string::npos)
      << "a code without a row writes empty text";
}

TEST(kDgmScaleXmlTest, UnitNamesReadWithoutRegardToCase)
{
  const kDgmScale read = Read(
      "<Scale><PaperUnitType>centimeter</PaperUnitType><WorldUnitType>CENTIMETER"
      "</WorldUnitType><WorldUnitsPerPaperUnit>0.5</WorldUnitsPerPaperUnit>"
      "<LogicalUnitsPerWorldUnit>14400</LogicalUnitsPerWorldUnit></Scale>",
      kDgmScale(2, 4, 1, 100));
  EXPECT_EQ(read.Qry_PageUnit(), 3);
  EXPECT_EQ(read.Qry_WorldUnit(), 5);
  EXPECT_DOUBLE_EQ(read.Qry_Ratio(), 0.5);
  EXPECT_EQ(read.Qry_Resolution(), 14400);

  const kDgmScale unknown = Read("<Scale><PaperUnitType>league</PaperUnitType></Scale>", kDgmScale(2, 4, 1, 100));
  EXPECT_EQ(unknown.Qry_PageUnit(), 2) << "an unknown name leaves the code";
  EXPECT_EQ(unknown.Qry_WorldUnit(), 4) << "an empty name leaves the code";
}

}  // namespace
}  // namespace dgm_scale_xml_test
