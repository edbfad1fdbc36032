/*
 * Sends attribute and drop events to the closed-figure shape and checks the figure, the style and
 * the commands recorded for undo. Dimension events go through SetDimension, which supplies the
 * scale that the size limits depend on. Drop events go through Drop, against an installed folder
 * with fill profiles and against replaced fill and clipboard services that log their calls. The
 * services are shared state, so the drop fixture saves the old ones and puts them back after each
 * test.
 */
#include "core/globals/CurrentGlobals.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/testing/GlobalsFixture.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksHandleCache.h"
#include "shapes/tests/ShapeFakes.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace kcfwrap_attrib_test {
namespace fs = std::filesystem;
constexpr double kDegree = std::numbers::pi / 180.0;

class kCfWrapAttribTest : public ::testing::Test {
protected:
  void SetUp() override { RegisterClosedFigureKinds(); }

  // SETDIMENSION of the key and value at a scale of `resolution` logical units a foot.
  void SetDimension(kCfWrap& shape, const std::string& key, std::int32_t value, std::int16_t resolution = 1200)
  {
    // The resolution matters because the smallest size allowed is half an inch in logical units,
    // so the same value can pass at one scale and be raised at another.
    SDC dc(&m_device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, resolution), false);
    kDrawWndContext context(nullptr, &dc);
    // The keyword is accepted here in mixed case, unlike SETPROPERTY in a drop, which must match
    // exactly.
    event_shapeAttrib event(&context, "SetDimension", "", key, "Set Width", value, 0, 0);
    shape.Ntfy_event(event, m_machine);
  }

  CBitmap m_bitmap{20, 20, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  FakeCmdMachine m_machine;
};

TEST_F(kCfWrapAttribTest, WidthTargetsAreLimitedByTheScaleAndTheLargestDimension)
{
  struct Case {
    const char* name;
    std::int32_t value;
    std::int16_t resolution;
    std::int32_t width;
  };
  // The line profile of 6 comes off first, then the limits apply. 406 gives 400. 10 gives 4,
  // raised to half an inch, 1200 / 12 / 2 = 50. At 12 units a foot half an inch is less than one
  // unit, so the floor of 4 decides.
  const Case cases[] = {
      {"the value less the line profile", 406, 1200, 400},
      {"below half an inch at 1200 a foot: half an inch", 10, 1200, 50},
      {"never below 4", 1, 12, 4},
      {"limited to 11430000", 20000000, 1200, 11430000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The machine belongs to the fixture and is shared by the cases, so earlier commands must go
    // before the count is checked.
    m_machine.commands.clear();
    kCfWrap shape(SPoint(0, 0), 200, 100);
    shape.Qry_Style().SetProfile(6);
    SetDimension(shape, "_width_", c.value, c.resolution);
    EXPECT_EQ(shape.Qry_Figure()->Qry_Width(), c.width);
    EXPECT_EQ(shape.Qry_Figure()->Qry_Height(), 100);
    ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphPosition 0"});
    EXPECT_EQ(m_machine.commands[0].description, "Set Width");
    EXPECT_FALSE(m_machine.commands[0].snapshot.IsNull());
  }
}

TEST_F(kCfWrapAttribTest, TheCurrentWidthRecordsNothing)
{
  kCfWrap shape(SPoint(0, 0), 200, 100);
  shape.Qry_Style().SetProfile(6);
  // 206 less the profile of 6 is the present width of 200, so there is no change to undo and none
  // is recorded.
  SetDimension(shape, "_width_", 206);
  EXPECT_TRUE(m_machine.commands.empty());
  EXPECT_EQ(shape.Qry_Figure()->Qry_Width(), 200);
}

TEST_F(kCfWrapAttribTest, ASquareScalesBothAxesAndATurnedRectangleKeepsItsTurn)
{
  // A square has a single side length, so a new width must change its height as well.
  kCfWrap square(std::make_unique<cfSq>(SPoint(0, 0), 100, 0.0));
  SetDimension(square, "_width_", 250);
  EXPECT_EQ(square.Qry_Figure()->Qry_Width(), 250);
  EXPECT_EQ(square.Qry_Figure()->Qry_Height(), 250);

  kCfWrap turned(std::make_unique<cfRect>(SPoint(0, 0), 200, 100, 30 * kDegree));
  SetDimension(turned, "_height_", 300);
  EXPECT_EQ(turned.Qry_Figure()->Qry_Width(), 200);
  // The sides of a turned rectangle lie between whole coordinates, so the height may be one unit
  // off after rounding.
  EXPECT_NEAR(turned.Qry_Figure()->Qry_Height(), 300, 1);
  EXPECT_NEAR(turned.Qry_Figure()->Qry_Rotation(), 30 * kDegree, 0.001);
}

TEST_F(kCfWrapAttribTest, AMissingKeyChangesNothingAndDropsTheHandles)
{
  kCfWrap circle(std::make_unique<cfCirc>(SPoint(0, 0), 50));
  SDC dc;
  // Builds the handles first, so that the null cache afterwards can be put down to the event.
  circle.Qry_Style().Exec_EnsureHandleCache(circle, dc);
  SetDimension(circle, "_height_", 300);
  EXPECT_TRUE(m_machine.commands.empty());
  EXPECT_EQ(circle.Qry_Style().Qry_HandleCache(), nullptr);
  EXPECT_EQ(circle.Qry_Figure()->Qry_Width(), 100);
}

// Radius 0 replaces a rounded rectangle with a plain one of the same size and centre, and a radius
// on a plain one makes it rounded. 500 is limited to 50, half of the shorter side of 100. A
// further radius changes the rounded figure in place, and each of the three events is recorded.
TEST_F(kCfWrapAttribTest, CornerRadiusMakesRoundedOrPlainRectangles)
{
  kCfWrap rounded(std::make_unique<cfRndRect>(SPoint(5, 5), 200, 100, 20, 0.0));
  SetDimension(rounded, "_rcorner_", 0);
  const closedFigure* plain = rounded.Qry_Figure();
  // Compares the exact type, since a cast would also accept a figure derived from cfRect.
  EXPECT_EQ(typeid(*plain), typeid(cfRect));
  EXPECT_EQ(plain->Qry_Width(), 200);
  EXPECT_EQ(plain->Qry_Height(), 100);
  EXPECT_EQ(plain->Qry_FigureCenter(), SPoint(5, 5));

  kCfWrap rect(SPoint(0, 0), 200, 100);
  SetDimension(rect, "_rcorner_", 500);
  const auto* made = dynamic_cast<const cfRndRect*>(rect.Qry_Figure());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Qry_CornerRadius(), 50) << "half the shorter side at most";
  SetDimension(rect, "_rcorner_", 30);
  EXPECT_EQ(made, rect.Qry_Figure()) << "a rounded rectangle keeps its figure";
  EXPECT_EQ(made->Qry_CornerRadius(), 30);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>(3, "kCmdMorphPosition 0"));
}

TEST_F(kCfWrapAttribTest, RotationTakesTheValueModulo360)
{
  struct Case {
    std::int32_t value;
    double degrees;
  };
  // Whole turns drop out and the sign stays: 725 - 720 is 5, and -30 remains -30.
  for (const Case& c : {Case{-30, -30.0}, Case{390, 30.0}, Case{725, 5.0}}) {
    SCOPED_TRACE(c.value);
    kCfWrap shape(SPoint(0, 0), 200, 100);
    SetDimension(shape, "_rotation_", c.value);
    // The same direction, whichever turn the figure reports it in.
    EXPECT_NEAR(std::remainder(shape.Qry_Figure()->Qry_Rotation() - c.degrees * kDegree, 2 * std::numbers::pi), 0.0,
                0.0001);
  }
}

TEST_F(kCfWrapAttribTest, OtherKeysAndKeywords)
{
  kCfWrap shape(SPoint(0, 0), 200, 100);
  SetDimension(shape, "_depth_", 300);
  EXPECT_TRUE(m_machine.commands.empty());
  // This event has no drawing context, and the text still reaches the shape as its name.
  event_shapeAttrib text(nullptr, "SETTEXT", "", "Kitchen", "", 0, 0, 0);
  shape.Ntfy_event(text, m_machine);
  EXPECT_EQ(shape.GetName(), "Kitchen") << "the base handles other keywords";
}

// --- Drops ---

class kCfWrapDropTest : public GlobalsFixture {
protected:
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    ASSERT_EQ(m_globals->LoadGlobals(), 1);
    FillXmlServices fillXml;
    // Stands in for the real conversion: a fixed text comes out, and reading sets a known colour
    // whatever the text says.
    fillXml.toXml = [](const ksFill&) { return std::string("<Fill Type=\"1\"/>"); };
    fillXml.fromXml = [this](ksFill& fill, const std::string& xml) {
      read.push_back(xml);
      fill.SetFill(viColor(0x123456), 1);
      return true;
    };
    // The functions capture this fixture, so the previous services are kept to be restored before
    // it is destroyed.
    m_oldFill = SetFillXmlServices(fillXml);
    ClipboardServices clipboard;
    clipboard.setText = [this](const std::string& text) {
      copied.push_back(text);
      return true;
    };
    m_oldClipboard = SetClipboardServices(clipboard);
    fs::create_directories(SymbolDevFolder());
    std::ofstream(SymbolDevFolder() / "Wood.xml") << "<Fill Type=\"1\"/>";
    // Lies one folder above the profiles, so a test can tell a refused name from a file that does
    // not exist.
    std::ofstream(m_install.Program() / "system" / "secret.xml") << "<Secret/>";
    std::ofstream(SymbolDevFolder() / "Broken.xml") << "<Fill";
  }
  void TearDown() override
  {
    // Puts the services back while the fixture still exists, and before the globals go.
    SetFillXmlServices(m_oldFill);
    SetClipboardServices(m_oldClipboard);
    GlobalsFixture::TearDown();
  }

  fs::path SymbolDevFolder() const { return m_install.Program() / "system" / "symbdev"; }

  // Builds a property drop with the name and value as the first two of its five texts. By default
  // it comes from the program's own source with the exact keyword; a test changes one of these to
  // see the drop ignored.
  void Drop(kCfWrap& shape, const std::string& name, const std::string& value, bool privateSource = true,
            const std::string& keyword = "SETPROPERTY")
  {
    event_OLEDrag event(nullptr, event_OLEDrag::kDrop, SPoint(), nullptr, keyword, {name, value, "", "", ""});
    event.privateSource = privateSource;
    shape.Ntfy_event(event, m_machine);
  }

  FakeCmdMachine m_machine;
  std::vector<std::string> read;
  std::vector<std::string> copied;
  FillXmlServices m_oldFill;
  ClipboardServices m_oldClipboard;
};

TEST_F(kCfWrapDropTest, TheSymbolEditModeNamesItsOwnContextMenu)
{
  const kCfWrap shape(SPoint(0, 0), 200, 100);
  // The menu depends on a mode of the current globals, so the fixture's globals must be the ones
  // the shape will ask.
  ASSERT_EQ(GetCurrentGlobals(), m_globals.get());
  EXPECT_EQ(shape.Qry_ContextMenuId(), 2519u);
  m_globals->SetSymbolEditMode(true);
  EXPECT_EQ(shape.Qry_ContextMenuId(), 2620u);
}

TEST_F(kCfWrapDropTest, APropertyDropSetsThePropertyWithAWholeObjectRecord)
{
  kCfWrap shape(SPoint(0, 0), 200, 100);
  Drop(shape, "Label", "Door");
  EXPECT_EQ(shape.Qry_Property(18), "Door");
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5539"});
  kCfWrap before;
  // Loading the snapshot into a second shape shows what undo would bring back: the empty property
  // from before the drop.
  LoadObjectFromGlobalMem(before, m_machine.commands[0].snapshot);
  EXPECT_EQ(before.Qry_Property(18), "") << "the snapshot holds the shape as it was";
}

TEST_F(kCfWrapDropTest, OnlyTheModulesOwnDropsOfSetPropertyAreHandled)
{
  kCfWrap shape(SPoint(0, 0), 200, 100);
  Drop(shape, "File", "/etc/passwd", false);
  Drop(shape, "FillProfile", "Wood", false);
  Drop(shape, "ShapeFillGet", "", false);
  // This drop has the right source and differs just in the case of its keyword, which is enough
  // for it to be ignored.
  Drop(shape, "Label", "Door", true, "SetProperty");
  EXPECT_EQ(shape.Qry_Property(8), "");
  EXPECT_EQ(shape.Qry_Property(18), "");
  EXPECT_TRUE(m_machine.commands.empty());
  EXPECT_TRUE(read.empty());
  EXPECT_TRUE(copied.empty());
}

TEST_F(kCfWrapDropTest, AFillProfileFromTheSymbolDevelopmentFolderSetsTheFill)
{
  kCfWrap shape(SPoint(0, 0), 200, 100);
  // With no fill left on the shape, the colour found below must come from the profile.
  shape.Qry_Style().ClearFill();
  // The property name is given in lower case here and still matches; the value becomes the file
  // name without its ".xml".
  Drop(shape, "fillprofile", "Wood");
  EXPECT_EQ(read, std::vector<std::string>{"<Fill Type=\"1\"/>"});
  viColor colour;
  ASSERT_TRUE(shape.Qry_Style().Qry_FillColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0x123456u);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5539"});
}

TEST_F(kCfWrapDropTest, AFillProfileNameThatLeavesTheFolderOrDoesNotParseChangesNothing)
{
  // Six names leave the folder or contain a path, one has no file, and one names XML that breaks
  // off. None reaches the fill reader, so the log stays empty and the red fill set beforehand
  // remains.
  for (const char* name : {"..\\..\\x", "../secret", "..", "/etc/hosts", "C:secret", "sub/Wood", "Missing", "Broken"}) {
    SCOPED_TRACE(name);
    kCfWrap shape(SPoint(0, 0), 200, 100);
    shape.Qry_Style().SetFill(0xFF, 1, 0);
    Drop(shape, "FillProfile", name);
    viColor colour;
    ASSERT_TRUE(shape.Qry_Style().Qry_FillColor(colour));
    EXPECT_EQ(colour.Qry_RGB(), 0xFFu);
  }
  EXPECT_TRUE(read.empty());
  EXPECT_TRUE(m_machine.commands.empty());
}

TEST_F(kCfWrapDropTest, ShapeFillGetPutsTheFillsXmlOnTheClipboard)
{
  kCfWrap shape(SPoint(0, 0), 200, 100);
  shape.Qry_Style().SetFill(0xFF, 1, 0);
  Drop(shape, "ShapeFillGet", "");
  EXPECT_EQ(copied, std::vector<std::string>{"<Fill Type=\"1\"/>"});
  EXPECT_TRUE(m_machine.commands.empty()) << "nothing is recorded";

  kCfWrap unfilled(SPoint(0, 0), 200, 100);
  // Removes the fill component itself, so the shape has nothing to convert; the count of 1 is the
  // copy made by the first shape.
  unfilled.Qry_Style().Exec_RemoveComponent(RUNTIME_CLASS(ksFill));
  Drop(unfilled, "ShapeFillGet", "");
  EXPECT_EQ(copied.size(), 1u) << "no fill, nothing copied";
}
}  // namespace kcfwrap_attrib_test
