/*
 * Sends mouse events to both kinds of icon layer and checks what comes back: the ids selected, the
 * calls the fake icons log, and the drag data or command text left in the window context. Tool
 * tips and the drawing of selection handles are checked on the same fixture. The typed suites run
 * one body for each layer kind and hold the shared behaviour; the later fixtures cover what only
 * one kind offers. Reading drag data or command text takes it out of the context, so each check
 * must follow directly on the event it is about.
 */
#include "core/display/DragRecord.h"
#include "core/testing/GlobalsFixture.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/IconDragData.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/iconlayers/kIconToolTip.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/ShapeCmdFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace icon_layer_input_test {
namespace {

// An icon over its bounds that notes being told of its selection.
class IconBox : public FakeMember {
public:
  using FakeMember::FakeMember;
  // The tolerance is ignored, so a hit depends only on the bounds and the points in the tests need
  // no allowance for it.
  bool Qry_IsNear(const SPoint& point, double) const override { return bounds.Contains(point); }
  void Ntfy_selected(kDrawWndContext&) override { Note("selected"); }
};

// A navigation item that makes the tip it is given.
class NavItem : public IconBox, public INavItemToolTip {
public:
  // Passes no log on, unlike the icons that the fixture's Add makes.
  NavItem(const SRect& bounds, std::string tip) : IconBox(bounds), tip(std::move(tip)) {}
  // An empty text answers null, which stands for an item without a tip. The identifier is read at
  // the call, so the tip carries the one the icon has in its layer by then.
  std::unique_ptr<kIconToolTip> Qry_NavToolTip() const override
  {
    return tip.empty() ? nullptr : std::make_unique<kIconToolTip>(tip, bounds, Qry_Id());
  }
  std::string tip;
};

// These must equal the numbers behind the kProp constants the layers read, kPropCmd for kCmd and
// so on; with another number the layer would find no value and the test would see nothing offered.
constexpr WORD kCmd = 1;
constexpr WORD kSubCmd = 2;
constexpr WORD kDCMode = 3;
constexpr WORD kSymbSetPath = 7;
constexpr WORD kFile = 8;
constexpr WORD kToolMsg = 11;
constexpr WORD kName = 17;
constexpr WORD kS1 = 23;
constexpr WORD kS2 = 24;
constexpr WORD kDragCursor = 25;
constexpr WORD kLinkText = 2602;

// The globals' drag formats, an icon layer of the kind with the icons added to it, and a window
// context without a window (hit tolerance 0).
template <class Layer>
class IconInput : public LoadedGlobalsFixture {
protected:
  void SetUp() override
  {
    // The base goes first because it provides m_globals, which the next lines ask for the formats.
    LoadedGlobalsFixture::SetUp();
    m_shape = m_globals->GetShapeClipFormat();
    m_record = m_globals->GetRtfClipFormat();
    // Format 0 is how the tests recognise that nothing was offered, so a real format of 0 would
    // make those checks meaningless.
    ASSERT_NE(m_shape, 0u);
    ASSERT_NE(m_record, 0u);
  }

  // Icons side by side: icon i over x 100 i to 100 i + 40, y 0 to 40.
  std::vector<DWORD> AddIcons(int count)
  {
    // The rectangle takes left, top, right, bottom with y growing upwards, hence 40 before 0.
    // Identifiers come back in the order of the icons, so ids[i] belongs to icon i.
    std::vector<DWORD> ids;
    for (int i = 0; i < count; ++i)
      ids.push_back(Add(SRect(i * 100, 40, i * 100 + 40, 0)));
    return ids;
  }
  // Adding notes the style the icon is given; the log starts after it.
  DWORD Add(const SRect& bounds)
  {
    // The layer owns the icon from here on; tests reach it again by its identifier through Icon.
    const DWORD id = layer.Exec_AddShape(std::make_unique<IconBox>(bounds, &log), false);
    log.clear();
    return id;
  }
  // Takes only the identifier of an icon still in the layer, as the pointer found is dereferenced
  // without a check.
  kShape& Icon(DWORD id)
  {
    kShape* icon = nullptr;
    layer.Qry_Shapes().Qry_FindById(id, icon);
    return *icon;
  }
  // The middle of icon i as AddIcons places it: icon 2 covers x 200 to 240, so its point is (220,
  // 20).
  static SPoint In(int icon) { return SPoint(icon * 100 + 20, 20); }
  // Lies in the gap between icon 0, which ends at x 40, and icon 1, which starts at x 100.
  static SPoint Empty() { return SPoint(70, 20); }

  void Mouse(int kind, const SPoint& point, unsigned flags = 0)
  {
    // Every event carries the fixture's one context, so what a handler leaves there stays until
    // Drag or TakeCommandText fetches it.
    event_mouse event(&context, kind, flags, point, point);
    layer.Ntfy_event(event, machine);
  }
  void Click(const SPoint& point) { Mouse(event_mouse::kLeftDown, point, event_mouse::kLeftButton); }
  // A move with the left button flag and no click before it, so the layer has to pick the icon
  // itself when none is selected under the point.
  void DragOver(const SPoint& point) { Mouse(event_mouse::kMove, point, event_mouse::kLeftButton); }
  std::vector<DWORD> Selected() const
  {
    std::vector<DWORD> selected;
    layer.Qry_Shapes().Qry_SelectedIds(selected);
    return selected;
  }
  // The drag data the layer left, with the context's slot emptied.
  kDrawWndContext::DragData Drag() { return context.TakeDragData(); }
  // Data in another format gives no value instead of being read as a record, so a test asserts the
  // result before looking at its fields.
  std::optional<DragRecord> RecordOf(const kDrawWndContext::DragData& data) const
  {
    if (data.format != m_record)
      return std::nullopt;
    return DragRecord::Read(data.block);
  }

  Layer layer{"Icons"};
  CallLog log;
  kDrawWndContext context;
  // Handed to every Ntfy_event; its request list must stay empty, since the mouse only leaves data
  // in the context.
  RecordingMachine machine;
  UINT m_shape = 0;
  UINT m_record = 0;
};

template <class Layer>
class IconLayerInput : public IconInput<Layer> {};
using Kinds = ::testing::Types<kIconLayer, kIconLayerEx>;
// Each TYPED_TEST below runs once per layer kind. The fixture's base depends on the type
// parameter, which is why its members are reached through this->.
TYPED_TEST_SUITE(IconLayerInput, Kinds);

TYPED_TEST(IconLayerInput, AClickOnEmptySpaceClearsTheSelectionUnlessTheLayerKeepsIt)
{
  const std::vector<DWORD> ids = this->AddIcons(2);
  this->layer.Qry_Shapes().Exec_SelectById(ids[1]);
  this->Click(this->Empty());
  EXPECT_TRUE(this->Selected().empty());

  // The first click emptied the selection, so icon 1 is selected again; with the flag set, the
  // same click finds no icon and leaves it selected.
  this->layer.SetFlag(kLayer::kFlagSet, kIconLayer::kFlagKeepSelection, true);
  this->layer.Qry_Shapes().Exec_SelectById(ids[1]);
  this->Click(this->Empty());
  EXPECT_EQ(this->Selected(), std::vector<DWORD>{ids[1]});
  EXPECT_TRUE(this->machine.requests.empty());
}

TYPED_TEST(IconLayerInput, AClickOnTheSelectedIconChangesNothingAndOnAnotherSelectsOnlyThatOne)
{
  const std::vector<DWORD> ids = this->AddIcons(3);
  this->Click(this->In(1));
  EXPECT_EQ(this->Selected(), std::vector<DWORD>{ids[1]});
  EXPECT_EQ(this->log, (CallLog{"selected " + std::to_string(ids[1])}));

  this->log.clear();
  // The only selected icon is under the point, so the handler returns before it deselects or
  // notifies anything.
  this->Click(this->In(1));
  EXPECT_TRUE(this->log.empty()) << "the selected icon is not told again";

  // Adds icon 0 to the selected icon 1; the click on icon 2 must drop both.
  this->layer.Qry_Shapes().Exec_SelectById(ids[0]);
  this->Click(this->In(2));
  EXPECT_EQ(this->Selected(), std::vector<DWORD>{ids[2]});
  EXPECT_TRUE(this->machine.requests.empty());
}

TYPED_TEST(IconLayerInput, AMoveWithoutTheLeftButtonDoesNothing)
{
  const std::vector<DWORD> ids = this->AddIcons(1);
  // Gives a template icon something to offer, so the empty result there comes from the missing
  // button and not from a bare icon.
  this->Icon(ids[0]).SetProperty(kCmd, "ADDLINE");
  this->Mouse(event_mouse::kMove, this->In(0));
  EXPECT_TRUE(this->Selected().empty());
  EXPECT_EQ(this->Drag().format, 0u);
}

TYPED_TEST(IconLayerInput, ADragTakesTheSelectedIconUnderThePointElseSelectsTheIconUnderIt)
{
  const std::vector<DWORD> ids = this->AddIcons(3);
  // Every icon offers something: a command on a template palette, a link on an extended one.
  for (int i = 0; i < 3; ++i)
    this->Icon(ids[i]).SetProperty(kCmd, "CMD" + std::to_string(i));
  // An extended layer has no use for the icon's command: without this flag it looks for a drawing,
  // and with no workbook set it would offer nothing.
  if constexpr (std::is_same_v<TypeParam, kIconLayerEx>)
    this->layer.SetFlag(kLayer::kFlagSet, kIconLayerEx::kFlagEvidenceLinks, true);

  // Of the icons selected, the one under the point is dragged; the selection stays.
  this->layer.Qry_Shapes().Exec_SelectById(ids[0]);
  // Selecting by identifier adds to the selection, so icons 0 and 1 are both selected when the
  // drag starts over icon 1.
  this->layer.Qry_Shapes().Exec_SelectById(ids[1]);
  this->DragOver(this->In(1));
  EXPECT_EQ(this->Selected(), (std::vector<DWORD>{ids[0], ids[1]}));
  // Fetching the data also empties the slot, so the next drag cannot pass on what this one left.
  EXPECT_NE(this->Drag().format, 0u);

  // Selected icons elsewhere are let go and the icon under the point dragged.
  this->DragOver(this->In(2));
  EXPECT_EQ(this->Selected(), std::vector<DWORD>{ids[2]});
  EXPECT_NE(this->Drag().format, 0u);

  // Nothing under the point: the selection goes and nothing is dragged.
  this->DragOver(this->Empty());
  EXPECT_TRUE(this->Selected().empty());
  EXPECT_EQ(this->Drag().format, 0u);
  EXPECT_TRUE(this->machine.requests.empty());
}

TYPED_TEST(IconLayerInput, TheToolTipIsThatOfTheFirstIconContainingThePoint)
{
  // Icon 1 lies over the middle of icon 0 and under icon 2.
  const DWORD first = this->Add(SRect(0, 40, 40, 0));
  const DWORD second = this->Add(SRect(20, 40, 60, 0));
  this->Icon(second).SetProperty(kToolMsg, "Second");
  const DWORD third = this->Add(SRect(50, 40, 90, 0));
  this->Icon(third).SetProperty(kToolMsg, "Third");
  // Starts with a text so the check below shows that it is overwritten even when the answer is
  // false.
  std::string text = "old";
  SRect bounds;
  // The point (30, 10) is in icon 0 and icon 1. The search ends at icon 0, the first in the list,
  // and does not go on to the tip of icon 1.
  EXPECT_FALSE(this->layer.Qry_ToolTipAt(SPoint(30, 10), text, bounds)) << "the first icon has no tip";
  EXPECT_EQ(text, "");
  EXPECT_EQ(bounds, SRect(0, 40, 40, 0));
  // The point (55, 0) is past icon 0 but on the lower edge of both icon 1 (x 20 to 60) and icon 2
  // (x 50 to 90); the earlier one answers.
  EXPECT_TRUE(this->layer.Qry_ToolTipAt(SPoint(55, 0), text, bounds)) << "edges count";
  EXPECT_EQ(text, "Second");
  EXPECT_EQ(bounds, SRect(20, 40, 60, 0));
  EXPECT_FALSE(this->layer.Qry_ToolTipAt(SPoint(95, 10), text, bounds));
  static_cast<void>(first);
}

TYPED_TEST(IconLayerInput, SelectedIconsDrawTheirHandlesInTheLayersOwnStyle)
{
  const std::vector<DWORD> ids = this->AddIcons(3);
  this->layer.Qry_Style().SetLineColor(COLORREF{0x0000FF}, std::int16_t{0});
  this->layer.Qry_Style().SetLinePattern(0);
  this->layer.Qry_Shapes().Exec_SelectById(ids[0]);
  this->layer.Qry_Shapes().Exec_SelectById(ids[2]);
  SDC dc;
  this->log.clear();
  this->layer.Draw_Handles(dc);
  ASSERT_EQ(this->log.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // Finding the text at position 0 makes this a test of the start of the entry, where the pen
    // set on the layer shows.
    EXPECT_EQ(this->log[i].rfind("outline pen 0000FF pattern 0 ", 0), 0u) << this->log[i];
    // The last four characters are "of " and one digit, so this holds only while identifiers have
    // a single digit. Entries 0 and 1 belong to icons 0 and 2, hence 2 * i.
    EXPECT_EQ(this->log[i].substr(this->log[i].size() - 4), "of " + std::to_string(ids[2 * i]));
  }

  // Icon 2 (x 200 to 240) is 3 pixels from a clip ending at x 197 and 4 from one ending at 196.
  this->log.clear();
  // Grown by the margin, icon 2 starts at x 197: a clip ending at 196 misses it, and one ending at
  // 197 touches its edge, which counts. Icon 0 grows only to x 43 and stays clear of both clips,
  // which start at 150.
  this->layer.Draw_SelectedIfVisible(dc, SRect(150, 40, 196, 0));
  EXPECT_TRUE(this->log.empty());
  this->layer.Draw_SelectedIfVisible(dc, SRect(150, 40, 197, 0));
  ASSERT_EQ(this->log.size(), 1u);
  EXPECT_EQ(this->log[0].substr(this->log[0].size() - 4), "of " + std::to_string(ids[2]));

  this->layer.Qry_Shapes().Exec_DeselectAll(this->context);
  this->log.clear();
  this->layer.Draw_Handles(dc);
  EXPECT_TRUE(this->log.empty());
}

// --- kIconLayer: template icons ---

using TemplateIcons = IconInput<kIconLayer>;

TEST_F(TemplateIcons, AnIconWithAFileOffersItsBytesUnderTheShapeFormatAndAMissingFileNothing)
{
  const TempFolder folder;
  const std::string path = (folder / "symbol.kvd").string();
  // The explicit length keeps the zero byte in the middle, so the test would notice file bytes
  // being handled as a zero-terminated text.
  std::ofstream(path, std::ios::binary) << std::string("sym\0bol", 7);
  const std::vector<DWORD> ids = AddIcons(2);
  Icon(ids[0]).SetProperty(kFile, path);
  Icon(ids[1]).SetProperty(kFile, (folder / "missing.kvd").string());
  // The command would be offered if the icon had no file; naming a file, even a missing one, rules
  // it out.
  Icon(ids[1]).SetProperty(kCmd, "ADDLINE");

  DragOver(In(0));
  const kDrawWndContext::DragData data = Drag();
  EXPECT_EQ(data.format, m_shape);
  ASSERT_EQ(data.block.Size(), 7u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.block.Data()), 7), std::string("sym\0bol", 7));

  DragOver(In(1));
  EXPECT_EQ(Drag().format, 0u) << "a missing file offers nothing, not the command either";
}

TEST_F(TemplateIcons, AnIconWithACommandOffersTheRecordFieldByField)
{
  const std::vector<DWORD> ids = AddIcons(2);
  kShape& icon = Icon(ids[0]);
  // Eight characters more than the 292 bytes the command has in the record, to show that it is cut
  // and does not run into the next field.
  icon.SetProperty(kCmd, std::string(300, 'C'));
  icon.SetProperty(kSubCmd, "SUB");
  icon.SetProperty(kDragCursor, "#2443");
  icon.SetProperty(kS1, "first");
  icon.SetProperty(kS2, "second");

  DragOver(In(0));
  const kDrawWndContext::DragData data = Drag();
  ASSERT_EQ(data.format, m_record);
  ASSERT_EQ(data.block.Size(), DragRecord::kSize);
  const auto* bytes = reinterpret_cast<const char*>(data.block.Data());
  // The command fills its 292 bytes without a terminating zero; the sub-command starts at 292.
  EXPECT_EQ(std::string(bytes, 292), std::string(292, 'C'));
  EXPECT_EQ(std::string(bytes + 292, 4), std::string("SUB\0", 4));
  const std::optional<DragRecord> record = RecordOf(data);
  ASSERT_TRUE(record);
  // Reading must stop at the width of the field, as no zero marks the end of the command.
  EXPECT_EQ(record->keyword, std::string(292, 'C'));
  EXPECT_EQ(record->value1, "SUB");
  EXPECT_EQ(record->cursorName, "#2443");
  // The record's value2 and value3 hold the icon's kS1 and kS2; value1 is taken by the
  // sub-command.
  EXPECT_EQ(record->value2, "first");
  EXPECT_EQ(record->value3, "second");
  EXPECT_EQ(record->value4, "");
  EXPECT_EQ(record->value6, "");

  DragOver(In(1));
  EXPECT_EQ(Drag().format, 0u) << "an icon without file or command offers nothing";
}

// --- Double clicks ---

template <class Layer>
class DoubleClick : public IconInput<Layer> {
protected:
  // The command text a double click on the one selected icon with these properties leaves.
  std::string CommandOf(const kShape::PropertyMap& properties, const SPoint& at = SPoint(20, 20))
  {
    // A double click looks only at the first selected icon, so nothing else may be selected. The
    // icon is taken out again at the end, and taking the text empties the slot, so the calls in a
    // loop do not affect each other.
    this->layer.Qry_Shapes().Exec_DeselectAll(this->context);
    const DWORD id = this->Add(SRect(0, 40, 40, 0));
    this->Icon(id).Exec_ApplyPropertyMap(properties);
    this->layer.Qry_Shapes().Exec_SelectById(id);
    this->Mouse(event_mouse::kLeftDoubleClick, at);
    std::unique_ptr<kShape> removed = this->layer.Exec_RemoveShape(id);
    return this->context.TakeCommandText();
  }
};
TYPED_TEST_SUITE(DoubleClick, Kinds);

TYPED_TEST(DoubleClick, AStripeIconPutsItsPatternsCommandIntoTheCommandText)
{
  // Command and sub-command match in any letter case. ZIGZAG names no pattern, so its command
  // number is 0 and no text is left.
  const struct {
    const char* subCommand;
    const char* text;
  } cases[]{
      {"dash", "CMDID: 33365"},        {"SingleSolid", "CMDID: 33366"},
      {"DOUBLESOLID", "CMDID: 33361"}, {"DASHSOLID", "CMDID: 33359"},
      {"SOLIDDASH", "CMDID: 33367"},   {"INVISIBLE", "CMDID: 33363"},
      {"DOUBLEDASH", "CMDID: 33360"},  {"ZIGZAG", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(this->CommandOf({{kCmd, "setpattern"}, {kSubCmd, c.subCommand}}), c.text) << c.subCommand;
  // The icon ends at x 40, so the point at x 70 misses it, though DASH would otherwise give a
  // command.
  EXPECT_EQ(this->CommandOf({{kCmd, "SETPATTERN"}, {kSubCmd, "DASH"}}, SPoint(70, 20)), "") << "not under the point";
  EXPECT_TRUE(this->machine.requests.empty());
}

TYPED_TEST(DoubleClick, APaintIconStartsItsToolOnAnExtendedLayerOnly)
{
  const bool extended = std::is_same_v<TypeParam, kIconLayerEx>;
  // The mode matches in any letter case but is written in the layer's own spelling: "lpaint" with
  // "sets/trees" and "Oak" gives "LPaint:sets/trees\Oak". A missing path or name, or a mode that
  // is no paint tool, leaves no text.
  const struct {
    const char* name;
    kShape::PropertyMap properties;
    const char* text;
  } cases[]{
      {"line paint", {{kDCMode, "lpaint"}, {kSymbSetPath, "sets/trees"}, {kName, "Oak"}}, "LPaint:sets/trees\\Oak"},
      {"symbol paint", {{kDCMode, "SPAINT"}, {kSymbSetPath, "p"}, {kName, "n"}}, "SPaint:p\\n"},
      {"point paint", {{kDCMode, "PPaint"}, {kSymbSetPath, "p"}, {kName, "n"}}, "PPaint:p\\n"},
      {"no name", {{kDCMode, "LPaint"}, {kSymbSetPath, "p"}}, ""},
      {"no path", {{kDCMode, "LPaint"}, {kName, "n"}}, ""},
      {"another mode", {{kDCMode, "Fill"}, {kSymbSetPath, "p"}, {kName, "n"}}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(this->CommandOf(c.properties), extended ? c.text : "") << c.name;
}

// --- kIconLayerEx: evidence links and drawings ---

class ExtendedIcons : public IconInput<kIconLayerEx> {
protected:
  void SetUp() override
  {
    IconInput::SetUp();
    FlatCasebookServices flat;
    // Stands in for writing a flat casebook: notes the name of the single drawing it receives, or
    // "?" for any other count, and returns three bytes that the drag tests recognise by their
    // size.
    flat.write = [this](std::unique_ptr<kWrkBk> workbook) {
      written.push_back(workbook->Qry_DrawingCount() == 1 ? workbook->Qry_DrawingAt(0)->GetName() : "?");
      return GlobalBlock(std::vector<BYTE>{1, 2, 3});
    };
    // The services are shared beyond this fixture and the writer captures this, so the previous
    // ones are kept and must be put back before the fixture goes.
    m_previousFlat = SetFlatCasebookServices(flat);
  }
  void TearDown() override
  {
    SetFlatCasebookServices(m_previousFlat);
    IconInput::TearDown();
  }
  kDrawing& AddDrawing(const std::string& name)
  {
    return *workbook.Exec_AppendDrawing(std::make_unique<kDrawing>(name, kDgmScale(2, 2, 20.0, 762)));
  }

  kWrkBk workbook;
  std::vector<std::string> written;

private:
  FlatCasebookServices m_previousFlat;
};

TEST_F(ExtendedIcons, TheRightButtonSelectsAndClicksPassOverIconsMarkedSo)
{
  // Icon 1 lies over icon 0 and is marked to be passed over.
  const DWORD under = Add(SRect(0, 40, 40, 0));
  const DWORD over = Add(SRect(0, 40, 40, 0));
  // The mark is on the first icon in the list, which a click would otherwise take; selecting the
  // second shows that the first was passed over.
  Icon(under).SetFlag(1, kIconLayerEx::kIconNotSelectable, true);
  Mouse(event_mouse::kRightDown, SPoint(20, 20), event_mouse::kRightButton);
  EXPECT_EQ(Selected(), std::vector<DWORD>{over});

  kIconLayer plain("Icons");
  const DWORD id = plain.Exec_AddShape(std::make_unique<IconBox>(SRect(0, 40, 40, 0)), false);
  event_mouse event(&context, event_mouse::kRightDown, event_mouse::kRightButton, SPoint(20, 20), SPoint(20, 20));
  plain.Ntfy_event(event, machine);
  std::vector<DWORD> selected;
  // The query answers false when no icon is selected.
  EXPECT_FALSE(plain.Qry_Shapes().Qry_SelectedIds(selected)) << "a template palette ignores the right button";
  static_cast<void>(id);
}

TEST_F(ExtendedIcons, AnEvidenceLinkLayerOffersLinkRecordsAndMayClearTheSelection)
{
  layer.SetFlag(kLayer::kFlagSet, kIconLayerEx::kFlagEvidenceLinks, true);
  const std::vector<DWORD> ids = AddIcons(2);
  Icon(ids[0]).SetProperty(kLinkText, "guid-1|photo.jpg");
  Icon(ids[0]).SetProperty(kName, "Photo 1");
  Icon(ids[1]).SetProperty(kDragCursor, "#2500");

  DragOver(In(0));
  std::optional<DragRecord> record = RecordOf(Drag());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->keyword, "LINKEV");
  EXPECT_EQ(record->value1, "");
  // The icon names no drag cursor, so the record carries the default one for links; icon 1 below
  // brings its own.
  EXPECT_EQ(record->cursorName, "CAMERA");
  EXPECT_EQ(record->value2, "guid-1|photo.jpg");
  EXPECT_EQ(record->value3, "Photo 1");
  EXPECT_EQ(Selected(), std::vector<DWORD>{ids[0]});

  // The drag lets icon 0 go, selects icon 1 and offers its link, and only then clears the
  // selection, so the record is there although nothing stays selected.
  layer.SetFlag(kLayer::kFlagSet, kIconLayerEx::kFlagClearAfterLinkDrag, true);
  DragOver(In(1));
  record = RecordOf(Drag());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->cursorName, "#2500");
  EXPECT_TRUE(Selected().empty());
}

TEST_F(ExtendedIcons, ADrawingWithASymbolCommandOffersItsRecordAndAnyOtherItsFlatCasebook)
{
  kDrawing& symbol = AddDrawing("Oak");
  symbol.SetProperty(kSymbSetPath, "sets/trees");
  kLayer* symbolLayer = symbol.Exec_AddLayer("Symbol");
  symbolLayer->SetProperty(kCmd, "ADDSHAPE");
  symbolLayer->SetProperty(kSubCmd, "TREE");
  symbolLayer->SetProperty(kDragCursor, "#2444");
  // A layer named so in another case is no symbol layer.
  AddDrawing("Birch").Exec_AddLayer("symbol")->SetProperty(kCmd, "ADDSHAPE");
  AddDrawing("Pond");
  // Icons and drawings are matched by place in their lists: icons 0, 1 and 2 stand for Oak, Birch
  // and Pond, and icon 3 has no drawing.
  layer.SetWorkbook(&workbook);
  const std::vector<DWORD> ids = AddIcons(4);
  Icon(ids[0]).SetProperty(kS1, "first");
  Icon(ids[0]).SetProperty(kS2, "second");

  DragOver(In(0));
  const std::optional<DragRecord> record = RecordOf(Drag());
  ASSERT_TRUE(record);
  // The record is put together from three sources: command, sub-command and cursor from the
  // drawing's "Symbol" layer, value2 and value3 from the icon, and value4 and value6 from the
  // drawing's path and name.
  EXPECT_EQ(record->keyword, "ADDSHAPE");
  EXPECT_EQ(record->value1, "TREE");
  EXPECT_EQ(record->cursorName, "#2444");
  EXPECT_EQ(record->value2, "first");
  EXPECT_EQ(record->value3, "second");
  EXPECT_EQ(record->value4, "sets/trees");
  EXPECT_EQ(record->value6, "Oak");

  DragOver(In(1));
  kDrawWndContext::DragData data = Drag();
  EXPECT_EQ(data.format, m_shape);
  EXPECT_EQ(data.block.Size(), 3u);
  DragOver(In(2));
  EXPECT_EQ(Drag().format, m_shape);
  // Oak is missing because its record needs no casebook written.
  EXPECT_EQ(written, (std::vector<std::string>{"Birch", "Pond"}));
  EXPECT_EQ(workbook.Qry_DrawingCount(), 3) << "clones go, the drawings stay";

  DragOver(In(3));
  EXPECT_EQ(Drag().format, 0u) << "an icon beyond the drawings offers nothing";
  layer.SetWorkbook(nullptr);
  // Icon 0 offered a record before, so the empty result comes from the workbook being gone.
  DragOver(In(0));
  EXPECT_EQ(Drag().format, 0u) << "without a workbook nothing is offered";
}

TEST_F(ExtendedIcons, NavigationItemsGiveTheirToolTips)
{
  // A plain icon does not implement INavItemToolTip, so the layer skips it.
  AddIcons(1);
  const DWORD withTip = layer.Exec_AddShape(std::make_unique<NavItem>(SRect(0, 10, 10, 0), "Go north"), false);
  layer.Exec_AddShape(std::make_unique<NavItem>(SRect(20, 10, 30, 0), ""), false);
  std::vector<std::unique_ptr<kIconToolTip>> tips;
  // An entry already in the list must survive, as the layer appends its tips and does not clear
  // what the caller has collected.
  tips.push_back(std::make_unique<kIconToolTip>("kept", SRect(), 0));
  layer.Qry_ToolTips(tips);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0]->text, "kept");
  EXPECT_EQ(tips[1]->text, "Go north");
  EXPECT_EQ(tips[1]->rect, SRect(0, 10, 10, 0));
  EXPECT_EQ(tips[1]->id, withTip);
}

}  // namespace
}  // namespace icon_layer_input_test
