#include "core/display/viColor.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
TEST(viColor, ValuesAndFlags)
{
  const viColor unset;
  EXPECT_EQ(unset.Qry_RGB(), viColor::kNotSet);
  EXPECT_FALSE(unset.Qry_IsColour());
  EXPECT_FALSE(viColor(viColor::kTransparent).Qry_IsColour());
  EXPECT_TRUE(viColor(RGB(1, 2, 3)).Qry_IsColour());
  const viColor shaded(RGB(10, 20, 30), -15);
  EXPECT_EQ(shaded.Qry_Brightness(), -15);
  EXPECT_EQ(shaded.Qry_Flags(), 0);

  viColor a(RGB(5, 5, 5));
  viColor b = a;
  EXPECT_EQ(a, b);
  b.SetFlags(viColor::kFlagInherited);
  EXPECT_NE(a, b);  // flags take part in equality

  viColor c(RGB(1, 1, 1), 20);
  c.ApplyInheritedRGB(RGB(9, 9, 9));
  EXPECT_EQ(c.Qry_RGB(), RGB(1, 1, 1));
  c.SetInheritedRGB(RGB(2, 2, 2));
  EXPECT_TRUE(c.Qry_IsInherited());
  c.ApplyInheritedRGB(RGB(3, 3, 3));
  EXPECT_EQ(c.Qry_RGB(), RGB(3, 3, 3));
  EXPECT_EQ(c.Qry_Brightness(), 20);
  EXPECT_EQ(c.ResetBrightness(), 0);
  EXPECT_EQ(c.Qry_Brightness(), 0);
}

TEST(viColor, EightByteRecord)
{
  viColor colour(viColor::kTransparent, -100);
  colour.SetFlags(viColor::kFlagInherited);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    colour.Serialize(ar);
    ar.Close();
  }
  const std::vector<BYTE> bytes(file.Data(), file.Data() + file.GetLength());
  EXPECT_EQ(bytes, (std::vector<BYTE>{1, 0xFF, 0xFF, 0xFF, 0xFF, 0x9C, 0xFF, 0x01}));

  std::vector<BYTE> otherSchema = bytes;
  otherSchema[0] = 7;
  CMemFile in(otherSchema.data(), otherSchema.size());
  CArchive ar(&in, CArchive::load);
  viColor loaded;
  loaded.Serialize(ar);
  EXPECT_EQ(loaded, colour);
}

TEST(viColor, CreatedByName)
{
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("viColor"));
  ASSERT_TRUE(object);
  ASSERT_TRUE(object->IsKindOf(RUNTIME_CLASS(viColor)));
  EXPECT_EQ(static_cast<viColor*>(object.get())->Qry_RGB(), viColor::kNotSet);
}
}  // namespace
