/*
 * Tests what a layer answers about itself: enabled commands, status hint, pending shape, attribute
 * lists, flags and measurements. Fake members with preset answers go into a real kLayer, so a
 * result shows the layer's own rule. The command tests load the globals first, because the
 * program's clipboard format is read from them, and describe layers as LayerState recipes from
 * which a fresh layer is built for each row. FakeClipboard swaps the global clipboard services and
 * must still be alive when the layer is asked. The text test uses a drawing that records the style
 * paths it is asked for.
 */
#include "core/seams/desktop/ClipboardServices.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "core/testing/GlobalsFixture.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "shapes/styles/ksDrawTracker.h"
#include "shapes/styles/ksText.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <utility>

// The numbered-list marker of a later subsystem, known by its class name.
class kCustomListMarker : public FakeMember {
  DECLARE_SERIAL(kCustomListMarker)

public:
  kCustomListMarker() = default;
  // The marker itself says yes to everything, so where a layer holding only a marker answers no,
  // the layer's own rule decided it.
  bool Qry_CommandEnabled(UINT, std::string&) override { return true; }
};
IMPLEMENT_SERIAL(kCustomListMarker, FakeMember, SerialSchemaOf("kCustomListMarker"))

namespace layer_answers_test {
namespace {
// A member that enables the listed commands, may be symbolic and writes "<name>" as measurements,
// with a hint while it is being drawn.
class Answering : public FakeMember {
public:
  // Inside the parentheses enabled and name mean the parameters, which hide the fields of the same
  // name.
  explicit Answering(std::set<UINT> enabled = {}, std::string name = "member")
      : FakeMember(SRect(0, 1, 1, 0)), enabled(std::move(enabled)), name(std::move(name))
  {}
  bool Qry_CommandEnabled(UINT command, std::string&) override { return enabled.count(command) != 0; }
  bool Qry_IsSymbolic() const override { return symbolic; }
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale&) const override { out << name; }
  UINT Qry_HintText(std::string& text) const override
  {
    text = "hint of " + name;
    return 77;
  }
  UINT Qry_TypeNameId() const override { return 5221; }

  std::set<UINT> enabled;
  std::string name;
  bool symbolic = false;
};

// Offers a DIB, the program's own format, both or nothing while it lives.
class FakeClipboard {
public:
  // An ownFormat of 0 means the program's format is not on offer. The services are global, so the
  // set that was in force is kept for the destructor to put back.
  FakeClipboard(bool dib, UINT ownFormat)
  {
    ClipboardServices services;
    services.getBlock = [dib, ownFormat](UINT format) {
      // The test against 0 keeps a request for format 0 from matching an ownFormat of 0.
      const bool offered = (format == kClipboardDibFormat && dib) || (ownFormat != 0 && format == ownFormat);
      return offered ? GlobalBlock(4) : GlobalBlock();
    };
    m_previous = SetClipboardServices(services);
  }
  ~FakeClipboard() { SetClipboardServices(m_previous); }
  // A copy would put the previous services back twice, the second time perhaps over a set
  // installed in between.
  FakeClipboard(const FakeClipboard&) = delete;
  FakeClipboard& operator=(const FakeClipboard&) = delete;

private:
  ClipboardServices m_previous;
};

class LayerCommands : public GlobalsFixture {
protected:
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    // m_globals comes from the base fixture, so its SetUp runs first. The paste rows later ask it
    // for the program's clipboard format.
    ASSERT_EQ(m_globals->LoadGlobals(), 1);
  }
};

// A recipe rather than a layer: members are held as factories because a unique_ptr cannot be
// copied, while states are copied from one another and into the table. The defaults give an empty
// layer with nothing on the clipboard.
struct LayerState {
  std::string name = "Layer";
  // Members, in order; each selected when its flag is set.
  std::vector<std::pair<std::function<std::unique_ptr<kShape>()>, bool>> members;
  // Selects an id that no member has, to see whether a rule skips it or lets it disable the
  // command.
  bool unresolvedSelected = false;
  bool rubberBand = false;
  bool pending = false;
  bool dib = false;
  bool ownFormat = false;
};

// The command set and the flag are captured by value, so the factory can run long after this call
// and builds a new member each time.
std::function<std::unique_ptr<kShape>()> Enabling(std::set<UINT> commands, bool symbolic = false)
{
  return [commands, symbolic] {
    auto member = std::make_unique<Answering>(commands);
    member->symbolic = symbolic;
    return member;
  };
}

std::function<std::unique_ptr<kShape>()> Marker()
{
  return [] { return std::make_unique<kCustomListMarker>(); };
}

TEST_F(LayerCommands, FollowTheRuleOfEachCommand)
{
  struct Case {
    const char* name;
    LayerState setup;
    UINT command;
    bool expected;
  };
  const auto one = [](std::set<UINT> commands) {
    LayerState s;
    s.members = {{Enabling(std::move(commands)), true}};
    return s;
  };
  LayerState none;
  LayerState filled;
  filled.members = {{Enabling({}), false}};
  LayerState twoOneMarker;
  twoOneMarker.members = {{Enabling({}), true}, {Marker(), true}};
  LayerState anyOfTwo;
  // Only the second member enables 192, which is enough for a rule that asks for any member.
  anyOfTwo.members = {{Enabling({}), true}, {Enabling({192}), true}};
  LayerState allButOne = anyOfTwo;
  LayerState symbolic;
  // The member enables no command at all, so a yes for 33356 can come only from its being
  // symbolic.
  symbolic.members = {{Enabling({}, true), true}};
  LayerState plain = one({});
  LayerState marker;
  marker.members = {{Marker(), true}};
  LayerState unresolvedWithOne = one({57634, 33351, 33810});
  unresolvedWithOne.unresolvedSelected = true;
  // The same layer plus the unresolved id, so the change from true to false for 33356 is due to
  // that id alone.
  LayerState unresolvedSymbolic = symbolic;
  unresolvedSymbolic.unresolvedSelected = true;
  LayerState dibOnly;
  dibOnly.dib = true;
  LayerState dibOnMeasurements = dibOnly;
  // The bitmap is the same as in dibOnly; the changed name alone turns command 57637 off.
  dibOnMeasurements.name = "Field Measurements";
  LayerState ownOnMeasurements;
  ownOnMeasurements.name = "Field Measurements";
  ownOnMeasurements.ownFormat = true;
  LayerState band;
  band.rubberBand = true;
  LayerState measurements;
  measurements.name = "Field Measurements";
  LayerState circuit;
  circuit.name = "Circuit";
  // Shows that the name is compared with its case here: 33811 is refused on Circuit but enabled on
  // circuit.
  LayerState lowerCircuit;
  lowerCircuit.name = "circuit";
  LayerState image;
  image.name = "Image";
  LayerState lowerImage;
  lowerImage.name = "image";
  LayerState pending;
  pending.pending = true;

  // Rows are best read in pairs. Command 33265 needs two selected members but not their consent:
  // it is on for twoOneMarker, whose first member enables nothing, and off for a single member.
  // Command 33811 is on for an empty layer and off with a rubber band, while 33810 stays on with
  // the band.
  const Case cases[] = {
      {"Copy with nothing selected", none, 57634, false},
      {"Cut with nothing selected", none, 57635, false},
      {"Flip with nothing selected", none, 33110, false},
      {"Bring to Front with nothing selected", none, 33280, false},
      {"Select All on an empty layer", none, 57642, false},
      {"Select All with members", filled, 57642, true},
      {"Group with a marker", twoOneMarker, 33351, false},
      {"Align with a marker", twoOneMarker, 202, false},
      {"alignment with two selected", twoOneMarker, 33265, true},
      {"alignment with one selected", plain, 33265, false},
      {"Rotate when any member enables it", anyOfTwo, 192, true},
      {"Copy unless every member enables it", allButOne, 57634, false},
      {"Copy when the only member enables it", one({57634}), 57634, true},
      {"Ungroup of a symbolic member", symbolic, 33356, true},
      {"Ungroup of a plain member", plain, 33356, false},
      {"a single command the member enables", one({33809}), 33809, true},
      {"a single command the member does not enable", plain, 33809, false},
      {"a single command of a marker", marker, 33809, false},
      {"an unresolved id is skipped by all", unresolvedWithOne, 57634, true},
      {"an unresolved id is skipped by group", unresolvedWithOne, 33351, true},
      {"an unresolved id disables single", unresolvedWithOne, 33813, false},
      {"an unresolved id disables ungroup", unresolvedSymbolic, 33356, false},
      {"Paste Replace without a bitmap", none, 33139, false},
      {"Paste Replace with a bitmap", dibOnly, 33139, true},
      {"Paste with a bitmap", dibOnly, 57637, true},
      {"Paste of a bitmap on the field measurements", dibOnMeasurements, 57637, false},
      {"Paste of the own format on the field measurements", ownOnMeasurements, 57637, true},
      {"Paste with nothing", none, 57637, false},
      {"the lasso zoom always", band, 33810, true},
      {"a tool", none, 33811, true},
      {"a tool with a rubber band", band, 33811, false},
      {"a tool on the field measurements", measurements, 33824, false},
      {"the line tool on Circuit", circuit, 33811, false},
      {"the text box tool on Circuit", circuit, 33824, true},
      {"the line tool on circuit", lowerCircuit, 33811, true},
      {"Image insert on a plain layer", none, 40809, true},
      {"Image insert on Image", image, 40809, false},
      {"DXF insert on image", lowerImage, 40810, true},
      {"DXF insert on the field measurements", measurements, 40810, false},
      {"Image insert with a rubber band", band, 40809, false},
      {"Image insert with a pending shape", pending, 40809, false},
  };
  for (const Case& c : cases) {
    // Each row gets its own layer, so neither selection nor pending shape carries over to the
    // next.
    kLayer layer(c.setup.name);
    for (const auto& [make, selected] : c.setup.members)
      layer.Exec_AddShape(make(), selected);
    if (c.setup.unresolvedSelected) {
      // The fake is never added to the layer and ends with this block, so the selection is left
      // with id 999 and no shape behind it.
      FakeMember gone(SRect(0, 1, 1, 0));
      gone.SetId(999);
      layer.Qry_Shapes().Exec_Select(gone);
    }
    if (c.setup.rubberBand)
      layer.SetRubberBand(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
    if (c.setup.pending)
      layer.Exec_SetPendingShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)), 33811);
    // Must live through the question below; it puts the previous services back at the end of each
    // row.
    FakeClipboard clipboard(c.setup.dib, c.setup.ownFormat ? m_globals->GetCmdClipFormat() : 0);
    std::string text;
    EXPECT_EQ(layer.Qry_CommandEnabled(c.command, text), c.expected) << c.name;
  }
}

TEST_F(LayerCommands, TheSymbolLayerHintsAtItsGlobalPropertiesWhileNothingIsSelected)
{
  // The hint depends on the exact name: Symbol gets it, symbol further down does not.
  kLayer symbol("Symbol");
  std::string text = "before";
  ASSERT_TRUE(symbol.Qry_SelectionStatus(text));
  EXPECT_EQ(text, "Press F7 to edit this symbol's global properties");

  symbol.Exec_AddShape(std::make_unique<Answering>(), true);
  // A false result must leave the caller's text alone, which this reset makes visible.
  text = "before";
  EXPECT_FALSE(symbol.Qry_SelectionStatus(text));
  EXPECT_EQ(text, "before");

  kLayer lower("symbol");
  EXPECT_FALSE(lower.Qry_SelectionStatus(text));
  EXPECT_EQ(text, "before");

  // With a shape pending, the status is that shape's hint text. The 33811 passed here comes back
  // as the tool from Qry_PendingShape below, while 5221 is the shape's own Qry_TypeNameId.
  lower.Exec_SetPendingShape(std::make_unique<Answering>(std::set<UINT>{}, "tool"), 33811);
  EXPECT_TRUE(lower.Qry_SelectionStatus(text));
  EXPECT_EQ(text, "hint of tool");
  UINT typeName = 0;
  std::int32_t tool = 0;
  kShape* shape = nullptr;
  ASSERT_TRUE(lower.Qry_PendingShape(typeName, tool, shape));
  EXPECT_EQ(typeName, 5221u);
  EXPECT_EQ(tool, 33811);
  EXPECT_EQ(shape, lower.Qry_PendingShape());
  // This layer has a selected member but no pending shape, and a selected one does not count.
  EXPECT_FALSE(symbol.Qry_PendingShape(typeName, tool, shape));
}

TEST_F(LayerCommands, AMissingItemIsReportedWithBothNames)
{
  kLayer layer("Form Entry");
  auto item = std::make_unique<Answering>();
  item->SetProperty(17, "Title");
  layer.Exec_AddShape(std::move(item), false);
  // None of these equals Title: the match is case-sensitive, and an empty name finds nothing. The
  // drawing can be null because no style is needed for an item that is not found.
  for (const std::string name : {"", "Missing", "title"}) {
    const kResult result = layer.Exec_SetShapeText(nullptr, name, "text");
    EXPECT_FALSE(result.m_ok) << name;
    EXPECT_EQ(result.m_msgNumber, 5220u) << name;
    EXPECT_NE(result.m_msgText.find("Item " + name + " is not found in layer Form Entry"), std::string::npos)
        << result.m_msgText;
    EXPECT_NE(result.m_msgText.find("@5-"), std::string::npos) << "module 5: " << result.m_msgText;
  }
}

// A drawing whose text style along any path has a font of height 77 centred both ways; it notes the
// paths it is asked about.
class StyledDrawing : public FakeDrawing {
public:
  StyledDrawing() : FakeDrawing("d") {}
  bool Qry_TextStyle(const std::vector<std::uint32_t>& path, ksText& merged) const override
  {
    // The query is const, which is why paths is mutable. The number of entries later shows how
    // often a style was merged.
    paths.push_back(path);
    LOGFONT font;
    font.lfHeight = 77;
    merged.SetFont(font);
    merged.SetHorzAlign(2);
    return true;
  }
  mutable std::vector<std::vector<std::uint32_t>> paths;
};

class LayerAnswers : public testing::Test {
protected:
  kLayer m_layer{"Layer"};
};

TEST_F(LayerAnswers, AMemberGetsItsTextAndOneWithoutATextComponentGetsOneFromTheMergedStyle)
{
  auto first = std::make_unique<Answering>();
  first->SetProperty(17, "Title");
  // The layer owns the member from here on, so the test keeps the id to look it up again.
  const DWORD firstId = m_layer.Exec_AddShape(std::move(first), false);
  auto second = std::make_unique<Answering>();
  second->SetProperty(17, "Title");
  const DWORD secondId = m_layer.Exec_AddShape(std::move(second), false);
  StyledDrawing drawing;

  // The first member has no text component, so one is made: the layer asks the drawing for the
  // style along layer id and member id, and the font height of 77 arrives in the new text.
  ASSERT_TRUE(m_layer.Exec_SetShapeText(&drawing, "Title", "New").m_ok);
  kShape* member = nullptr;
  m_layer.Qry_Shapes().Qry_FindById(firstId, member);
  const ksText* text = member->Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Qry_String(), "New");
  EXPECT_EQ(text->Qry_LogFont().lfHeight, 77);
  BYTE align = 0;
  // The drawing did put a horizontal alignment of 2 into the merged style, yet the component
  // reports none as set.
  EXPECT_FALSE(text->Qry_HorzAlign(align)) << "the alignments are given, not set";
  EXPECT_EQ(drawing.paths, (std::vector<std::vector<std::uint32_t>>{{m_layer.Qry_Id(), firstId}}));
  m_layer.Qry_Shapes().Qry_FindById(secondId, member);
  EXPECT_EQ(member->Qry_Style().Qry_Text(), nullptr) << "only the first match";

  ASSERT_TRUE(m_layer.Exec_SetShapeText(&drawing, "Title", "Again").m_ok);
  // Reads through the pointer from before: the second call changed the string of the same
  // component.
  EXPECT_EQ(text->Qry_String(), "Again");
  EXPECT_EQ(drawing.paths.size(), 1u) << "an existing component is not made again";
}

TEST_F(LayerAnswers, TheAttributePanelListsFollowTheLayersName)
{
  using Flags = std::vector<std::pair<std::uint32_t, int>>;
  // Each pair is a bit and the number of its flag set. These three close the list of every layer
  // tried here.
  const Flags common = {{0x800000, 1}, {0x4000000, 1}, {0x2000, 1}};
  // The vectors are compared element by element, so the flags that depend on the name must come
  // before the common ones.
  const auto with = [&common](Flags first) {
    first.insert(first.end(), common.begin(), common.end());
    return first;
  };
  struct Case {
    const char* name;
    std::vector<WORD> properties;
    Flags flags;
  };
  // The set numbers match the flag test below: set 5 is kept in property 96 and set 3 in the layer
  // flag word. STREETS thus adds bit 0x1 of the layer flag word, while the plain Layer has no
  // properties and just the common flags.
  const Case cases[] = {
      {"symbol",
       {17, 1, 2, 23, 24, 3, 21, 22, 20, 4, 10, 70, 71, 511, 13, 26, 14, 25, 11, 57, 9, 116, 117, 1901, 1908},
       with({{0x4, 1}, {0x8, 1}, {0x4, 5}, {0x1, 5}, {0x2, 5}, {0x10, 5}, {0x400, 1}, {0x100000, 1}, {0x80000, 1}})},
      {"Drag Image", {26}, with({{0x4, 1}})},
      {"STREETS", {}, with({{0x1, 3}})},
      {"Layer", {}, common},
  };
  for (const Case& c : cases) {
    kLayer layer(c.name);
    std::vector<WORD> properties;
    std::vector<ShapeFlagRow> rows;
    layer.Qry_AttribIds("page", properties, rows);
    Flags flags;
    for (const ShapeFlagRow& row : rows)
      flags.emplace_back(row.bit, row.flagSet);
    EXPECT_EQ(properties, c.properties) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
  }
  kLayer layer("Layer");
  std::vector<WORD> properties;
  std::vector<ShapeFlagRow> rows;
  layer.Qry_AttribIds("page", properties, rows);
  // The last row for this layer is bit 0x2000 of set 1, the end of the common list.
  EXPECT_EQ(rows.back().name, "SuppressPrint") << "the rows are the flag table's";
}

TEST_F(LayerAnswers, FlagSetFiveLivesInProperty96AndOtherSetsAreIgnored)
{
  // Property 96 holds the set as decimal text. 5 is binary 101; setting 0x2 gives 111, which is 7,
  // and clearing 0x1 then leaves 110, which is 6.
  m_layer.SetProperty(96, "5");
  m_layer.SetFlag(5, 0x2, true);
  EXPECT_EQ(m_layer.Qry_Property(96), "7");
  m_layer.SetFlag(5, 0x1, false);
  EXPECT_EQ(m_layer.Qry_Property(96), "6");
  // A set bit comes back as its own mask value rather than as 1.
  EXPECT_EQ(m_layer.Qry_Flag(5, 0x4), 0x4u);
  EXPECT_EQ(m_layer.Qry_Flag(5, 0x1), 0u);

  m_layer.SetFlag(3, 0x10, true);
  EXPECT_EQ(m_layer.Qry_LayerFlags(), 0x10u) << "set 3 is the layer flag word";
  // Set 1 has a place of its own: the layer flag word is still 0x10 at the end.
  m_layer.SetFlag(1, 0x2000, true);
  EXPECT_EQ(m_layer.Qry_Flag(1, 0x2000), 0x2000u);
  // Asking for all 32 bits shows that nothing was stored, and the two checks after the loop show
  // that nothing spilled into property 96 or the layer flag word.
  for (int other : {2, 4, 6}) {
    m_layer.SetFlag(other, 0x10, true);
    EXPECT_EQ(m_layer.Qry_Flag(other, 0xFFFFFFFF), 0u) << other;
  }
  EXPECT_EQ(m_layer.Qry_Property(96), "6");
  EXPECT_EQ(m_layer.Qry_LayerFlags(), 0x10u);
}

TEST_F(LayerAnswers, MeasurementsComeFromThePendingShapeWhileDrawingElseTheBandElseTheOnlySelected)
{
  const kDgmScale scale;
  // Uses a new stream for each call, so text from an earlier step cannot leak into the next.
  const auto written = [&] {
    std::ostringstream out;
    m_layer.Exec_WriteMeasurements(out, scale);
    return out.str();
  };
  m_layer.Exec_AddShape(std::make_unique<Answering>(std::set<UINT>{}, "a"), true);
  EXPECT_EQ(written(), "a");
  m_layer.Exec_AddShape(std::make_unique<Answering>(std::set<UINT>{}, "b"), true);
  EXPECT_EQ(written(), "") << "two selected";

  // The band wins although two members are still selected.
  m_layer.SetRubberBand(std::make_unique<Answering>(std::set<UINT>{}, "band"));
  EXPECT_EQ(written(), "band");

  auto pending = std::make_unique<Answering>(std::set<UINT>{}, "pending");
  // Taken before the move, which passes on ownership but leaves the shape where it is, so the
  // tracker's state can still be changed afterwards.
  ksDrawTracker* tracker = pending->Qry_Style().Exec_EnsureDrawTracker();
  m_layer.Exec_SetPendingShape(std::move(pending), 33811);
  // The band is still set, so the empty text shows that an idle pending shape does not fall
  // through to it.
  EXPECT_EQ(written(), "") << "a pending shape whose tracker is idle writes nothing";
  tracker->SetState(1);
  EXPECT_EQ(written(), "pending");
}
}  // namespace
}  // namespace layer_answers_test
