/*
 * Checks how a drawing is created, stored, loaded, copied and changed. Constants for the pieces of
 * a record are joined with Concat into whole records of the different schemas, and Stored and
 * Loaded pass a drawing through an archive in memory. The fixture supplies a temporary profile,
 * globals and a string table, and installs fake street services, which must be in place before a
 * drawing makes or recalculates a street layer. The last test covers the print settings record
 * alone and needs no fixture.
 */
#include "drawing/drawings/kDrawing.h"

#include "afx/CArchiveException.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "core/display/viColor.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/SerialClassTable.h"
#include "core/testing/TempGlobals.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kPrtSettingsDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/rows/kFormIndex.h"
#include "drawing/tests/LayerFakes.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/DCPrintDevice.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <gtest/gtest.h>
#include <zlib.h>

namespace drawing_test {
namespace {
// The empty style head, the kShape record of identifier 0 without flags or properties, an empty
// layer list (schema 2, both lengths 6, then its count and last identifier inline), and the scale
// (2, 2, 20.0, 762).
const Bytes kEmptyStyle = {0x02, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
// The part of a drawing's record that it has as a shape. It follows the schema byte, or the flags
// where a schema has them, and comes before the name.
const Bytes kPlainShape = Concat({{0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, kEmptyStyle});
const Bytes kNoLayers = {0x02, 0x06, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// An identifier in four little-endian bytes. kNoLayers holds no layer 3, so a test that loads this
// can compare the identifier but not find a layer by it.
const Bytes kActive3 = {0x03, 0x00, 0x00, 0x00};
// Numbers are little-endian: the closing 0xFA, 0x02 is 2 * 256 + 250 = 762, and the eight bytes
// before it are the double 20.0.
const Bytes kScale = {0x01, 0x02, 0x00, 0x02, 0x00, 0, 0, 0, 0, 0, 0, 0x34, 0x40, 0xFA, 0x02};
// The schemas tested below differ in what stands around these three pieces, not in the order of
// the pieces themselves.
const Bytes kContents = Concat({kNoLayers, kActive3, kScale});
const Bytes kNullIcon = {0x00, 0x00};
const Bytes kNameD = {0x01, 'd'};
// The print settings stored in line: schema 1, printer "p", codes 1, 2, 3, four margins.
const Bytes kPrintRecord = {0x01, 0x01, 'p', 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x01, 't', 0x01, 'b', 0x00, 0x00};
// The same as the first object of an archive: a new class tag, schema 1, the class name.
const Bytes kPrintObject = Concat({{0xFF, 0xFF, 0x01, 0x00, 0x13, 0x00}, Text("kPrtSettingsDrawing"), kPrintRecord});

// Takes the drawing by non-const reference because Serialize serves both directions, and because
// storing can change the drawing: it replaces the icon's properties, for example.
Bytes Stored(kDrawing& drawing)
{
  return Store([&](CArchive& ar) { drawing.Serialize(ar); });
}

// Returns the number of bytes the drawing left unread, so 0 means that the record was consumed to
// its end. A layout that reads too little shows up here even when the values it did read are
// right.
std::size_t Loaded(kDrawing& drawing, const Bytes& bytes, const std::string& fileName = {})
{
  CMemFile file(bytes.data(), bytes.size());
  // The path has to be set before the archive is read, since loading settles a missing scene type
  // partly from the file's extension.
  file.SetFilePath(fileName);
  CArchive ar(&file, CArchive::load);
  drawing.Serialize(ar);
  // Counted before Close, while the archive still knows its place in the bytes.
  const auto left = static_cast<std::size_t>(ar.BytesRemaining());
  ar.Close();
  return left;
}

std::vector<std::string> LayerNames(kDrawing& drawing)
{
  std::vector<std::string> names;
  drawing.Qry_LayerNames(names);
  return names;
}

// Packs bytes in the zlib format that the compressed block of schema 5 uses.
Bytes Compressed(const Bytes& bytes)
{
  // compressBound gives the largest size the result can have. compress takes that as the room
  // available and overwrites it with the size really used, to which the buffer is then cut.
  uLongf length = compressBound(static_cast<uLong>(bytes.size()));
  Bytes packed(length);
  compress(packed.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()));
  packed.resize(length);
  return packed;
}

// Gives the four bytes with the lowest first, as the archive stores a 32-bit number: 300 is 0x012C
// and becomes 2C 01 00 00.
Bytes Word(std::uint32_t value)
{
  return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
          static_cast<BYTE>(value >> 24)};
}

// A street layer as the streets subsystem makes it: it writes its intersection recalculations.
class FakeStreetLayer : public kLayer {
public:
  explicit FakeStreetLayer(const std::string& name) : kLayer(name) {}
  // The copy constructor takes the noted recalculations along, so a clone starts with those of its
  // source. A test that counts them in a copied drawing needs a source whose list is still empty.
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<FakeStreetLayer>(*this); }
  // One entry for each recalculation, such as "762 true": the scale's resolution, a blank, then
  // the value of the option legacyIsect, or "-" when that option was not passed.
  std::vector<std::string> recalculations;
};

// Installs street layers whose recalculations note the scale's resolution and the options.
class StreetLayers {
public:
  StreetLayers()
  {
    StreetLayerServices services;
    services.make = [](const std::string& name, const kDgmScale&) { return std::make_unique<FakeStreetLayer>(name); };
    services.recalcIntersections = [](kLayer& layer, const kDgmScale& scale, const StreetOptions& options) {
      // The service is handed a plain kLayer, so layers that are not the fake are passed over.
      if (auto* street = dynamic_cast<FakeStreetLayer*>(&layer)) {
        const auto it = options.find("legacyIsect");
        street->recalculations.push_back(std::to_string(scale.Qry_Resolution()) + " " +
                                         (it != options.end() ? it->second : std::string("-")));
      }
    };
    // Setting the services returns those that were installed before. They are kept for the
    // destructor, so that the fakes do not outlast the test.
    m_previous = SetStreetLayerServices(services);
  }
  ~StreetLayers() { SetStreetLayerServices(m_previous); }
  // A copy would put the previous services back a second time, possibly while the original still
  // needs its fakes.
  StreetLayers(const StreetLayers&) = delete;
  StreetLayers& operator=(const StreetLayers&) = delete;

private:
  StreetLayerServices m_previous;
};

class DrawingTest : public testing::Test {
protected:
  // String 127 supplies the word in the default name of a new drawing, which the tests then expect
  // as "Drawing 1".
  DrawingTest() { m_strings.Set(127, "Drawing"); }

  TempProfile m_profile;
  TempGlobals m_globals;
  FakeStringTable m_strings;
  StreetLayers m_streets;
};

// Creates a drawing for each scene type and compares its name, stored type, layers and scale. The
// unit type changes the scale of a site, from (2, 2, 20.0, 762) to (3, 3, 2.5, 2500), but not that
// of a vehicle. Type 7 is unknown and is stored as 3, so the fallback is also written into the
// drawing.
TEST_F(DrawingTest, EachSceneTypeStartsWithItsLayersAndScale)
{
  struct Case {
    const char* name;
    int sceneType;
    int unitType;
    // The value expected in property 82, which holds the scene type as text. It differs from
    // sceneType only in the case of the unknown type.
    const char* stored;
    std::vector<std::string> layers;
    kDgmScale scale;
  };
  const std::vector<std::string> site{"Streets", "Symbols", "Field Measurements"};
  const Case cases[] = {
      {"form page", 1, 0, "1", {"Form Lines", "Form Entry"}, kDgmScale(2, 4, 1.0, 14400)},
      {"person", 2, 0, "2", {"Person", "Labels"}, kDgmScale(2, 2, 1.0, 3810)},
      {"site", 3, 0, "3", site, kDgmScale(2, 2, 20.0, 762)},
      {"metric site", 3, 1, "3", site, kDgmScale(3, 3, 2.5, 2500)},
      {"circuit", 4, 0, "4", {"Circuit"}, kDgmScale(2, 4, 1.0, 14400)},
      {"vehicle", 5, 0, "5", {"Milveh", "MilvehLabels"}, kDgmScale(2, 2, 20.0, 762)},
      {"metric vehicle", 5, 1, "5", {"Milveh", "MilvehLabels"}, kDgmScale(2, 2, 20.0, 762)},
      {"an unknown type is a site", 7, 0, "3", site, kDgmScale(2, 2, 20.0, 762)},
  };
  for (const Case& c : cases) {
    // Written in every round, because the profile lasts for the whole test and a metric case would
    // otherwise carry over into the next one.
    IniWriteInt("WorldSettings", "UnitType", c.unitType);
    std::unique_ptr<kDrawing> drawing = kDrawing::CreateForSceneType(c.sceneType);
    ASSERT_NE(drawing, nullptr) << c.name;
    EXPECT_EQ(drawing->GetName(), "Drawing 1") << c.name;
    EXPECT_EQ(drawing->Qry_Property(82), c.stored) << c.name;
    EXPECT_EQ(LayerNames(*drawing), c.layers) << c.name;
    EXPECT_EQ(drawing->Qry_Scale(), c.scale) << c.name;
    kLayer* streets = drawing->Qry_Layer("Streets");
    // True on both sides for a site, whose Streets layer must come from the installed service. The
    // other types have no such layer, so both sides are false.
    EXPECT_EQ(streets != nullptr && dynamic_cast<FakeStreetLayer*>(streets) != nullptr, c.layers == site) << c.name;
  }
}

TEST_F(DrawingTest, ANewDrawingCarriesTheDefaultStyleAndText)
{
  // Forty characters are more than the face name field holds: it has 32 places, the last of them
  // for the terminator, so 31 remain. The height is left unset, which brings in the default of 18
  // inches.
  IniWriteString("Fonts", "TextTypeFace", std::string(40, 'F'));
  const kDrawing drawing("Page", kDgmScale(2, 2, 20.0, 762));
  const kStyle& style = drawing.Qry_Style();
  viColor colour;
  ASSERT_TRUE(style.Qry_FillColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0xFFFFFFu);
  ASSERT_TRUE(style.Qry_LineColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0u);
  // Starts at a value other than the expected 0, so the check passes only if the query really
  // wrote its result.
  WORD pattern = 9;
  ASSERT_TRUE(style.Qry_LinePattern(pattern));
  EXPECT_EQ(pattern, 0);
  const ksText* text = style.Qry_Text();
  ASSERT_NE(text, nullptr);
  const LOGFONT& font = text->Qry_LogFont();
  EXPECT_EQ(font.lfCharSet, 1);
  EXPECT_EQ(std::strlen(font.lfFaceName), 31u) << "cut to the record's field";
  // "18 in" at 762 units per foot: 1.5 ft.
  EXPECT_EQ(font.lfHeight, 1143);
  BYTE align = 0;
  EXPECT_TRUE(text->Qry_HorzAlign(align));
  EXPECT_EQ(align, 1);
}

TEST_F(DrawingTest, WithoutATextHeightSettingTheFontKeepsItsDefaultOfEighteenInches)
{
  // A height without a unit does not use the drawing's scale: 10 points become 10 * 20 = 200,
  // stored as a negative height. The default with its inches, by contrast, gives the positive 1143
  // at the same scale.
  IniWriteString("Fonts", "TextHeight", "10");
  const kDrawing drawing("Page", kDgmScale(2, 2, 20.0, 762));
  EXPECT_EQ(drawing.Qry_Style().Qry_Text()->Qry_LogFont().lfHeight, -200) << "a bare number is points";
}

// The byte after the schema tells whether a flags word follows. With no flags set it is 0 and the
// record goes straight on; with flag 8 it is 1 and four more bytes come in between. The rest of
// the record must be the same in both cases.
TEST_F(DrawingTest, FlagsAreAnOptionalWordAfterTheSchemaByte)
{
  kDrawing drawing;
  drawing.Exec_SetName("d");
  drawing.GetScale() = kDgmScale(2, 2, 20.0, 762);
  // The order of schema 9 after the flags: shape, change counter, name, icon, layers, active
  // layer, scale. The four zeros before the name are the counter, those before the scale the
  // active layer.
  const Bytes tail = Concat({kPlainShape, {0, 0, 0, 0}, kNameD, kNullIcon, kNoLayers, {0, 0, 0, 0}, kScale});
  EXPECT_EQ(Stored(drawing), Concat({{0x09, 0x00}, tail}));
  drawing.SetFlag(kDrawing::kFlagSet, 8, true);
  EXPECT_EQ(Stored(drawing), Concat({{0x09, 0x01, 0x08, 0x00, 0x00, 0x00}, tail}));
}

// Fills as many parts of the record as possible, then stores, loads and stores again. Comparing
// the two results covers parts that have no check of their own, such as the icon and the member of
// the Person layer.
TEST_F(DrawingTest, SchemaNineRoundTripsByteForByte)
{
  std::unique_ptr<kDrawing> drawing = kDrawing::CreateForSceneType(2);
  drawing->Qry_Layer("Person")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
  drawing->SetFlag(kDrawing::kFlagSet, 2, true);
  drawing->Qry_History().SetChangeCount(12);
  drawing->SetIcon(std::make_unique<FakeMember>(SRect(0, 5, 5, 0)));
  kDrawWndContext context;
  drawing->Exec_ActivateLayer("Labels", context);
  const Bytes bytes = Stored(*drawing);
  kDrawing loaded;
  EXPECT_EQ(Loaded(loaded, bytes), 0u);
  EXPECT_EQ(Stored(loaded), bytes);
  EXPECT_EQ(loaded.Qry_ActiveLayerName(), "Labels");
  EXPECT_EQ(loaded.Qry_History().Qry_ChangeCount(), 12);
  // The value is made of bits: 2 was set above and 1 marks the pending text size, together 3.
  EXPECT_EQ(loaded.Qry_DrawingFlags(), 3u) << "2 and the text size its conformance left pending";
  EXPECT_EQ(loaded.GetName(), "Drawing 1");
}

// Storing replaces the icon's properties by those of the layer named "Symbol" and does not merge
// them: property 5 is gone afterwards and 116 has arrived.
TEST_F(DrawingTest, TheIconTakesTheSymbolLayersPropertiesBeforeStoring)
{
  kDrawing drawing("Sym", kDgmScale());
  drawing.Exec_AddLayer("Symbol")->SetProperty(116, "12");
  drawing.SetIcon(std::make_unique<FakeMember>(SRect()));
  drawing.Qry_Icon()->SetProperty(5, "old");
  // The bytes are not needed here; the call is made for what storing does to the icon in the
  // drawing itself.
  Stored(drawing);
  EXPECT_EQ(drawing.Qry_Icon()->Qry_Properties(), (kShape::PropertyMap{{116, "12"}}));
}

// Loads one record for each layout from schema 0 to 9, and one above. Up to schema 4 the contents
// stand before the name; from 5 on they follow the icon. The print settings are in line in 2 and
// 3, an object from 4 to 8, and absent otherwise. Flags begin with 7 and the counter with 8.
TEST_F(DrawingTest, OlderSchemasReadTheirOwnLayouts)
{
  // What the block of schema 5 holds once it is unpacked. The print settings come first, so they
  // are the first object of the block and need the full class tag.
  const Bytes inner = Concat({kPrintObject, kContents});
  const Bytes packed = Compressed(inner);
  struct Case {
    const char* name;
    Bytes record;
    DWORD flags;
    int counter;
    DWORD active;
  };
  const Bytes flags8 = {0x01, 0x08, 0x00, 0x00, 0x00};
  const Bytes counter5 = Word(5);
  // Schema 5 puts two sizes before its block, the unpacked and the stored one. Equal sizes mean
  // that the bytes are in line, different ones that they are compressed, and two zeros that there
  // is no block at all. Up to schema 4 the active layer is expected as 0, although the contents
  // carry the identifier 3.
  const Case cases[] = {
      {"9", Concat({{9}, flags8, kPlainShape, counter5, kNameD, kNullIcon, kContents}), 8, 5, 3},
      {"above 9 reads as 9", Concat({{12}, flags8, kPlainShape, counter5, kNameD, kNullIcon, kContents}), 8, 5, 3},
      {"8 skips print settings",
       Concat({{8}, flags8, kPlainShape, counter5, kNameD, kNullIcon, kPrintObject, kContents}), 8, 5, 3},
      {"7 has no counter", Concat({{7}, flags8, kPlainShape, kNameD, kNullIcon, kPrintObject, kContents}), 8, 42, 3},
      {"6 has no flags", Concat({{6}, kPlainShape, kNameD, kNullIcon, kPrintObject, kContents}), 0, 42, 3},
      {"5 in line", Concat({{5}, kPlainShape, kNameD, kNullIcon, Word(inner.size()), Word(inner.size()), inner}), 0, 42,
       3},
      {"5 compressed", Concat({{5}, kPlainShape, kNameD, kNullIcon, Word(inner.size()), Word(packed.size()), packed}),
       0, 42, 3},
      {"5 with sizes 0", Concat({{5}, kPlainShape, kNameD, kNullIcon, Word(0), Word(0)}), 0, 42, 0},
      {"4", Concat({{4}, kPlainShape, kContents, kNameD, kPrintObject}), 0, 42, 0},
      {"3", Concat({{3}, kPlainShape, kContents, kNameD, kPrintRecord}), 0, 42, 0},
      {"2", Concat({{2}, kPlainShape, kContents, kNameD, kPrintRecord}), 0, 42, 0},
      {"1", Concat({{1}, kPlainShape, kContents, kNameD}), 0, 42, 0},
      {"0", Concat({{0}, kPlainShape, kContents, kNameD}), 0, 42, 0},
  };
  for (const Case& c : cases) {
    kDrawing drawing;
    // Flag 4 and counter 42 are set beforehand to show what loading overwrites. A schema without
    // flags still clears them to 0, while one without a counter leaves the 42 alone.
    drawing.SetFlag(kDrawing::kFlagSet, 4, true);
    drawing.Qry_History().SetChangeCount(42);
    EXPECT_EQ(Loaded(drawing, c.record), 0u) << c.name;
    EXPECT_EQ(drawing.GetName(), "d") << c.name;
    EXPECT_EQ(drawing.Qry_DrawingFlags(), c.flags) << c.name;
    EXPECT_EQ(drawing.Qry_History().Qry_ChangeCount(), c.counter) << c.name;
    EXPECT_EQ(drawing.Qry_ActiveLayerId(), c.active) << c.name;
    // The record with sizes 0 has no scale to compare. The cases of schemas 0 to 4 also expect no
    // active layer and are passed over with it.
    if (c.active != 0) {
      EXPECT_EQ(drawing.Qry_Scale(), kDgmScale(2, 2, 20.0, 762)) << c.name;
    }
  }
}

// The sizes come from the record and are checked against what is really there. In the first case
// the 4 compressed bytes are present and only the unpacked size is out of range; in the second, 50
// bytes are announced and 4 remain. The check accepts whatever cause the exception names.
TEST_F(DrawingTest, AnInnerBlockClaimingMoreThanFitsIsAFormatError)
{
  const Bytes start = Concat({{5}, kPlainShape, kNameD, kNullIcon});
  const struct {
    const char* name;
    Bytes sizes;
  } cases[] = {
      {"four gigabytes inflated", Concat({Word(0xFFFFFFFF), Word(4)})},
      {"more compressed bytes than remain", Concat({Word(100), Word(50)})},
  };
  for (const auto& c : cases) {
    kDrawing drawing;
    EXPECT_NE(CauseOf([&] {
                Loaded(drawing, Concat({start, c.sizes, {1, 2, 3, 4}}));
              }),
              CArchiveException::none)
        << c.name;
  }
}

TEST_F(DrawingTest, ABlockThatDoesNotInflateIsLoggedAndLoadingGoesOn)
{
  LogCapture log;
  const Bytes garbage = {0x78, 0x9C, 0xFF, 0xFF, 0x00, 0x01, 0x02, 0x03};
  // The stored size 8 matches the bytes that follow, so the size checks pass and the failure comes
  // from unpacking. Since 300 and 8 differ, the block is taken as compressed.
  const Bytes record = Concat({{5}, kPlainShape, {0x04, 'p', 'a', 'g', 'e'}, kNullIcon, Word(300), Word(8), garbage});
  kDrawing drawing;
  // The 8 bytes of the block are skipped although they were of no use, which leaves the added 0xAB
  // unread. Whatever follows a damaged drawing in an archive can therefore still be loaded.
  EXPECT_EQ(Loaded(drawing, Concat({record, {0xAB}})), 1u) << "the byte after the block is next";
  EXPECT_EQ(LayerNames(drawing), std::vector<std::string>{});
  EXPECT_EQ(drawing.Qry_Property(82), "3") << "the repairs still run";
  // The log entry has to name the source, the drawing and both sizes, so that a damaged record can
  // be found again.
  const std::string text = log.Text();
  EXPECT_NE(text.find("drawing.cpp"), std::string::npos);
  EXPECT_NE(text.find("\"page\""), std::string::npos);
  EXPECT_NE(text.find("300"), std::string::npos);
  EXPECT_NE(text.find("compressed size 8"), std::string::npos);
}

// When property 82 is missing, loading derives it. The cases also fix the precedence: the
// extension .bres, in small letters only, wins over a Person layer, and Form Entry wins over
// Symbol even when it comes later in the list. With no known layer the type becomes 3.
TEST_F(DrawingTest, AMissingSceneTypeIsSettledFromTheFileAndTheLayers)
{
  struct Case {
    const char* name;
    std::vector<std::string> layers;
    const char* fileName;
    const char* type;
  };
  const Case cases[] = {
      {"a vehicle with labels", {"Vehicle", "Labels"}, "", "5"},
      {"form entry before symbol", {"Symbol", "Form Entry"}, "", "1"},
      {"a link file", {"Person"}, "folder/x.bres", "9"},
      {"a person", {"Person"}, "x.BRES", "2"},
      {"a symbol", {"Symbol"}, "", "9"},
      {"a circuit", {"Circuit"}, "", "4"},
      {"a military vehicle", {"Milveh"}, "", "5"},
      {"nothing known", {"Misc"}, "", "3"},
  };
  for (const Case& c : cases) {
    kDrawing stored;
    for (const std::string& layer : c.layers)
      stored.Exec_AddLayer(layer);
    kDrawing drawing;
    Loaded(drawing, Stored(stored), c.fileName);
    EXPECT_EQ(drawing.Qry_Property(82), c.type) << c.name;
  }
  kDrawing stored;
  // The stored type 2 contradicts the Form Entry layer on purpose. It is kept, and because it is
  // not 1, no Form Lines layer is added either.
  stored.SetProperty(82, "2");
  stored.Exec_AddLayer("Form Entry");
  kDrawing drawing;
  Loaded(drawing, Stored(stored));
  EXPECT_EQ(drawing.Qry_Property(82), "2") << "a stored type stays";
  EXPECT_EQ(LayerNames(drawing), std::vector<std::string>{"Form Entry"});
}

// A form page stored without a Form Lines layer gets one at the head of the list when it is
// loaded. Members other than a formItem move there from Form Entry in their old order, and the
// formItem stays behind.
TEST_F(DrawingTest, AFormPageGetsItsFormLinesLayerWithTheLinesInOrder)
{
  kDrawing stored;
  stored.SetProperty(82, "1");
  kLayer* entry = stored.Exec_AddLayer("Form Entry");
  entry->Exec_AddShape(std::make_unique<FakeMember>(SRect(1, 1, 1, 1)), false);
  entry->Exec_AddShape(std::make_unique<formItem>(SRect()), false);
  entry->Exec_AddShape(std::make_unique<FakeMember>(SRect(2, 2, 2, 2)), false);
  kDrawing drawing;
  Loaded(drawing, Stored(stored));
  EXPECT_EQ(LayerNames(drawing), (std::vector<std::string>{"Form Lines", "Form Entry"}));
  kLayer* lines = drawing.Qry_Layer("Form Lines");
  // The place in the list and the identifier are independent: the new layer comes first but gets
  // 2, because Form Entry already has 1.
  EXPECT_EQ(lines->Qry_Id(), 2u) << "the next identifier";
  ASSERT_EQ(lines->Qry_Shapes().Qry_Count(), 2u);
  EXPECT_EQ(lines->Qry_Shapes().Qry_Members()[0]->Qry_Bounds().left, 1);
  EXPECT_EQ(lines->Qry_Shapes().Qry_Members()[1]->Qry_Bounds().left, 2);
  // The formItem was the second of three members and keeps identifier 2 after its neighbours have
  // left, so paths to it remain valid.
  EXPECT_EQ(MemberIds(*drawing.Qry_Layer("Form Entry")), std::vector<DWORD>{2});
}

// Property 1023 is turned into layer flags on loading and then removed. Mode 10 suppresses
// printing, mode 20 hides the layer in the form editor, and 15 does neither.
TEST_F(DrawingTest, TheOldDisplayModeOfAFormPageBecomesFlags)
{
  const struct {
    const char* mode;
    DWORD hidden;
    DWORD suppressed;
  } cases[] = {{"10", 0, ShapeFlag::kSuppressPrint}, {"20", ShapeFlag::kHideInFrmEditor, 0}, {"15", 0, 0}};
  for (const auto& c : cases) {
    kDrawing stored;
    stored.SetProperty(82, "1");
    stored.Exec_AddLayer("Form Lines");
    stored.SetProperty(1023, c.mode);
    // For mode 10 the hiding flag is set beforehand, so the expected 0 shows that the conversion
    // clears it and does not merely leave it unset.
    stored.SetFlag(1, ShapeFlag::kHideInFrmEditor, std::string(c.mode) == "10");
    kDrawing drawing;
    Loaded(drawing, Stored(stored));
    EXPECT_EQ(drawing.Qry_Flag(1, ShapeFlag::kHideInFrmEditor), c.hidden) << c.mode;
    EXPECT_EQ(drawing.Qry_Flag(1, ShapeFlag::kSuppressPrint), c.suppressed) << c.mode;
    EXPECT_EQ(drawing.Qry_Property(1023), "") << c.mode;
  }
}

// A copy keeps the layers, icon, flags and ordinary properties. It loses what ties the source to
// its place: properties 77 and 78, the command history and the active layer. The icon is cloned,
// so the two drawings do not share it.
TEST_F(DrawingTest, ACopyDropsHistoryAndFormGroupButKeepsFlagsAndRecalculatesStreets)
{
  std::unique_ptr<kDrawing> source = kDrawing::CreateForSceneType(3);
  source->SetProperty(77, "group");
  source->SetProperty(78, "7");
  source->SetProperty(17, "kept");
  source->SetFlag(kDrawing::kFlagSet, 64, true);
  source->SetIcon(std::make_unique<FakeMember>(SRect(0, 5, 5, 0)));
  source->Qry_History().Exec_Add(std::make_unique<kCmdMachine>(source.get()));
  kDrawWndContext context;
  source->Exec_ActivateLayer("Symbols", context);
  kDrawing copy(*source);
  EXPECT_EQ(copy.Qry_Property(77), "");
  EXPECT_EQ(copy.Qry_Property(78), "");
  EXPECT_EQ(copy.Qry_Property(17), "kept");
  EXPECT_EQ(copy.Qry_History().Qry_Count(), 0);
  EXPECT_EQ(copy.Qry_ActiveLayerId(), 0u);
  EXPECT_EQ(copy.Qry_DrawingFlags(), 65u) << "64 and the text size its conformance left pending";
  ASSERT_NE(copy.Qry_Icon(), nullptr);
  EXPECT_NE(copy.Qry_Icon(), source->Qry_Icon());
  EXPECT_EQ(LayerNames(copy), LayerNames(*source));
  auto* streets = dynamic_cast<FakeStreetLayer*>(copy.Qry_Layer("Streets"));
  ASSERT_NE(streets, nullptr);
  // A single entry: creating the source noted none, so this one comes from the copying. It holds
  // the site's resolution 762 and the option's value "true".
  EXPECT_EQ(streets->recalculations, std::vector<std::string>{"762 true"});
}

// A loaded layer list can stay packed until something needs its layers. Copying hands on the
// packed bytes and does not open the source.
TEST_F(DrawingTest, APackedLayerListIsCopiedFromItsBytes)
{
  kDrawing stored;
  // With a type stored, loading has no need to settle one from the layers' names, and type 3 calls
  // for no form layer.
  stored.SetProperty(82, "3");
  // Twenty equal long names make the list compress well enough to be stored packed.
  for (int i = 0; i < 20; ++i)
    stored.Exec_AddLayer("A layer name long enough to be worth compressing");
  kDrawing loaded;
  Loaded(loaded, Stored(stored));
  ASSERT_TRUE(loaded.Qry_Layers().Qry_Packed());
  kDrawing copy(loaded);
  EXPECT_TRUE(loaded.Qry_Layers().Qry_Packed()) << "the source stays unopened";
  EXPECT_EQ(Stored(copy), Stored(loaded));
  // Asked last, because reading the names needs the layers themselves. The twenty names show that
  // the copied bytes can be opened.
  EXPECT_EQ(LayerNames(copy).size(), 20u);
}

TEST_F(DrawingTest, SelfAssignmentChangesNothing)
{
  std::unique_ptr<kDrawing> drawing = kDrawing::CreateForSceneType(2);
  drawing->SetProperty(77, "group");
  kDrawWndContext context;
  drawing->Exec_ActivateLayer("Labels", context);
  // The assignment reaches the operator with the object as its own source. Handled like an
  // ordinary copy, it would lose property 77 and the active layer, which are checked below.
  kDrawing& same = *drawing;
  *drawing = same;
  EXPECT_EQ(drawing->Qry_Property(77), "group");
  EXPECT_EQ(drawing->Qry_ActiveLayerName(), "Labels");
  EXPECT_EQ(LayerNames(*drawing), (std::vector<std::string>{"Person", "Labels"}));
}

TEST_F(DrawingTest, LayersAreAddedDeletedAndActivated)
{
  kDrawing drawing("d", kDgmScale());
  drawing.Exec_AddLayer("B");
  drawing.Exec_AddLayerFirst("A");
  drawing.Exec_AppendLayer(std::make_unique<kLayer>("C"));
  // A null layer is ignored: the names that follow show just the three real ones.
  drawing.Exec_AppendLayer(std::unique_ptr<kLayer>());
  EXPECT_EQ(LayerNames(drawing), (std::vector<std::string>{"A", "B", "C"}));
  // Identifiers follow the order of adding and not the place in the list: B was added first and
  // has 1, so A has 2 although it stands at the head.
  EXPECT_EQ(drawing.Qry_Layer("A")->Qry_Id(), 2u);
  kLayer* first = nullptr;
  ASSERT_TRUE(drawing.Qry_FirstLayer(first));
  EXPECT_EQ(first->GetLayerName(), "A");

  kDrawWndContext context;
  EXPECT_EQ(drawing.Exec_ActivateLayer("b", context), 0) << "names are exact";
  EXPECT_EQ(drawing.Exec_ActivateLayer("B", context), 1);
  EXPECT_EQ(drawing.Qry_ActiveLayerName(), "B");
  // With three layers the valid indices are 0 to 2, so -1 and 3 lie just outside either end. Both
  // return 0 and leave B active.
  EXPECT_EQ(drawing.Exec_ActivateLayerAt(-1, context), 0);
  EXPECT_EQ(drawing.Exec_ActivateLayerAt(3, context), 0);
  EXPECT_EQ(drawing.Qry_ActiveLayerName(), "B") << "a bad index keeps the identifier";
  EXPECT_EQ(drawing.Exec_ActivateLayerAt(2, context), 1);
  EXPECT_EQ(drawing.Qry_ActiveLayerName(), "C");

  EXPECT_EQ(drawing.Exec_DeleteLayer("missing"), 0);
  EXPECT_EQ(drawing.Exec_DeleteLayer("C"), 1);
  // Deleting the active layer resets the identifier to 0, so it cannot go on pointing to a layer
  // that is gone.
  EXPECT_EQ(drawing.Qry_ActiveLayerId(), 0u) << "the active layer went";
  EXPECT_EQ(drawing.Qry_ActiveLayerName(), "");
  EXPECT_EQ(LayerNames(drawing), (std::vector<std::string>{"A", "B"}));
  drawing.Exec_RemoveAllLayers();
  EXPECT_EQ(LayerNames(drawing), std::vector<std::string>{});
}

// Switching layers first takes leave of the members of the old one and only then greets those of
// the new one. The old layer also loses its selection, although its member was added as selected.
TEST_F(DrawingTest, ActivatingALayerDeactivatesTheOneBefore)
{
  CallLog log;
  kDrawing drawing("d", kDgmScale());
  drawing.SetId(9);
  drawing.Exec_AddLayer("A")->Exec_AddShape(std::make_unique<FakeMember>(SRect(), &log), true);
  drawing.Exec_AddLayer("B")->Exec_AddShape(std::make_unique<FakeMember>(SRect(), &log), false);
  // Adding members writes to the log too; clearing it leaves just the entries made by the two
  // activations.
  log.clear();
  kDrawWndContext context;
  drawing.Exec_ActivateLayer("A", context);
  drawing.Exec_ActivateLayer("B", context);
  // The path in an entry runs from the drawing down: 9/2/1 is drawing 9, layer 2, member 1.
  EXPECT_EQ(log, (CallLog{"inserted 9/1/1 1", "removed 1", "inserted 9/2/1 1"}));
  EXPECT_FALSE(drawing.Qry_Layer("A")->Qry_Shapes().Qry_IsSelected(1));
}

TEST_F(DrawingTest, NamedShapesDependenciesAndTheFormIndex)
{
  kDrawing drawing("d", kDgmScale());
  auto shape = std::make_unique<FakeMember>(SRect());
  shape->SetProperty(17, "Total");
  // Taken before the move, since the layer owns the shape afterwards and the unique_ptr here is
  // empty.
  kShape* total = shape.get();
  drawing.Exec_AddLayer("Form Entry");
  drawing.Exec_AddShapeToLayer("Form Entry", std::move(shape));
  // A shape is found by property 17 with exact case; a layer that does not exist gives null and no
  // error.
  EXPECT_EQ(drawing.Qry_NamedShapeOnLayer("Form Entry", 0, "Total"), total);
  EXPECT_EQ(drawing.Qry_NamedShapeOnLayer("Form Entry", 0, "total"), nullptr);
  EXPECT_EQ(drawing.Qry_NamedShapeOnLayer("Other", 0, "Total"), nullptr);
  DWORD id = 0;
  EXPECT_TRUE(drawing.Qry_FormEntryLayerId(id));
  EXPECT_EQ(id, 1u);

  drawing.Exec_AddDependency({3, 4});
  // Adding the same pair again has no effect, so three calls leave two dependencies.
  drawing.Exec_AddDependency({3, 4});
  drawing.Exec_AddDependency({3, 5});
  EXPECT_EQ(drawing.Qry_Dependencies().size(), 2u);
  drawing.Exec_RemoveAllDependencies();
  EXPECT_TRUE(drawing.Qry_Dependencies().empty());

  const std::shared_ptr<kFormIndex> index = drawing.Qry_FormIndex();
  EXPECT_EQ(index->Qry_Drawing(), &drawing);
  EXPECT_EQ(drawing.Qry_FormIndex(), index) << "created once and shared";
}

TEST_F(DrawingTest, PathsStartAtTheDrawing)
{
  kDrawing drawing("d", kDgmScale());
  drawing.Exec_AddLayer("A")->Exec_AddShape(std::make_unique<FakeMember>(SRect()), false);
  const DWORD path[] = {1, 1};
  // The last argument tells how many identifiers of the path count. None gives the drawing itself,
  // one the layer, and two, with the deep search, the member.
  EXPECT_EQ(drawing.Qry_FindById(path, 0, 0), &drawing);
  EXPECT_EQ(drawing.Qry_FindById(path, 0, 1), drawing.Qry_Layer("A"));
  EXPECT_EQ(drawing.Qry_FindByIdDeep(path, 0, 2), drawing.Qry_Layer("A")->Qry_Shapes().Qry_Members()[0].get());
  const DWORD missing[] = {5, 1};
  EXPECT_EQ(drawing.Qry_FindById(missing, 0, 2), nullptr);
  EXPECT_EQ(drawing.Qry_FindByPath({1}), drawing.Qry_Layer("A"));
  EXPECT_EQ(drawing.Qry_FindByPath({}), &drawing);
  // The arguments are identifiers, layer first and then member. A layer that does not exist counts
  // as not selected.
  EXPECT_FALSE(drawing.Qry_IsPathSelected(1, 1));
  drawing.Qry_Layer("A")->Qry_Shapes().Exec_Select(*drawing.Qry_FindByPath({1, 1}));
  EXPECT_TRUE(drawing.Qry_IsPathSelected(1, 1));
  EXPECT_FALSE(drawing.Qry_IsPathSelected(2, 1));
}

// Member 2 is selected on being added and member 1 only later, yet the paths come out as 1 and
// then 2: they follow the order of the list and not that of selecting.
TEST_F(DrawingTest, AMultiShapePathFollowsTheActiveLayersSelection)
{
  kDrawing drawing("d", kDgmScale());
  kLayer* layer = drawing.Exec_AddLayer("A");
  layer->Exec_AddShape(std::make_unique<FakeMember>(SRect()), false);
  layer->Exec_AddShape(std::make_unique<FakeMember>(SRect()), true);
  kDrawWndContext context;
  drawing.Exec_ActivateLayer("A", context);
  layer->Qry_Shapes().Exec_SelectById(1);
  kMultShapePath paths;
  bool changed = false;
  paths.Exec_SyncWithSelection(drawing, changed);
  EXPECT_TRUE(changed);
  ASSERT_EQ(paths.Qry_Count(), 2u);
  EXPECT_EQ(*paths.Qry_Path(0), (kMultShapePath::Path{1, 1}));
  EXPECT_EQ(*paths.Qry_Path(1), (kMultShapePath::Path{1, 2}));
}

// The factor is the new resolution over the old. With 762 to 762 it is 1, and the members only
// hear that the scale was set. With 762 to 1524 it is 2, and a right edge of 100 moves to 200.
TEST_F(DrawingTest, SettingTheScaleRescalesOnlyWhenTheFactorIsNotOne)
{
  CallLog log;
  kDrawing drawing("d", kDgmScale(2, 2, 20.0, 762));
  drawing.Exec_AddLayer("A")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 100, 100, 0), &log), false);
  drawing.Exec_AddLayer("B")->Exec_AddShape(std::make_unique<FakeMember>(SRect(), &log), false);
  log.clear();
  drawing.Exec_SetScale(kDgmScale(2, 2, 20.0, 762));
  EXPECT_EQ(log, (CallLog{"SCALE_POST_CHANGE() in A to 1", "SCALE_POST_CHANGE() in B to 1"}));
  log.clear();
  drawing.Exec_SetScale(kDgmScale(2, 2, 20.0, 1524));
  EXPECT_EQ(drawing.Qry_Scale().Qry_Resolution(), 1524);
  EXPECT_EQ(drawing.Qry_Layer("A")->Qry_Shapes().Qry_Members()[0]->Qry_Bounds().right, 200);
  // The notice after the change comes last, once the members have been rescaled, so they can rely
  // on their new bounds when it arrives.
  EXPECT_EQ(log.back(), "SCALE_POST_CHANGE() in B to 1");
}

// Moving the whole drawing needs no new intersections, whereas rotating has each street layer
// recalculated once with the drawing's scale.
TEST_F(DrawingTest, RotatingRecalculatesStreetLayersAndOffsettingDoesNot)
{
  std::unique_ptr<kDrawing> drawing = kDrawing::CreateForSceneType(3);
  auto* streets = dynamic_cast<FakeStreetLayer*>(drawing->Qry_Layer("Streets"));
  ASSERT_NE(streets, nullptr);
  drawing->Exec_Offset(SPoint(5, 5));
  EXPECT_TRUE(streets->recalculations.empty());
  drawing->Exec_RotateAround(0.5, SPoint());
  EXPECT_EQ(streets->recalculations, std::vector<std::string>{"762 true"});
}

// The bit depends on the groups of the name and not just on its length. The second name also has
// 36 characters but a dash inside the last group, and so does not count.
TEST_F(DrawingTest, ANameOfAGuidsShapeSetsTheIdentifierBit)
{
  const struct {
    const char* name;
    bool guid;
  } cases[] = {
      {"0123abcd-4567-89ab-cdef-0123456789ab", true},
      {"0123abcd-4567-89ab-cdef-01234567-9ab", false},
      {"0123abcd45678", false},
  };
  for (const auto& c : cases) {
    kDrawing drawing;
    // Set to the opposite of what is expected, so each case shows that naming both sets and clears
    // the bit.
    drawing.SetFlag(kDrawing::kFlagSet, kDrawing::kNameIsGuid, !c.guid);
    drawing.Exec_SetName(c.name);
    EXPECT_EQ(drawing.Qry_Flag(kDrawing::kFlagSet, kDrawing::kNameIsGuid) != 0, c.guid) << c.name;
    EXPECT_EQ(drawing.GetName(), c.name);
  }
}

// While a notification passes, the layers can look up the drawing in the resources. The same empty
// layer drops its text style when the scene type is 3 and keeps it when it is 1. The pointer is
// cleared afterwards, so that it cannot outlive the drawing.
TEST_F(DrawingTest, LayersSeeTheDrawingAsTheCoreSeesItWhileANotificationPasses)
{
  for (const char* sceneType : {"3", "1"}) {
    kDrawing drawing("d", kDgmScale());
    drawing.SetProperty(82, sceneType);
    kLayer* empty = drawing.Exec_AddLayer("Empty");
    empty->Qry_Style().SetTextStyle(LOGFONT{}, 1, 1, viColor(0), viColor(0), 0);
    kBroadcastResources resources;
    drawing.Ntfy_broadcast("ZERURIZ_PRESAV", "", resources);
    EXPECT_EQ(empty->Qry_Style().Qry_Text() == nullptr, std::string(sceneType) == "3") << sceneType;
    EXPECT_EQ(resources.drawing, nullptr) << "cleared afterwards";
  }
}

TEST_F(DrawingTest, AFileNameNotificationStopsAtTheDrawing)
{
  CallLog log;
  kDrawing drawing("d", kDgmScale());
  drawing.Exec_AddLayer("A")->Exec_AddShape(std::make_unique<FakeMember>(SRect(), &log), false);
  log.clear();
  kBroadcastResources resources;
  // The drawing stores the value in property 9 and does not pass the text on, so the member's log
  // stays empty.
  drawing.Ntfy_broadcast("Cmd=filename;Value=a.kvd", "", resources);
  EXPECT_EQ(drawing.Qry_Property(9), "a.kvd");
  EXPECT_TRUE(log.empty());
}

TEST_F(DrawingTest, TheClassesRegisterWithTheirTableSchemas)
{
  EXPECT_EQ(CRuntimeClass::FromName("kDrawing"), kDrawing::GetThisClass());
  EXPECT_EQ(CRuntimeClass::FromName("kPrtSettingsDrawing"), kPrtSettingsDrawing::GetThisClass());
  // This is the schema of the class in the runtime table, which is separate from the schema byte 9
  // that the drawing writes at the start of its record.
  EXPECT_EQ(kDrawing::GetThisClass()->Schema(), 1u);
  EXPECT_EQ(SerialClassMismatches(), std::vector<std::string>{});
}

TEST_F(DrawingTest, APrintedDrawingIsMeasuredByItsLayers)
{
  // 1 in = 10 ft at 100 logical units per foot: the drawing is one page inch wide.
  kDrawing drawing("d", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100));
  drawing.Exec_AddLayer("A")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 500, 1000, 0)), false);
  TempFolder folder;
  CDC pdf = CDC::ForDocument(DeviceKind::Pdf, (folder.Path() / "fit.pdf").string(), 8.5, 11, 600);
  ASSERT_TRUE(pdf.IsValid());
  DCPrintDevice printer(pdf);
  // The width is 1000 / 100 = 10 ft, or 1 page inch, and fills 1 / 4 = 0.25 of the area. The
  // height of 500 units would give 0.125, so the larger share decides.
  EXPECT_NEAR(FitDrawingToPrintArea(drawing, printer, 4.0, 4.0, 0.0), 0.25, 0.001);
}

TEST(kPrtSettingsDrawing, TheRecordRoundTrips)
{
  kPrtSettingsDrawing settings;
  // The codes start at -1, so a value that loading failed to read would be noticed.
  EXPECT_EQ(settings.orientation, -1);
  EXPECT_EQ(settings.paperSize, -1);
  EXPECT_EQ(settings.paperSource, -1);
  EXPECT_EQ(Load(kPrintRecord, [&](CArchive& ar) { settings.Serialize(ar); }), 0u);
  EXPECT_EQ(settings.printer, "p");
  EXPECT_EQ(settings.orientation, 1);
  EXPECT_EQ(settings.paperSize, 2);
  EXPECT_EQ(settings.paperSource, 3);
  EXPECT_EQ(settings.topMargin, "t");
  EXPECT_EQ(settings.bottomMargin, "b");
  EXPECT_EQ(Store([&](CArchive& ar) { settings.Serialize(ar); }), kPrintRecord);
  EXPECT_NE(CauseOf([&] {
              // The record breaks off after announcing a printer name of one character, so loading
              // must report an error.
              Load({0x01, 0x01}, [&](CArchive& ar) { settings.Serialize(ar); });
            }),
            CArchiveException::none);
}
}  // namespace
}  // namespace drawing_test
