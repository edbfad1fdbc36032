/*
 * Checks that shapes and shape lists survive being written to XML and read back, and how reading
 * mends incomplete or odd input. XmlWrite works in both directions, writing when its second
 * argument is true and reading when it is false. Written and ReadInto wrap the two directions for
 * a single shape, and ReadList does the reading for a collection. Some tests make a round trip,
 * others read hand-written text to reach states that writing would not produce.
 */
#include "geometry/figures/closed/cfRect.h"
#include "markup/XmlCursor.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/ShapeListXml.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksLn.h"
#include "shapes/styles/ksText.h"
#include "tests/support/XmlLayout.h"

#include <cstring>
#include <gtest/gtest.h>

namespace shape_xml_test {
namespace {

// The object's drawing XML inside an element named by its class, as text.
std::string Written(kShape& shape)
{
  // XmlWrite adds its elements at the cursor's level, so the root must exist and be entered first.
  XmlCursor xml;
  xml.AddElement(shape.GetRuntimeClass()->m_lpszClassName);
  xml.Enter();
  shape.XmlWrite(xml, true);
  return WithoutLayout(xml.Text());
}

// Reads the shape from the content of the text's root element.
void ReadInto(kShape& shape, const std::string& text)
{
  XmlCursor xml;
  // A failed ASSERT leaves only this helper; the calling test goes on with a shape that was not
  // read.
  ASSERT_TRUE(xml.Parse(text));
  xml.FindNext();
  xml.Enter();
  shape.XmlWrite(xml, false);
}

TEST(kShapeXmlTest, ShapeCoreKeepsIdFlagsStyleAndProperties)
{
  kShape shape;
  shape.SetId(41);
  shape.SetFlag(1, 0x80, true);
  shape.SetProperty(18, "A label");
  shape.SetProperty(1306, "dropped");
  shape.Qry_Style().SetProfile(35);
  shape.Qry_Style().SetLineColor(viColor(RGB(255, 0, 0)));
  LOGFONT font;
  font.lfHeight = -240;
  font.lfWeight = 700;
  std::strcpy(font.lfFaceName, "Liberation Sans");
  ksText* text = shape.Qry_Style().Exec_EnsureText(font, 1, 2);
  text->SetFont(font);
  text->SetText("Hello");
  text->SetTextColor(viColor(RGB(0, 0, 255)));

  const std::string xml = Written(shape);
  // Writing falls back to the number for a property without an element name. Reading does not know
  // that form, so the value is lost on the way back.
  EXPECT_NE(xml.find("<Prop1306>dropped</Prop1306>"), std::string::npos);
  kShape read;
  // A state that is not 0 beforehand shows that reading resets it.
  read.SetEditState(7);
  ReadInto(read, xml);
  EXPECT_EQ(read.Qry_Id(), 41u);
  EXPECT_EQ(read.Qry_EditState(), 0u);
  EXPECT_EQ(read.Qry_Flag(1, 0xFFFFFFFF), 0x80u);
  EXPECT_EQ(read.Qry_Property(18), "A label");
  EXPECT_EQ(read.Qry_Property(1306), "") << "an unnamed number does not read back";
  WORD profile = 0;
  EXPECT_TRUE(read.Qry_Style().Qry_Profile(profile));
  EXPECT_EQ(profile, 35);
  viColor line;
  ASSERT_TRUE(read.Qry_Style().Qry_LineColor(line));
  EXPECT_EQ(line.Qry_RGB(), RGB(255, 0, 0));
  const ksText* readText = read.Qry_Style().Qry_Text();
  ASSERT_NE(readText, nullptr);
  EXPECT_EQ(readText->Qry_String(), "Hello");
  EXPECT_EQ(readText->Qry_LogFont().lfHeight, -240);
  EXPECT_EQ(std::string(readText->Qry_LogFont().lfFaceName), "Liberation Sans");
  EXPECT_EQ(readText->Qry_IncludeBits(), text->Qry_IncludeBits());
}

TEST(kShapeXmlTest, LineStylesWriteOnlyTheirIncludedFields)
{
  kShape shape;
  shape.Qry_Style().SetLineColor(viColor(RGB(1, 2, 3)));
  const std::string xml = Written(shape);
  const auto line = xml.find("<StyleLine>");
  ASSERT_NE(line, std::string::npos) << xml;
  // Only the colour was set, so only its field may follow in the line style.
  EXPECT_EQ(xml.find("<Pattern>", line), std::string::npos) << "no pattern bit, no Pattern";

  kShape read;
  // The include bits claim three fields, 7 being 1 + 2 + 4, but only Pattern is present. Keeping
  // the other two bits would mark values as set that were never read.
  ReadInto(read,
           "<kShape><ShapeCore><ShapeStyle><StyleLine><BaseStyle><IncludeBits>7</IncludeBits></BaseStyle>"
           "<Pattern>2</Pattern></StyleLine></ShapeStyle></ShapeCore></kShape>");
  const ksLn* readLine = read.Qry_Style().Qry_Ln();
  ASSERT_NE(readLine, nullptr);
  EXPECT_EQ(readLine->Qry_IncludeBits(), ksLn::kIncludePattern) << "colour and dash missing clear their bits";
}

TEST(kShapeXmlTest, ReadingRepairsTransparentColoursAndSetsFollowFill)
{
  kShape read;
  // Set before the read, to show that the style is replaced and not merged.
  read.Qry_Style().SetProfile(9);
  ReadInto(read,
           "<kShape><ShapeCore><Flags>1</Flags><ShapeStyle><StyleFill><BaseStyle><IncludeBits>1</IncludeBits>"
           "</BaseStyle><Pattern>1</Pattern><ColorList><Color Key=\"0\"><Color>TRANSPARENT</Color></Color>"
           "</ColorList></StyleFill><StyleLine><BaseStyle><IncludeBits>1</IncludeBits></BaseStyle>"
           "<LineColor><Color>transparent</Color><Brightness>5</Brightness><Flags>3</Flags></LineColor>"
           "</StyleLine></ShapeStyle></ShapeCore></kShape>");
  WORD profile = 0;
  EXPECT_FALSE(read.Qry_Style().Qry_Profile(profile)) << "the old style is gone";
  // The fill flag comes from the shape's own Flags element, not from the style elements.
  EXPECT_TRUE(read.Qry_Style().Qry_FlagBits(kStyle::kFlagFollowFill)) << "flag set 1 bit 1";
  EXPECT_TRUE(read.Qry_Style().Qry_FlagBits(kStyle::kFlagNoFill)) << "a transparent fill is cleared";
  viColor line;
  ASSERT_TRUE(read.Qry_Style().Qry_LineColor(line));
  EXPECT_EQ(line.Qry_RGB(), viColor::kTransparent);
  // A transparent colour keeps neither the brightness 5 nor the flags 3 of the text, and its name
  // is accepted in either case.
  EXPECT_EQ(line.Qry_Brightness(), 0);
  EXPECT_EQ(line.Qry_Flags(), 0);
}

TEST(kShapeXmlTest, FillStopsAndClosedFiguresRoundTrip)
{
  kCfWrap shape(cfRect(SPoint(10, 20), 300, 100, 1.570796));
  shape.SetId(3);
  shape.Qry_Style().SetFill(viColor(RGB(9, 8, 7)), 1);
  ksFill* fill = shape.Qry_Style().Qry_Fill();
  ASSERT_NE(fill, nullptr);
  // Changes the fill inside the shape's style, so the same pointer serves as the expected value
  // after the round trip.
  fill->SetShadedGradient(viColor(RGB(1, 1, 1)), viColor(RGB(200, 100, 50)), 0.25, 5);

  kCfWrap read;
  ReadInto(read, Written(shape));
  const ksFill* readFill = read.Qry_Style().Qry_Fill();
  ASSERT_NE(readFill, nullptr);
  EXPECT_EQ(readFill->Qry_Type(), fill->Qry_Type());
  EXPECT_EQ(readFill->Qry_Colours().size(), fill->Qry_Colours().size());
  // The sizes are compared above, so finding each written key also rules out extra ones. The
  // ASSERT comes before at(), which would throw on a missing key.
  for (const auto& [key, colour] : fill->Qry_Colours()) {
    ASSERT_TRUE(readFill->Qry_Colours().count(key)) << key;
    EXPECT_EQ(readFill->Qry_Colours().at(key).Qry_RGB(), colour.Qry_RGB()) << key;
  }
  EXPECT_EQ(readFill->Qry_Parameters(), fill->Qry_Parameters());
  ASSERT_NE(read.Qry_Figure(), nullptr);
  EXPECT_EQ(read.Qry_Figure()->GetRuntimeClass(), RUNTIME_CLASS(cfRect));
  EXPECT_EQ(static_cast<const cfRect*>(read.Qry_Figure())->Qry_Rect(),
            cfRect(SPoint(10, 20), 300, 100, 1.570796).Qry_Rect());
}

// The collection read from the list text.
void ReadList(kShapeColl& members, const std::string& list)
{
  // The root element gives the cursor something to enter, so the list is searched for among its
  // children.
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<r>" + list + "</r>"));
  xml.FindNext();
  xml.Enter();
  XmlReadShapeList(xml, {"ShapeList", "Shape"}, members, RUNTIME_CLASS(kShape));
}

TEST(kShapeXmlTest, ListsKeepTheirLastIdentifierAndGiveIdZeroTheNext)
{
  kShapeColl members;
  ReadList(members,
           "<ShapeList MaxShapeId=\"12\">"
           "<Shape><kShape><ShapeCore><Id>5</Id></ShapeCore></kShape></Shape>"
           "<Shape><kNoSuchShape/></Shape>"
           "<Shape><cfRect/></Shape>"
           "<Shape><kShape><ShapeCore><Id>0</Id></ShapeCore></kShape></Shape>"
           "<Shape><kCfWrap><ShapeCore><Id>20</Id></ShapeCore></kCfWrap></Shape>"
           "<Shape><kShape><ShapeCore><Id>5</Id></ShapeCore></kShape></Shape>"
           "</ShapeList>");
  // Counting starts from MaxShapeId 12. The first 5 is kept, 0 becomes 13, and 20 is kept and
  // raises the last identifier to 20, so the second 5, already taken, becomes 21.
  std::vector<DWORD> ids;
  for (const auto& member : members.Qry_Members())
    ids.push_back(member->Qry_Id());
  EXPECT_EQ(ids, (std::vector<DWORD>{5, 13, 20, 21})) << "unknown and wrong-base classes are skipped";
  EXPECT_EQ(members.Qry_LastId(), 21u);
  // Skipped entries leave no gap, so the fifth entry of the text is the third member.
  EXPECT_EQ(members.Qry_Members()[2]->GetRuntimeClass(), RUNTIME_CLASS(kCfWrap));

  kShapeColl written;
  written.AddTail(std::make_unique<kShape>());
  // Higher than the one member needs, so the 12 read back can only come from the list's attribute.
  written.SetLastId(12);
  XmlCursor xml;
  xml.AddElement("r");
  xml.Enter();
  XmlWriteShapeList(xml, {"ShapeList", "Shape"}, written);
  kShapeColl reread;
  // Strips "<r>" and "</r>", 3 + 4 = 7 characters, because ReadList adds its own root.
  ReadList(reread, WithoutLayout(xml.Text()).substr(3, WithoutLayout(xml.Text()).size() - 7));
  EXPECT_EQ(reread.Qry_LastId(), 12u);
}

TEST(kShapeXmlTest, HostileListsReadWithoutHarm)
{
  // A MaxShapeId that is not a usable number counts as 0, so in the first case the member without
  // an Id gets 1. A valid one holds even when no member is read, as the 3 in the last case.
  struct Case {
    const char* name;
    std::string list;
    DWORD lastId;
    std::size_t count;
  } cases[] = {
      {"huge MaxShapeId", "<ShapeList MaxShapeId=\"99999999999\"><Shape><kShape/></Shape></ShapeList>", 1, 1},
      {"negative beyond the range", "<ShapeList MaxShapeId=\"-99999999999\"/>", 0, 0},
      {"text", "<ShapeList MaxShapeId=\"many\"/>", 0, 0},
      {"missing list", "<Other/>", 0, 0},
      {"member without class", "<ShapeList MaxShapeId=\"3\"><Shape/></ShapeList>", 3, 0},
  };
  for (const Case& c : cases) {
    kShapeColl members;
    // This earlier member appears in none of the expected counts: reading empties the collection
    // even when the list element is missing.
    members.AddTail(std::make_unique<kShape>());
    ReadList(members, c.list);
    EXPECT_EQ(members.Qry_LastId(), c.lastId) << c.name;
    EXPECT_EQ(members.Qry_Count(), c.count) << c.name;
  }
}

}  // namespace
}  // namespace shape_xml_test
