/*
 * Checks what a symbol hands over when it is dragged or double-clicked. The fixture saves a small
 * document with one drawing and one layer as the symbol's canonical file and catalogues the
 * symbol. Prepare then opens that file, finds the layer and, by the symbol's type, offers the
 * whole document, a fixed-size command record or nothing. The tests read the offered block back
 * and compare it field by field. QuickCommandOf opens the document in the same manner but yields a
 * command number with five texts.
 */
#include "symbols/browser/SymbolDrag.h"

#include "casebook/document/CCasebookDoc.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "symbols/records/CSymbol.h"
#include "symbols/tests/SymbolDrawingFixtures.h"
#include "tests/support/LogCapture.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace symbol_drag_test {
namespace {

using namespace symbol_drawing_fixtures;
using namespace SymbolDrag;
using Properties = std::map<WORD, std::string>;

constexpr char kSedanPath[] = "FDX\\Coll\\Incident\\Symbols\\Vehicles\\Sedan";

class SymbolDragTest : public SymbolLibraryTest {
protected:
  // Symbol documents are read from the canonical files and not from the data file, so the helper
  // below has just one file to write.
  SymbolDragTest() { SetReads(false, true); }

  // A catalogued symbol of the type whose canonical file has a drawing "Sedan drawing" with the layer
  // holding the properties.
  std::shared_ptr<CSymbolInfo> Symbol(const std::string& type, const Properties& properties,
                                      const std::string& layer = "Symbol")
  {
    auto workbook = std::make_unique<kWrkBk>();
    auto drawing = std::make_unique<kDrawing>("Sedan drawing", kDgmScale());
    drawing->Exec_AddLayer(layer);
    // The layer must exist before it can be looked up here, and the drawing must be complete
    // before the append below moves it into the workbook.
    for (const auto& [number, text] : properties)
      drawing->Qry_Layer(layer)->SetProperty(number, text);
    workbook->Exec_AppendDrawing(std::move(drawing));
    CCasebookDoc document(std::move(workbook));
    // An existing folder is no error here, so a test can call this helper repeatedly; each call
    // saves to the same file name.
    std::filesystem::create_directories(std::filesystem::path(CanonicalPath("Sedan.zqt")).parent_path());
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(CanonicalPath("Sedan.zqt"), error)) << error;
    std::shared_ptr<CSymbolInfo> info = Add(kSedanPath, "Sedan.zqt");
    info->GetSymbol()->SetType(type);
    // These two values go to the catalogued symbol after the file was saved. When they turn up in
    // a dropped document, Prepare must have put them there.
    info->GetSymbol()->SetResizeDelta(7);
    info->GetSymbol()->SetUnitLabel(2);
    return info;
  }

  // Reads a text up to its null or to the end of the field, whichever comes first. A text that
  // fills its field has no null, and an unbounded read would run on into the next field.
  static std::string Field(const GlobalBlock& block, std::size_t offset, std::size_t size)
  {
    const char* start = reinterpret_cast<const char*>(block.Data()) + offset;
    return std::string(start, strnlen(start, size));
  }
};

TEST_F(SymbolDragTest, EachTextOfACommandSymbolLandsInItsField)
{
  kLayer layer("Symbol");
  layer.SetProperty(kPropCmd, "ADDLINE");
  layer.SetProperty(kPropSubCmd, "dash");
  layer.SetProperty(kPropDragCursor, "PENCIL");
  layer.SetProperty(kPropS1, "first text");
  layer.SetProperty(kPropS2, "second text");
  auto symbol = std::make_shared<CSymbol>();
  CSymbolInfo info(symbol, kSedanPath);
  struct Case {
    const char* name;
    std::size_t offset;
    std::size_t size;
    std::string expected;
  };
  // Written before the symbol gets its text, because S1 goes into the text field just while that
  // text is empty. The later record, with both present, shows that the symbol's own text wins.
  const GlobalBlock withoutText = CommandRecord(layer, info, "Sedan drawing").Write();
  symbol->SetSymbolText("Label text");
  const GlobalBlock block = CommandRecord(layer, info, "Sedan drawing").Write();
  ASSERT_EQ(block.Size(), DragRecord::kSize);
  // The fields follow each other without gaps: 0 + 292 = 292, + 32 = 324, + 32 = 356, + 512 = 868,
  // + 128 = 996, + 260 = 1256, and the name ends at 1384. Changing one size moves the offsets
  // after it.
  const Case cases[] = {
      {"Cmd", 0, 292, "ADDLINE"},
      {"SubCmd", 292, 32, "dash"},
      {"DragCursor", 324, 32, "PENCIL"},
      {"SymbolText", 356, 512, "Label text"},
      {"S2", 868, 128, "second text"},
      {"SymbolPath", 996, 260, kSedanPath},
      {"drawing name", 1256, 128, "Sedan drawing"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Field(block, c.offset, c.size), c.expected) << c.name;
  EXPECT_EQ(Field(withoutText, 356, 512), "first text") << "S1 stands in for an empty symbol text";

  // 300 letters are cut to the field's 292 and leave no room for a null. The raw bytes are
  // compared for that reason, and the next field must still start untouched.
  layer.SetProperty(kPropCmd, std::string(300, 'C'));
  const GlobalBlock full = CommandRecord(layer, info, "Sedan drawing").Write();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(full.Data()), 292), std::string(292, 'C'));
  EXPECT_EQ(Field(full, 292, 32), "dash") << "the next field starts at byte 292";
}

TEST_F(SymbolDragTest, APlainSymbolOffersItsDocumentWithTheSymbolsFacts)
{
  // The layer carries a command, but the type "symbol" decides: the document is offered and the
  // command plays no part.
  const std::shared_ptr<CSymbolInfo> info = Symbol("symbol", {{kPropCmd, "ignored"}});
  const Offer offer = Prepare(m_symbols, *info);
  ASSERT_EQ(offer.kind, Offer::Kind::kDocument);
  EXPECT_TRUE(offer.layerFound);
  std::string error;
  const std::unique_ptr<CCasebookDoc> dropped = CCasebookDoc::CreateFromMemory(offer.block, error);
  ASSERT_NE(dropped, nullptr) << error;
  auto* workbook = dynamic_cast<kWrkBk*>(dropped->GetWrkBk());
  ASSERT_NE(workbook, nullptr);
  kDrawing* drawing = workbook->Qry_DrawingAt(0);
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->GetName(), "Sedan drawing");
  const kLayer* layer = drawing->Qry_Layer("Symbol");
  ASSERT_NE(layer, nullptr);
  // None of these four properties was in the saved layer, which held just the command. They show
  // that the symbol's facts are added to the document on its way out.
  EXPECT_EQ(layer->Qry_Property(kPropSymbolPath), kSedanPath);
  EXPECT_EQ(layer->Qry_Property(kPropResizeDelta), "7");
  EXPECT_EQ(layer->Qry_Property(kPropUnitLabel), "2");
  EXPECT_EQ(layer->Qry_Property(kPropFileName), info->GetSymbolName());
}

TEST_F(SymbolDragTest, ACommandSymbolOffersItsRecordOrNothingWithoutACommand)
{
  const Offer offer = Prepare(m_symbols, *Symbol("command", {{kPropCmd, "ADDLINE"}, {kPropS1, "Hedge"}}));
  ASSERT_EQ(offer.kind, Offer::Kind::kRecord);
  const std::optional<DragRecord> record = DragRecord::Read(offer.block);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->keyword, "ADDLINE");
  // The symbol has no text of its own, so S1 fills this value.
  EXPECT_EQ(record->value2, "Hedge");
  EXPECT_EQ(record->value4, kSedanPath);
  EXPECT_EQ(record->value6, "Sedan drawing");

  LogCapture log;
  // The document and its layer are found and just the command is missing. That is why layerFound
  // stays true although nothing is offered.
  const Offer empty = Prepare(m_symbols, *Symbol("command", {{kPropS1, "Hedge"}}));
  EXPECT_EQ(empty.kind, Offer::Kind::kNothing);
  EXPECT_TRUE(empty.layerFound) << "the use still counts";
  EXPECT_NE(log.Text().find(std::string("Unable to obtain command string for symbol cmd: ") + kSedanPath),
            std::string::npos);
}

TEST_F(SymbolDragTest, EachMissingStepIsLoggedAndOffersNothing)
{
  LogCapture log;
  // The layer is named "Symbols" instead of "Symbol", so the document opens and the search for its
  // layer is the step that fails.
  const Offer noLayer = Prepare(m_symbols, *Symbol("symbol", {}, "Symbols"));
  EXPECT_EQ(noLayer.kind, Offer::Kind::kNothing);
  EXPECT_FALSE(noLayer.layerFound) << "no use is recorded without the layer";
  EXPECT_NE(log.Text().find(std::string("Unable to obtain layer for symbol: ") + kSedanPath), std::string::npos);

  // This symbol is catalogued but no file was written for it, so opening the document already
  // fails.
  const std::shared_ptr<CSymbolInfo> missing = Add("FDX\\Coll\\Incident\\Symbols\\Gone", "Gone.zqt");
  const Offer noDocument = Prepare(m_symbols, *missing);
  EXPECT_EQ(noDocument.kind, Offer::Kind::kNothing);
  EXPECT_FALSE(noDocument.layerFound);
  // The message ends with the reason given by the document reader, so the search stops before it.
  EXPECT_NE(
      log.Text().find("Unable to create CCasebookDoc for symbol: FDX\\Coll\\Incident\\Symbols\\Gone Error message: "),
      std::string::npos);
  // The log still holds the earlier messages. The double-click message says "from symbol" where
  // the drag message says "for symbol", and this tells the two apart.
  EXPECT_FALSE(QuickCommandOf(m_symbols, *missing).has_value());
  EXPECT_NE(log.Text().find("Unable to create CCasebookDoc from symbol: FDX\\Coll\\Incident\\Symbols\\Gone"),
            std::string::npos);
}

TEST_F(SymbolDragTest, DoubleClickedPatternAndPaintSymbolsRunTheirCommands)
{
  struct Case {
    const char* name;
    Properties properties;
    std::optional<UINT> command;
    // The first text: "" none, "path" the symbol path, "file" the file read from and the leaf name.
    const char* first;
  };
  // Keywords match in either case. A SETPATTERN with an unknown pattern ends the search: "other
  // pattern" also has the mode LPaint, yet no paint command is tried.
  const Case cases[] = {
      {"dash in lower case", {{kPropCmd, "setpattern"}, {kPropSubCmd, "dash"}}, 33365, ""},
      {"single solid", {{kPropCmd, "SETPATTERN"}, {kPropSubCmd, "SINGLESOLID"}}, 33366, ""},
      {"double solid", {{kPropCmd, "SETPATTERN"}, {kPropSubCmd, "DOUBLESOLID"}}, 33361, ""},
      {"dash solid", {{kPropCmd, "SETPATTERN"}, {kPropSubCmd, "DASHSOLID"}}, 33359, ""},
      {"solid dash", {{kPropCmd, "SETPATTERN"}, {kPropSubCmd, "SOLIDDASH"}}, 33367, ""},
      {"invisible", {{kPropCmd, "SETPATTERN"}, {kPropSubCmd, "INVISIBLE"}}, 33363, ""},
      {"double dash", {{kPropCmd, "SETPATTERN"}, {kPropSubCmd, "DOUBLEDASH"}}, 33360, ""},
      {"other pattern", {{kPropCmd, "SETPATTERN"}, {kPropSubCmd, "DOTTED"}, {kPropDCMode, "LPaint"}}, std::nullopt, ""},
      {"line paint", {{kPropDCMode, "lpaint"}}, 33137, "path"},
      {"shape paint", {{kPropDCMode, "SPaint"}}, 33829, "file"},
      {"pattern paint", {{kPropDCMode, "PPaint"}}, 40002, "file"},
      {"other mode", {{kPropDCMode, "XPaint"}}, std::nullopt, ""},
      {"plain symbol", {}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<CSymbolInfo> info = Symbol("symbol", c.properties);
    const std::optional<QuickCommand> quick = QuickCommandOf(m_symbols, *info);
    // Both sides must agree on having a command before either is read. The cases that expect none
    // then leave the loop turn, so the command below is read just when it is set.
    ASSERT_EQ(quick.has_value(), c.command.has_value()) << c.name;
    if (!quick)
      continue;
    EXPECT_EQ(quick->command, *c.command) << c.name;
    // A "file" text is the path of the file read, then a backslash and the leaf name, so it ends
    // in "Sedan.zqt\Sedan".
    const std::string first = std::string(c.first) == "path"   ? std::string(kSedanPath)
                              : std::string(c.first) == "file" ? CanonicalPath("Sedan.zqt") + "\\Sedan"
                                                               : std::string();
    EXPECT_EQ(quick->texts, (std::array<std::string, 5>{first, "", "", "", ""})) << c.name;
  }
}

}  // namespace
}  // namespace symbol_drag_test
