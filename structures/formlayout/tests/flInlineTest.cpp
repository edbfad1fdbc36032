/*
 * Checks the tags that sit on a form layout's lines, first the placing, keys, broadcasts and
 * records of flElement, then the label, commands, panel, painting and dragging that flInline adds.
 * Most tests build a tag straight on a segment, without a layout, and drive it through Ntfy_event,
 * Ntfy_broadcast or Draw. FakeCmdMachine keeps the commands a tag records, and loading a command's
 * snapshot back into a tag stands for an undo. Archive tests take bytes from Stored, look at
 * single positions or alter them, and pass them to Load.
 */
#include "structures/formlayout/flInline.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/base/GuidText.h"
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "core/tables/PropertyTables.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksText.h"
#include "structures/formlayout/tests/FormLayoutFixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace flinline_test {
using namespace form_fixtures;
constexpr UINT kVkLeft = 0x25;
constexpr UINT kVkUp = 0x26;
constexpr UINT kVkRight = 0x27;
// Property ids of a tag. The panel test below spells out the same numbers in its expected lists.
constexpr WORD kName = 17;
constexpr WORD kGuid = 1121;
constexpr WORD kRowType = 1901;
constexpr WORD kAffinity = 1908;
constexpr WORD kAutoAdd = 1912;

// A label along (0, 0)-(1000, 0) with band edges 10 above and 10 below its line.
std::unique_ptr<kLnSymb> Label()
{
  // Both edges are derived from this one axis, so they run parallel to the line handed to the
  // symbol at the end.
  const kLnWrap axis(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  std::vector<std::unique_ptr<kShape>> shadows;
  for (std::int32_t offset : {10, -10}) {
    auto shadow = std::make_unique<kLnShadow>(axis, offset);
    // Both edges are marked as bounds of the fill; the paint test expects the area between them to
    // be filled.
    shadow->SetFlag(1, ShapeFlag::kLnSymbFillBound, true);
    shadows.push_back(std::move(shadow));
  }
  return std::make_unique<kLnSymb>(std::move(shadows), std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
}

// With a length of 1000, a position reads directly as world units: 0.03 is 30 units from the
// start.
const olLn kLine(SPoint(0, 0), SPoint(1000, 0));

TEST(flElementPlace, PositionAndLengthStayOnTheLine)
{
  struct Case {
    const char* name;
    double length;
    double position;
    double requestedPosition;
    double requestedLength;
    double expectedPosition;
    double expectedLength;
  };
  // On a line of 1000; a NaN request leaves that value alone.
  const double none = std::nan("");
  // A position is held at least a third of the tag's length from the start: 90 / 3 = 30 units, or
  // 0.03. A length is cut to twice the distance to the nearer line end: at 0.25 that is 2 * 250 =
  // 500, at 0.5 it is the whole 1000. A tag of 1600 exceeds 1.5 * 1000, so its request for 0.1 is
  // ignored and it stays at 0.5.
  const Case cases[] = {
      {"longer than 1.5 lines sits in the middle", 1600, 0.5, 0.1, none, 0.5, 1600},
      {"position 0 keeps a third of the length", 90, 0.5, 0.0, none, 0.03, 90},
      {"0.9 L at 0.5 grows to at most L", 900, 0.5, none, 2000, 0.5, 1000},
      {"0.9 L at 0.25 grows to at most 0.5 L", 900, 0.25, none, 2000, 0.25, 500},
      {"a request that is no number", 90, 0.4, none, none, 0.4, 90},
  };
  for (const Case& c : cases) {
    flElement tag(1, kLine, c.position, c.length);
    // The position goes first because the greatest length depends on where the tag sits.
    tag.SetPosition(c.requestedPosition);
    tag.SetLength(c.requestedLength);
    EXPECT_NEAR(tag.Qry_Position(), c.expectedPosition, 1e-9) << c.name;
    EXPECT_NEAR(tag.Qry_Length(), c.expectedLength, 1e-9) << c.name;
  }
  flElement atStart(1, kLine, 0.5, 90);
  atStart.SetPosition(0.0);
  // The middle is 30 from the start while half the length is 45, so a moved tag may reach beyond
  // the end of its line.
  EXPECT_EQ(atStart.Qry_Segment().Qry_MidPoint(), SPoint(30, 0)) << "a third of 90 from the start";
  // Both ends coincide, so a third of the tag's length cannot be turned into a share of the line.
  // The plain range from 0 to 1 applies instead, and 1.4 becomes 1.0.
  flElement onNothing(1, olLn(SPoint(5, 5), SPoint(5, 5)), 0.5, 90);
  onNothing.SetPosition(1.4);
  EXPECT_EQ(onNothing.Qry_Position(), 1.0) << "a line without length keeps positions from 0 to 1";
}

TEST(flElementKeys, ArrowKeysMoveTheTagAlongItsLine)
{
  struct Case {
    const char* name;
    UINT key;
    unsigned flags;
    double expected;
  };
  // A vertical line upwards from (0, 0), 1000 long; one step is 1 unit (0.001).
  const Case cases[] = {
      {"up moves toward the end", kVkUp, 0, 0.501},
      {"left moves toward the end too", kVkLeft, 0, 0.501},
      {"Shift moves ten steps", kVkUp, event_mouse::kShift, 0.51},
      {"Shift with Ctrl moves one", kVkUp, event_mouse::kShift | event_mouse::kControl, 0.501},
  };
  for (const Case& c : cases) {
    // On a line of 1000 units, one step of 1 unit changes the position by 0.001 and ten steps
    // change it by 0.01, which gives 0.501 and 0.51 from 0.5.
    flElement tag(1, olLn(SPoint(0, 0), SPoint(0, 1000)), 0.5, 90);
    FakeCmdMachine machine;
    machine.path = {4, 5, 6};
    // The event carries no drawing context, so there is no pixel size to derive a step from, and a
    // step is one world unit.
    event_keyboard event(event_keyboard::kKeyDown, c.key, 1, nullptr, c.flags);
    tag.Ntfy_event(event, machine);
    EXPECT_NEAR(tag.Qry_Position(), c.expected, 1e-9) << c.name;
    // One key press records exactly one command. The assertion stops here on failure, since the
    // next lines read the first command.
    ASSERT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5553"}) << c.name;
    flElement restored;
    // The snapshot is loaded into a second tag so that the moved one stays untouched. Finding 0.5
    // in it shows that the command was recorded before the position changed.
    LoadObjectFromGlobalMem(restored, machine.commands[0].snapshot);
    EXPECT_EQ(restored.Qry_Position(), 0.5) << c.name << ": the snapshot holds the tag before the move";
  }
}

TEST(flElementBroadcasts, AnUnnamedTagIsNamedByItsRowTypeAndGetsAGuid)
{
  struct Case {
    const char* name;
    const char* rowType;
    const char* affinity;
    const char* given;
    const char* expected;
  };
  // The name depends on row type and affinity together: 10 with 0 gives IC, while 10 with 5 has no
  // name of its own and falls back to "unnamed". With row type 0 the affinity 40 gives TF. A name
  // that is already set wins over all of this, as the last row shows with a pair that would
  // otherwise give IC.
  const Case cases[] = {
      {"row type 10, affinity 0", "10", "0", "", "IC"},
      {"row type 10, affinity 5", "10", "5", "", "unnamed"},
      {"row type 0, affinity 40", "0", "40", "", "TF"},
      {"a named tag", "10", "0", "Total", "Total"},
  };
  kBroadcastResources resources{};
  for (const Case& c : cases) {
    flElement tag(1, kLine, 0.5, 90);
    tag.SetProperty(kRowType, c.rowType);
    tag.SetProperty(kAffinity, c.affinity);
    // An empty text counts as no name, which is what lets the broadcast fill one in.
    tag.SetProperty(kName, c.given);
    tag.Ntfy_broadcast("ZERURIZ_PRESAV", "", resources);
    EXPECT_EQ(tag.Qry_Property(kName), c.expected) << c.name;
  }
  // A fresh tag without a GUID, so that the first broadcast has to create one.
  flElement tag(1, kLine, 0.5, 90);
  tag.Ntfy_broadcast("ASSIGN_GUIDS", "", resources);
  const std::string guid = tag.Qry_Property(kGuid);
  EXPECT_TRUE(IsGuidText(guid));
  // The same broadcast again must find the GUID and keep it; a new one would break references that
  // hold the old text.
  tag.Ntfy_broadcast("ASSIGN_GUIDS", "", resources);
  EXPECT_EQ(tag.Qry_Property(kGuid), guid) << "a GUID stays";
}

TEST(flElementArchive, TheRecordHoldsSchemaFlagsShapeAndContents)
{
  // 0.25 and 90.5 are exact in binary, so the loaded values can be compared without a tolerance,
  // and 42 fits in the single byte checked below.
  flElement tag(42, kLine, 0.25, 90.5);
  tag.SetFlag(flElement::kFlagSet, 0x8, true);
  const std::vector<BYTE> bytes = Stored(tag);
  // A plain shape without properties or flags is stored to learn how long the shape part is,
  // because the line id comes right after it.
  kShape part;
  const std::vector<BYTE> shapePart = Stored(part);
  // Guards the index used for the line id below.
  ASSERT_GT(bytes.size(), 6 + shapePart.size());
  EXPECT_EQ(bytes[0], 3) << "schema";
  EXPECT_EQ(bytes[1], 1) << "flags present";
  // The lowest byte of the flag word. One byte of schema, one presence byte and four bytes of
  // flags put the shape part at offset 6.
  EXPECT_EQ(bytes[2], 0x8);
  EXPECT_EQ(bytes[6 + shapePart.size()], 42) << "the line id after the shape part";
  flElement loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.Qry_HostId(), 42);
  EXPECT_EQ(loaded.Qry_Position(), 0.25);
  EXPECT_EQ(loaded.Qry_Length(), 90.5);
  EXPECT_EQ(loaded.Qry_Line().Qry_End(), SPoint(1000, 0));
  // Storing the loaded tag again must give the same bytes, which also covers fields that have no
  // check of their own here.
  EXPECT_EQ(Stored(loaded), bytes);
}

// The bytes of a tag with a record of the older schema: the flag word given, and flag set 1's bit
// 0x4000000 set in the shape part.
std::vector<BYTE> OlderRecord(BYTE schema, DWORD flags)
{
  flElement tag(7, kLine, 0.5, 90);
  // Set on purpose, so that the test can see whether loading an older record clears it.
  tag.SetFlag(1, flElement::kStaleRowFlag, true);
  tag.SetFlag(flElement::kFlagSet, flags, true);
  // Written in the current layout first; the bytes are then cut down to the older form.
  std::vector<BYTE> bytes = Stored(tag);
  bytes[0] = schema;
  // Records below schema 2 have no flag part. With flags, bytes 1 to 5 go (the presence byte and
  // the four byte word); without flags only the presence byte was written, so byte 1 alone goes.
  // Schema 2 has the same layout as now and needs just its number changed.
  if (schema < 2)
    bytes.erase(bytes.begin() + 1, bytes.begin() + (flags != 0 ? 6 : 2));
  return bytes;
}

TEST(flElementArchive, OlderRecordsAreConverted)
{
  struct Case {
    const char* name;
    BYTE schema;
    DWORD flags;
    const char* autoAdd;
    DWORD remaining;
  };
  // In a schema 2 record bit 0x2 turns into the property value "20" and is taken out of the flags:
  // 0x6 leaves 0x4. Without that bit the property stays empty and the other flags are kept.
  const Case cases[] = {
      {"schema 2 with bit 2", 2, 0x2 | 0x4, "20", 0x4},
      {"schema 2 without it", 2, 0x4, "", 0x4},
      {"schema 1 without flags", 1, 0, "", 0},
  };
  for (const Case& c : cases) {
    flElement loaded;
    // Every case starts from a new tag, so a property or flag found afterwards comes from the
    // record.
    Load(loaded, OlderRecord(c.schema, c.flags));
    EXPECT_EQ(loaded.Qry_Property(kAutoAdd), c.autoAdd) << c.name;
    EXPECT_EQ(loaded.Qry_Flag(flElement::kFlagSet, 0xFFFFFFFF), c.remaining) << c.name;
    // The bit set in the older record must be gone, whatever the record's own flag word held.
    EXPECT_EQ(loaded.Qry_Flag(1, flElement::kStaleRowFlag), 0u) << c.name;
    EXPECT_EQ(loaded.Qry_HostId(), 7) << c.name;
  }
  // The counterpart for the current schema: the same bit is meaningful here and has to survive a
  // round trip.
  flElement current;
  current.SetFlag(1, flElement::kStaleRowFlag, true);
  flElement reloaded;
  Load(reloaded, Stored(current));
  EXPECT_EQ(reloaded.Qry_Flag(1, flElement::kStaleRowFlag), flElement::kStaleRowFlag) << "schema 3 keeps it";
}

TEST(flInlineArchive, TheLabelFollowsTheTagsRecordAndOldRowTypesConvert)
{
  flInline labelled(3, kLine, 0.5, 200, Label());
  // Unlike the second tag below, this one has an affinity, and its record has to come back byte
  // for byte.
  labelled.SetProperty(kAffinity, "0");
  const std::vector<BYTE> bytes = Stored(labelled);
  // Two schema numbers follow each other, the tag's first, because the tag's record wraps the
  // element's. The element's own bytes thus begin at offset 1.
  EXPECT_EQ(bytes[0], 1) << "the tag's own schema";
  EXPECT_EQ(bytes[1], 3) << "then the element's record";
  flInline loaded;
  Load(loaded, bytes);
  ASSERT_NE(loaded.Qry_Label(), nullptr);
  EXPECT_EQ(Stored(loaded), bytes);

  flInline bare(3, kLine, 0.5, 200, nullptr);
  // A row type of 13 with no affinity beside it is what triggers the conversion on loading.
  bare.SetProperty(kRowType, "13");
  const std::vector<BYTE> bareBytes = Stored(bare);
  // Needed before reading the last two bytes, which hold the missing label.
  ASSERT_GT(bareBytes.size(), 2u);
  EXPECT_EQ(bareBytes[bareBytes.size() - 2], 0) << "a null object";
  EXPECT_EQ(bareBytes.back(), 0);
  flInline old;
  Load(old, bareBytes);
  EXPECT_EQ(old.Qry_Label(), nullptr);
  // Both properties become "20", so this tag, unlike the labelled one, would not store to the same
  // bytes again.
  EXPECT_EQ(old.Qry_Property(kRowType), "20") << "13 without an affinity";
  EXPECT_EQ(old.Qry_Property(kAffinity), "20");
}

// Gives the command tests one tag without a label and a machine that records what it does. Undo
// loads the last snapshot into the tag but leaves the command in the list, so counts taken
// afterwards include undone commands.
class flInlineCommandTest : public ::testing::Test {
protected:
  flInlineCommandTest() { machine.path = {1, 2, 3}; }
  // Runs the command and answers whether it was enabled before.
  bool Run(UINT command)
  {
    std::string text;
    // Asked before the event is sent, because handling the command changes the state the answer
    // depends on.
    const bool enabled = tag.Qry_CommandEnabled(command, text);
    event_cmd event(command, nullptr);
    // Sent even if the command is disabled, so the tests also show that a disabled command changes
    // nothing.
    tag.Ntfy_event(event, machine);
    return enabled;
  }
  // Undoes the last recorded change.
  void Undo() { LoadObjectFromGlobalMem(tag, machine.commands.back().snapshot); }

  flInline tag{1, kLine, 0.5, 200, nullptr};
  FakeCmdMachine machine;
};

TEST_F(flInlineCommandTest, GuidCommandsAreEnabledOnlyWhenTheyChangeSomethingAndUndo)
{
  // There is no GUID to clear yet, so the command is disabled and records nothing.
  EXPECT_FALSE(Run(Commands::kTagClearGuid));
  EXPECT_TRUE(machine.commands.empty());
  EXPECT_TRUE(Run(Commands::kTagCreateGuid));
  const std::string guid = tag.Qry_Property(kGuid);
  EXPECT_TRUE(IsGuidText(guid));
  EXPECT_EQ(guid, AsciiUpper(guid));
  // The second attempt finds a GUID and is disabled; the count of one command below shows that it
  // left no record either.
  EXPECT_FALSE(Run(Commands::kTagCreateGuid));
  EXPECT_EQ(tag.Qry_Property(kGuid), guid) << "a set GUID stays";
  ASSERT_EQ(machine.commands.size(), 1u);
  EXPECT_EQ(machine.commands[0].kind, "kCmdMorphShape");
  EXPECT_EQ(machine.commands[0].description, "Create GUID");
  EXPECT_EQ(machine.commands[0].path, (std::vector<DWORD>{1, 2, 3}));
  EXPECT_TRUE(Run(Commands::kTagClearGuid));
  EXPECT_EQ(tag.Qry_Property(kGuid), "");
  // Takes back the clearing, the latest command, and not the creation before it.
  Undo();
  EXPECT_EQ(tag.Qry_Property(kGuid), guid) << "one undo restores it";
}

TEST_F(flInlineCommandTest, IgnoreInXmlSetsAndClearsItsFlagAndUndoes)
{
  // The flag starts clear, so there is nothing to take back and this run leaves no command.
  EXPECT_FALSE(Run(Commands::kTagKeepInXml));
  EXPECT_TRUE(Run(Commands::kTagIgnoreInXml));
  EXPECT_EQ(tag.Qry_Flag(1, flInline::kIgnoreInXml), flInline::kIgnoreInXml);
  EXPECT_FALSE(Run(Commands::kTagIgnoreInXml));
  Undo();
  EXPECT_EQ(tag.Qry_Flag(1, flInline::kIgnoreInXml), 0u);
  // Set directly and without a command, because the undo above cleared the flag and the next
  // command needs it set.
  tag.SetFlag(1, flInline::kIgnoreInXml, true);
  EXPECT_TRUE(Run(Commands::kTagKeepInXml));
  EXPECT_EQ(tag.Qry_Flag(1, flInline::kIgnoreInXml), 0u);
  EXPECT_EQ(machine.commands.back().description, "Don't Ignore in Casebook XML");
  // Four runs, but two commands: the two runs that were disabled recorded none.
  EXPECT_EQ(machine.commands.size(), 2u);
}

TEST_F(flInlineCommandTest, PropertiesOpenTheTagsStyleEditorAndOtherCommandsAreIgnored)
{
  Run(Commands::kProperties);
  // An id the tag does not handle. The single command counted below belongs to the properties call
  // before it.
  Run(33280);
  ASSERT_EQ(machine.commands.size(), 1u);
  EXPECT_EQ(machine.commands[0].kind, "kCmdEditStyle");
  EXPECT_EQ(machine.commands[0].description, "Tag Properties");
  // The order of the pages matters as well as their numbers.
  EXPECT_EQ(machine.commands[0].pages, (std::vector<UINT>{1021, 1020, 1022}));
}

TEST_F(flInlineCommandTest, ATypedLengthHasAFloorOf100TwipsAndUndoes)
{
  const kDgmScale scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200};
  CBitmap bitmap{20, 20, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc(&device, scale, false);
  kDrawWndContext context(nullptr, &dc);
  // The floor is worked out with the same scale the event's context uses, since the typed length
  // arrives in logical units and not in twips.
  const std::int32_t floor = scale.TwipsToLogical(100);
  // Keeps the first typed value, floor - 2, above zero, so that the case tests the floor and not a
  // zero or negative length.
  ASSERT_GT(floor, 2);
  struct Case {
    const char* name;
    std::int32_t typed;
    double expected;
  };
  // A length 2 units short is raised to the floor; one 100 units above it is taken as typed.
  const Case cases[] = {{"below 100 twips", floor - 2, static_cast<double>(floor)},
                        {"longer", floor + 100, floor + 100.0}};
  for (const Case& c : cases) {
    event_shapeAttrib event(&context, "SetDimension", "", "_length_", "Change Length", c.typed, 0, 0);
    tag.Ntfy_event(event, machine);
    EXPECT_EQ(tag.Qry_Length(), c.expected) << c.name;
    EXPECT_EQ(machine.commands.back().kind, "kCmdMorphShape") << c.name;
    EXPECT_EQ(machine.commands.back().description, "Change Length") << c.name;
    // Also brings the tag back to 200 for the next case, as both cases share the fixture's tag.
    Undo();
    EXPECT_EQ(tag.Qry_Length(), 200) << c.name << ": one undo restores it";
  }
}

TEST(flInlineAttribs, ThePanelListsTheRowPropertiesAndFlagsInOrder)
{
  struct Case {
    const char* name;
    const char* rowType;
    std::vector<WORD> ids;
  };
  // Row type 10 adds 1902, 1903 and 1912 between 508 and 1914; the rest of the list is the same
  // for both types.
  const Case cases[] = {
      {"row type 0", "0", {1121, 17, 1901, 1908, 508, 1914, 1103, 1101, 1913, 1911}},
      {"row type 10", "10", {1121, 17, 1901, 1908, 508, 1902, 1903, 1912, 1914, 1103, 1101, 1913, 1911}},
  };
  for (const Case& c : cases) {
    flInline tag(1, kLine, 0.5, 200, nullptr);
    tag.SetProperty(kRowType, c.rowType);
    std::vector<WORD> ids;
    std::vector<ShapeFlagRow> flags;
    tag.Qry_AttribIds("Form Rows", ids, flags);
    EXPECT_EQ(ids, c.ids) << c.name;
    // Reduced to flag set and bit, so that the comparison leaves out whatever else a row carries.
    std::vector<std::pair<int, std::uint32_t>> entries;
    for (const ShapeFlagRow& row : flags)
      entries.emplace_back(row.flagSet, row.bit);
    // The flags do not depend on the row type. The order counts too, and bit 0x4000000 of set 1 is
    // the one the archive tests see removed from older records.
    EXPECT_EQ(entries, (std::vector<std::pair<int, std::uint32_t>>{
                           {14, 0x4}, {1, 0x4000000}, {1, 0x2000}, {14, 0x1}, {14, 0x8}, {1, 0x40000000}}))
        << c.name;
  }
}

TEST(flInlineLabel, TheLabelShowsTheTrimmedNameInTheTagsStyle)
{
  struct Case {
    const char* name;
    const char* rowType;
    bool ignored;
    const char* text;
  };
  // Row type 10 appends " []" to the shown text. Being ignored leaves the text alone and shows as
  // an underline instead.
  const Case cases[] = {
      {"a plain row", "0", false, "Driver"},
      {"row type 10", "10", false, "Driver []"},
      {"ignored in casebook XML", "0", true, "Driver"},
  };
  const kDgmScale scale;
  CBitmap bitmap{50, 50, 32};
  CDC device = CDC::ForBitmap(bitmap);
  for (const Case& c : cases) {
    SDC dc(&device, scale, false);
    flInline tag(1, kLine, 0.5, 200, Label());
    // The blanks on both sides must be missing from the label, while the property keeps the name
    // as given.
    tag.SetProperty(kName, "  Driver ");
    tag.SetProperty(kRowType, c.rowType);
    tag.SetFlag(1, flInline::kIgnoreInXml, c.ignored);
    LOGFONT font;
    InitDefaultLogFont(font);
    // The tag gets a text style of its own, from which the label takes its font.
    tag.Qry_Style().Exec_EnsureText(font, 0, 0);
    tag.Qry_Style().SetProfile(6);
    // Drawing is enough to bring the label's text and style up to date; no separate update call is
    // made here.
    tag.Draw(dc);
    const ksText* text = tag.Qry_Label()->Qry_Style().Qry_Text();
    ASSERT_NE(text, nullptr) << c.name;
    EXPECT_EQ(text->Qry_String(), c.text) << c.name;
    EXPECT_EQ(text->Qry_LogFont().lfUnderline, c.ignored ? 1 : 0) << c.name;
    EXPECT_EQ(tag.Qry_Label()->Qry_Style().Qry_RawProfile(), 6) << c.name << ": the tag's style";
  }
}

TEST(flInlinePaint, TheLabelPaintsAlongTheSpanInTheTagsColours)
{
  // A label band 10 to either side of the span (50, 100)-(150, 100), filled black by the tag's style
  // whatever the label's own style says.
  const kDgmScale scale;
  CBitmap bitmap{200, 200, 32};
  CDC device = CDC::ForBitmap(bitmap);
  device.FillSolidRect(0, 0, 200, 200, 0xFFFFFF);
  SDC dc(&device, scale, false);
  std::unique_ptr<kLnSymb> label = Label();
  // A green fill that must not show up: black pixels below prove that the tag's fill took its
  // place.
  label->Qry_Style().SetFill(COLORREF{0x00FF00}, 1, 0);
  // The tag is 100 long and centred at x 100 of a line of 200, which gives the span from x 50 to x
  // 150.
  flInline tag(1, olLn(SPoint(0, 100), SPoint(200, 100)), 0.5, 100, std::move(label));
  // The label was built along (0, 0)-(1000, 0) and has to be fitted to the tag's span.
  tag.Exec_UpdateLabel();
  tag.Qry_Style().SetFill(COLORREF{0x000000}, 1, 0);
  tag.Qry_Style().SetLineColor(COLORREF{0x000000}, 0);
  tag.Draw(dc);
  EXPECT_EQ(device.GetPixel(100, 100), COLORREF{0x000000}) << "inside the band";
  // 5 from the line and so inside the band of 10; the next point is 30 away, and the last lies 30
  // before the span begins.
  EXPECT_EQ(device.GetPixel(100, 105), COLORREF{0x000000});
  EXPECT_EQ(device.GetPixel(100, 130), COLORREF{0xFFFFFF}) << "beyond the band";
  EXPECT_EQ(device.GetPixel(20, 100), COLORREF{0xFFFFFF}) << "before the span";
}

TEST(flInlineHit, TheQuadSpansTheLabelWidenedByHalfTheThickness)
{
  flInline tag(1, kLine, 0.5, 200, Label());
  tag.Exec_UpdateLabel();
  // Half of 8 widens the band from 10 to 14 on either side, so 13 is a hit and 40 is not, even
  // with a tolerance of 0.
  tag.Qry_Style().SetProfile(8);
  // The label along the span (400, 0)-(600, 0), 10 to either side, widened by 4.
  EXPECT_TRUE(tag.Qry_IsNear(SPoint(500, 13), 0.0));
  EXPECT_TRUE(tag.Qry_IsNear(SPoint(410, -13), 0.0));
  EXPECT_FALSE(tag.Qry_IsNear(SPoint(500, 40), 0.0));
  // This point lies on the tag's line but 100 before the span starts at 400.
  EXPECT_FALSE(tag.Qry_IsNear(SPoint(300, 0), 0.0)) << "beyond the span";

  flInline bare(1, kLine, 0.5, 200, nullptr);
  // Without a label the quad reaches 4 to either side: 3 is inside, 6 is outside, and even a
  // tolerance of 50 does not change that.
  bare.Qry_Style().SetProfile(8);
  EXPECT_TRUE(bare.Qry_IsNear(SPoint(500, 3), 0.0)) << "inside the quad of half the thickness";
  EXPECT_FALSE(bare.Qry_IsNear(SPoint(500, 6), 50.0)) << "without a label only the quad counts";
  const kDgmScale scale;
  CBitmap bitmap{50, 50, 32};
  CDC device = CDC::ForBitmap(bitmap);
  device.FillSolidRect(0, 0, 50, 50, 0xFFFFFF);
  SDC dc(&device, scale, false);
  bare.Draw(dc);
  bare.Draw_Handles(dc);
  // Samples every seventh pixel in both directions; the first painted one ends the test.
  for (int x = 0; x < 50; x += 7)
    for (int y = 0; y < 50; y += 7)
      ASSERT_EQ(device.GetPixel(x, y), COLORREF{0xFFFFFF}) << "a tag without a label draws nothing";
}

TEST(flInlineDrag, ATagDraggedOverAHorizontalLineMovesOntoIt)
{
  FakeFormLayout layout;
  flLine& vertical = AddLine(layout, SPoint(0, 0), SPoint(0, 1000));
  flLine& horizontal = AddLine(layout, SPoint(200, 600), SPoint(1200, 600));
  // The tag starts in the middle of the vertical line, at (0, 500), which is where the mouse goes
  // down.
  flInline& tag = AddTag(layout, vertical, 0.5, 100.0);
  event_mouse down(nullptr, event_mouse::kLeftDown, event_mouse::kLeftButton, SPoint(0, 500), SPoint(0, 500));
  // The move below depends on a drag having begun, so the test stops if none did.
  ASSERT_NE(tag.Exec_BeginDrag(down), nullptr);
  // The pointer is 10 above the horizontal line, close enough to take the tag over. Measured from
  // that line's start at x 200 it is at (900 - 200) / 1000 = 0.7.
  event_mouse move(nullptr, event_mouse::kMove, event_mouse::kLeftButton, SPoint(900, 610), SPoint(0, 500));
  tag.Exec_DragMove(move, &layout);
  // Moving onto another line means taking over that line's id, and not just its coordinates.
  EXPECT_EQ(tag.Qry_HostId(), static_cast<std::int32_t>(horizontal.Qry_Id()));
  EXPECT_NEAR(tag.Qry_Position(), 0.7, 1e-3) << "under the pointer on its new line";
  EXPECT_EQ(tag.Qry_Segment().Qry_MidPoint().y, 600);
  EXPECT_GE(layout.recalcs, 2);
}

TEST(flInlineMeasurements, TheTagReportsItsLengthAndItsSpanAsALine)
{
  // The fraction shows that the reported length is rounded to a whole number: 200.4 becomes 200.
  flInline tag(1, kLine, 0.5, 200.4, nullptr);
  EXPECT_EQ(tag.Qry_Measurements(""), "_length_=200");
  const kDgmScale scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200};
  std::ostringstream written;
  tag.Exec_WriteMeasurements(written, scale);
  std::ostringstream span;
  // The expected text is produced by the span itself, so the test does not depend on how a
  // measurement is worded.
  tag.Qry_Segment().Exec_WriteMeasurements(span, scale);
  // Without this, two empty texts would pass as equal.
  EXPECT_FALSE(span.str().empty());
  EXPECT_EQ(written.str(), span.str());
}

TEST(flInlineCopy, ACopyClonesTheLabelAndBelongsToNoLine)
{
  flInline tag(9, kLine, 0.5, 200, Label());
  tag.SetProperty(kName, "Driver");
  const std::unique_ptr<kShape> copy = tag.Clone();
  const auto* copied = dynamic_cast<const flInline*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Qry_HostId(), 0);
  ASSERT_NE(copied->Qry_Label(), nullptr);
  // The two labels must be different objects, or a change to one tag's label would show in the
  // other.
  EXPECT_NE(copied->Qry_Label(), tag.Qry_Label());
  EXPECT_EQ(copied->Qry_Property(kName), "Driver");
  EXPECT_EQ(copied->Qry_Length(), 200);
}
}  // namespace flinline_test
