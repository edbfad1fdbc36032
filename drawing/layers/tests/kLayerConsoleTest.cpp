#include "core/display/ClipboardFormats.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/tests/DrawingInputFakes.h"
#include "drawing/tests/DrawingWindowTest.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/ShapeCmdFakes.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/input/InputEvents.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kLasso.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// A curb return of a street layer, known by its class name.
class kCrbRet : public FakeMember {
  DECLARE_SERIAL(kCrbRet)

public:
  // The object factory that IMPLEMENT_SERIAL generates constructs the class without arguments, so
  // this constructor has to stay.
  kCrbRet() = default;
};
// The macro also turns the class name into the run-time name, so renaming the class changes what a
// lookup by name finds.
IMPLEMENT_SERIAL(kCrbRet, FakeMember, 1)

namespace layer_console_test {
namespace {
// Numbers under which the tests store texts on shapes. They must agree with the numbers the layer
// reads: 17, 18 and 1101 feed the first three columns of "copy fields", and 9 leads "SymbolSort"
// to a metadata file.
constexpr WORD kPropFileName = 9;
constexpr WORD kPropName = 17;
constexpr WORD kPropLabel = 18;
constexpr WORD kPropXmlPath = 1101;
// The bit in a field's flag word that an assignment to the caption "Fit Text To Rect" sets or
// clears.
constexpr DWORD kFitTextToRect = 0x1;
constexpr const char* kCopied = "Form data has been copied to the clipboard";

// A shape that is no form item but keeps text flags in set 5 like one.
class TextBox : public FakeMember {
public:
  using FakeMember::FakeMember;
  // Hands out the shape's own word, so a command that went by the flag set alone would change
  // textFlags. The flag test selects such a box and expects the word to stay 0.
  int Qry_FlagSet(DWORD*& word) override
  {
    word = &textFlags;
    return 5;
  }
  DWORD textFlags = 0;
};

// The layer "Form Entry" of the fixture's drawing in its window, with a recording document, message
// boxes, clipboard and form value texts.
class LayerConsoleTest : public DrawingWindowTest {
protected:
  // Both services are global, so the former ones are kept for the destructor. The lambdas read and
  // write fields of this fixture through the captured pointer.
  LayerConsoleTest()
  {
    context.SetDocument(&document, nullptr, &drawing);
    layer = drawing.Exec_AddLayer("Form Entry");
    ClipboardServices clipboard;
    // The content is recorded before the answer is given, so a refused copy still appears in
    // copies.
    clipboard.setContent = [this](const ClipboardContent& content) {
      copies.push_back(content);
      return clipboardWorks;
    };
    m_previousClipboard = SetClipboardServices(clipboard);
    FormRowServices forms;
    // A shape without an entry in values has no value text at all, which is different from an
    // empty one. The lookup by contains comes first because values[&item] would insert an entry.
    forms.formItemValueText = [this](kShape& item) -> std::optional<std::string> {
      return values.contains(&item) ? std::optional(values[&item]) : std::nullopt;
    };
    m_previousForms = SetFormRowServices(std::move(forms));
  }
  // Puts the former services back before the fields the lambdas use are destroyed.
  ~LayerConsoleTest() override
  {
    SetFormRowServices(std::move(m_previousForms));
    SetClipboardServices(m_previousClipboard);
  }

  template <class Shape>
  Shape& Add(std::unique_ptr<Shape> shape, bool select = false, kLayer* target = nullptr)
  {
    // The reference is taken before the pointer is moved into the layer, which owns the shape from
    // then on. It stays usable until the shape is removed or its layer deleted.
    Shape& added = *shape;
    (target != nullptr ? target : layer)->Exec_AddShape(std::move(shape), select);
    return added;
  }
  fiText& AddText(const SRect& bounds, bool select = false) { return Add(std::make_unique<fiText>(bounds), select); }
  // Without a target the command goes to "Form Entry". The context is the same for each layer, so
  // edits are counted in the one document.
  void Type(const std::string& text, kLayer* target = nullptr)
  {
    (target ? target : layer)->Exec_LayerCommand(context, text);
  }
  // The text of the one SYLK block copied, without its terminating zero, which it must have.
  std::string CopiedSheet() const
  {
    // Failures come back as bracketed texts instead of assertions, so the caller's comparison
    // prints the reason next to the expected sheet.
    if (copies.size() != 1 || GetClipboardFormatName(copies[0].privateFormat) != "application/x-sylk")
      return "(not one SYLK copy)";
    const GlobalBlock& block = copies[0].privateBlock;
    // The size is tested first because an empty block has no last byte to look at. For a block
    // holding "E", CR, LF and zero, the size is 4 and the text returned has 3 characters.
    if (block.Size() == 0 || block.Data()[block.Size() - 1] != 0)
      return "(no terminating zero)";
    return std::string(reinterpret_cast<const char*>(block.Data()), block.Size() - 1);
  }

  // Its edits counter shows whether a command marked the drawing as modified; commands that only
  // read must leave it alone.
  FakeDocument document;
  MessageBoxRecorder boxes;
  kLayer* layer = nullptr;
  std::vector<ClipboardContent> copies;
  bool clipboardWorks = true;
  // Value texts by the address of the shape, so an entry is of use only while that shape exists.
  std::map<kShape*, std::string> values;

private:
  ClipboardServices m_previousClipboard;
  FormRowServices m_previousForms;
};

TEST_F(LayerConsoleTest, KeywordsMatchTheWholeTextIgnoringCaseAndOtherTextDoesNothing)
{
  // One form item, so that "copy fields" has a row to copy. It also makes the member count at the
  // end 1 if "*fiText" adds nothing.
  AddText(SRect(0, 0, 100, -100));
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> replies;
    std::size_t copies;
  };
  // A blank before or after a keyword is enough to miss it. With "?name=1" the equals sign wins
  // over the keyword "?name": the part before it is taken as a caption, and the "1" after it reads
  // as True.
  const Case cases[] = {
      {"layer name", "?NAME", {"Form Entry"}, 0},
      {"layer name with a blank before", " ?name", {}, 0},
      {"copy fields in capitals", "COPY FIELDS", {kCopied}, 1},
      {"copy fields with a leading blank", " copy fields", {}, 0},
      {"copy fields with a trailing blank", "copy fields ", {}, 0},
      {"unknown text", "hello", {}, 0},
      {"an equals sign makes an assignment", "?name=1", {"0 form items modified. Value of \"?name\" is now True"}, 0},
      {"sample of a kind not made here", "*fiText", {}, 0},
  };
  // Replies and copies are cleared for each case, while the edit count is left running because it
  // must stay 0 throughout.
  for (const Case& c : cases) {
    boxes.shown.clear();
    copies.clear();
    Type(c.text);
    EXPECT_EQ(boxes.Texts(), c.replies) << c.name;
    EXPECT_EQ(copies.size(), c.copies) << c.name;
    EXPECT_EQ(document.edits, 0) << c.name;
  }
  EXPECT_EQ(layer->Qry_Shapes().Qry_Members().size(), 1u) << "no sample was added";
}

TEST_F(LayerConsoleTest, NothingIsShownWhileMessagesAreOff)
{
  // A query that returns 0 turns the messages off. Outside this test each of the three commands
  // below would answer with a box: the layer name, the copy confirmation and the assignment
  // report.
  const IntSettingQuery previous = SetMessageDisplayQuery([] { return 0; });
  AddText(SRect(0, 0, 100, -100));
  Type("?name");
  Type("copy fields");
  Type("Fit Text To Rect=1");
  // The query is global and the destructor of LayerConsoleTest does not restore it, so it has to
  // be put back here or later tests would show no boxes.
  SetMessageDisplayQuery(previous);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(copies.size(), 1u) << "the command itself still runs";
}

TEST_F(LayerConsoleTest, AFlagAssignmentSetsTheFlagOnTheSelectedFormItemsOnly)
{
  FakeStringTable strings;
  // Supplies the caption that the left side of an assignment is compared with, ignoring case. "Fit
  // Text" is only part of it and does not match.
  strings.Set(8209, "Fit Text To Rect");
  fiText& first = AddText(SRect(0, 0, 100, -100), true);
  fiText& second = AddText(SRect(200, 0, 300, -100), true);
  // Selected like the two fields and offering the same flag set, but no form item, so neither the
  // count of 2 nor the flag change may include it.
  TextBox& box = Add(std::make_unique<TextBox>(SRect(0, 0, 10, -10)), true);
  fiText& unselected = AddText(SRect(0, 0, 10, -10));
  struct Case {
    const char* name;
    const char* text;
    bool on;
    const char* reply;
    int edits;
  };
  // The cases build on each other, so their order matters. Each assignment that finds the caption
  // adds one edit for both fields together, giving 1 to 4; the unknown caption adds none and
  // leaves the flag off as the case before it did. In "FIT TEXT TO RECT=1=0" the caption ends at
  // the first equals sign and the "1" decides, so the flag goes on. The reply repeats the caption
  // as it was typed.
  const Case cases[] = {
      {"T in lower case is true", "Fit Text To Rect=t", true,
       "2 form items modified. Value of \"Fit Text To Rect\" is now True", 1},
      {"another letter is false", "fit text to rect=y", false,
       "2 form items modified. Value of \"fit text to rect\" is now False", 2},
      {"only the character after the first equals sign counts", "FIT TEXT TO RECT=1=0", true,
       "2 form items modified. Value of \"FIT TEXT TO RECT\" is now True", 3},
      {"no value character is false", "Fit Text To Rect=", false,
       "2 form items modified. Value of \"Fit Text To Rect\" is now False", 4},
      {"an unknown caption changes nothing", "Fit Text=1", false,
       "0 form items modified. Value of \"Fit Text\" is now True", 4},
  };
  for (const Case& c : cases) {
    boxes.shown.clear();
    Type(c.text);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.reply}) << c.name;
    // The whole word is compared, so a change to another bit would fail as well.
    EXPECT_EQ(first.textFlags, c.on ? kFitTextToRect : 0) << c.name;
    EXPECT_EQ(second.textFlags, c.on ? kFitTextToRect : 0) << c.name;
    EXPECT_EQ(box.textFlags, 0u) << c.name << ": no form item";
    EXPECT_EQ(unselected.textFlags, 0u) << c.name << ": not selected";
    EXPECT_EQ(document.edits, c.edits) << c.name;
  }
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& call) { return call.starts_with("refresh"); }))
      << "the changed fields are repainted";
}

TEST_F(LayerConsoleTest, CopyFieldsPutsTheFormItemsOnTheClipboardAsSylk)
{
  // The top is 2000 with y growing upwards, while the sheet gives tops with the sign turned, hence
  // length(-2000) below. The left edge of 1000 is copied as it is.
  fiText& text = AddText(SRect(1000, 2000, 3000, 0));
  text.SetProperty(kPropName, "Street");
  text.SetProperty(kPropLabel, "Street name");
  text.SetProperty(kPropXmlPath, "/Case/Street");
  values[&text] = "Main St";
  fiCombo& combo = Add(std::make_unique<fiCombo>(SRect(0, -1000, 500, -2000)));
  combo.SetProperty(kPropName, "fiCombo1");
  // A value that could break the sheet's syntax. The semicolon, which separates fields in SYLK,
  // must come out doubled, and CR and LF must each become a blank, so that the record stays on one
  // line; the quotation mark passes unchanged.
  values[&combo] = "x\";E1+1\r\nnext";
  // No properties and no value text, so its first four columns are empty strings. Its item type
  // comes out as the class name, unlike "Text" and "Combo" for the other two.
  formItem& plain = Add(std::make_unique<formItem>(SRect(-1000, 0, 0, -500)));
  // No form item, so it gets no row. The sheet has the heading and three items, which is the Y4 of
  // the B record; X7 stands for the seven columns.
  Add(std::make_unique<FakeMember>(SRect(0, 0, 5, 5)));

  Type("copy fields");
  // Lengths are formatted with the window's own scale, the way the command is expected to do it,
  // so the expected text does not depend on the unit in use.
  const kDgmScale& scale = dc.Qry_Scale();
  const auto length = [&scale](double logical) { return scale.FormatLogical(logical, false); };
  const std::string expected =
      "ID;PQuenda\r\nB;Y4;X7\r\n"
      "C;Y1;X1;K\"Name\"\r\nC;Y1;X2;K\"Label\"\r\nC;Y1;X3;K\"XML Path\"\r\nC;Y1;X4;K\"Value\"\r\n"
      "C;Y1;X5;K\"Item Type\"\r\nC;Y1;X6;K\"Left\"\r\nC;Y1;X7;K\"Top\"\r\n"
      "C;Y2;X1;K\"Street\"\r\nC;Y2;X2;K\"Street name\"\r\nC;Y2;X3;K\"/Case/Street\"\r\nC;Y2;X4;K\"Main St\"\r\n"
      "C;Y2;X5;K\"Text\"\r\nC;Y2;X6;K\"" +
      length(1000) + "\"\r\nC;Y2;X7;K\"" + length(-2000) +
      "\"\r\n"
      "C;Y3;X1;K\"fiCombo1\"\r\nC;Y3;X2;K\"\"\r\nC;Y3;X3;K\"\"\r\nC;Y3;X4;K\"x\";;E1+1  next\"\r\n"
      "C;Y3;X5;K\"Combo\"\r\nC;Y3;X6;K\"" +
      length(0) + "\"\r\nC;Y3;X7;K\"" + length(1000) +
      "\"\r\n"
      "C;Y4;X1;K\"\"\r\nC;Y4;X2;K\"\"\r\nC;Y4;X3;K\"\"\r\nC;Y4;X4;K\"\"\r\n"
      "C;Y4;X5;K\"formItem\"\r\nC;Y4;X6;K\"" +
      length(-1000) + "\"\r\nC;Y4;X7;K\"" + length(0) + "\"\r\nE\r\n";
  EXPECT_EQ(CopiedSheet(), expected);
  EXPECT_NE(length(1000), length(-2000)) << "the lengths differ, so the columns are told apart";
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kCopied});
  // Copying must leave the item as it was: an empty name is written to the sheet as empty and not
  // filled in on the shape.
  EXPECT_EQ(plain.Qry_Property(kPropName), "");
  EXPECT_EQ(document.edits, 0);
}

TEST_F(LayerConsoleTest, CopyFieldsConfirmsOnlyWhatTheClipboardTook)
{
  // The layer is still empty here, so the command has to stop before it reaches the clipboard.
  Type("copy fields");
  EXPECT_TRUE(copies.empty()) << "a layer without form items copies nothing";
  EXPECT_TRUE(boxes.shown.empty());

  AddText(SRect(0, 0, 100, -100));
  // One copy recorded with no box shown means that the command tried and then heeded the refusal.
  clipboardWorks = false;
  Type("copy fields");
  EXPECT_EQ(copies.size(), 1u);
  EXPECT_TRUE(boxes.shown.empty()) << "no confirmation when the clipboard refused";
}

TEST_F(LayerConsoleTest, VerticalAlignmentGoesToTheTextOfTextAndComboFields)
{
  fiText& text = AddText(SRect(0, 0, 100, -100));
  fiCombo& combo = Add(std::make_unique<fiCombo>(SRect(0, 0, 100, -100)));
  // Left without a text component on purpose: the command may change an existing component but
  // must not create one.
  fiText& bare = AddText(SRect(0, 0, 100, -100));
  FakeMember& other = Add(std::make_unique<FakeMember>(SRect(0, 0, 100, -100)));
  // The plain shape gets a component too. If its alignment stays unset, that is because of its
  // kind and not because there was nothing to set.
  for (kShape* shape : {static_cast<kShape*>(&text), static_cast<kShape*>(&combo), static_cast<kShape*>(&other)})
    shape->Qry_Style().Exec_EnsureText(LOGFONT{}, 0, 0);
  // Gives -1 when the shape has no text component or the component has no vertical alignment,
  // which keeps both apart from the real values 0 to 2. The starting 99 would show up if the query
  // reported success without writing a value.
  const auto vertical = [](kShape& shape) {
    BYTE align = 99;
    const ksText* component = shape.Qry_Style().Qry_Text();
    return component != nullptr && component->Qry_VertAlign(align) ? int{align} : -1;
  };
  const struct {
    const char* text;
    int align;
  } cases[] = {{"textvbottom", 2}, {"TEXTVCENTER", 1}, {"TextVTop", 0}};
  // Each command counts as one edit although it changes two fields.
  int edits = 0;
  for (const auto& c : cases) {
    Type(c.text);
    EXPECT_EQ(vertical(text), c.align) << c.text;
    EXPECT_EQ(vertical(combo), c.align) << c.text;
    EXPECT_EQ(bare.Qry_Style().Qry_Text(), nullptr) << c.text << ": no text component is added";
    EXPECT_EQ(document.edits, ++edits) << c.text;
  }
  BYTE align = 0;
  // The query returns false as long as no alignment has been set, so the three commands passed
  // this shape by.
  EXPECT_FALSE(other.Qry_Style().Qry_Text()->Qry_VertAlign(align)) << "not a text field";
}

TEST_F(LayerConsoleTest, ColourDeepPassesTheSymbolLayersFillToItsMembers)
{
  struct Case {
    const char* name;
    const char* layerName;
    bool fill;
    CallLog expected;
  };
  // The layer name must match as a whole, ignoring case, so "Symbols" is left out. A COLORREF
  // keeps red in its lowest byte, so 0x123456 is red 56, green 34 and blue 12, which the log
  // writes as #563412.
  const Case cases[] = {
      {"the symbol layer in capitals", "SYMBOL", true, {"SYMB_COLOR_INHERIT(#563412) in none to 1"}},
      {"another layer", "Symbols", true, {}},
      {"no fill colour", "Symbol", false, {}},
  };
  for (const Case& c : cases) {
    kLayer* symbols = drawing.Exec_AddLayer(c.layerName);
    if (c.fill)
      symbols->Qry_Style().SetFill(COLORREF{0x123456}, WORD{1}, std::int16_t{0});
    // The shape keeps a pointer to this log, so the layer has to be deleted before the loop body
    // ends and the log goes away.
    CallLog members;
    Add(std::make_unique<FakeMember>(SRect(0, 0, 10, -10), &members), false, symbols);
    // Cleared after the shape is added, so that only calls caused by the command are compared.
    members.clear();
    const int edits = document.edits;
    Type("colordeep", symbols);
    EXPECT_EQ(members, c.expected) << c.name;
    EXPECT_EQ(document.edits - edits, c.expected.empty() ? 0 : 1) << c.name;
    EXPECT_TRUE(boxes.shown.empty()) << c.name;
    drawing.Exec_DeleteLayer(c.layerName);
  }
}

// The symbol metadata folder of fresh globals, holding loadable files for the symbols "a" and "B".
class SymbolSortTest : public LayerConsoleTest {
protected:
  // Besides the two good files there are two traps: outside.xml would load but lies one folder up,
  // and broken.xml lies in the right place but has an unclosed element and cannot be parsed.
  SymbolSortTest()
  {
    std::filesystem::create_directories(folder);
    for (const char* name : {"a.xml", "b.xml"})
      Write(folder / name, kMetadata);
    Write(std::filesystem::path(globals->GetFolders().symbols) / "outside.xml", kMetadata);
    Write(folder / "broken.xml", "<Symbol>");
  }
  // The stream is a temporary, so the file is flushed and closed at the end of the statement and
  // can be read at once.
  static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
  // Reads the file from disk again, so the tests see what the command really saved. A file that
  // does not load and one without the element both give "(none)".
  static std::string Weight(const std::filesystem::path& file)
  {
    XmlCursor xml;
    return xml.Load(file) && xml.FindPath("/Symbol/SortWeight") ? xml.Data() : "(none)";
  }
  void AddSymbol(const std::string& fileName)
  {
    auto symbol = std::make_unique<FakeMember>(SRect(0, 0, 10, -10));
    symbol->SetProperty(kPropFileName, fileName);
    layer->Exec_AddShape(std::move(symbol), false);
  }

  // The weight starts at 7, which the command does not give out here, so an untouched file can be
  // told from an updated one.
  static constexpr const char* kMetadata = "<Symbol><Name>x</Name><SortWeight>7</SortWeight></Symbol>";
  // Must stay declared before folder: fields are initialised in the order of declaration, and
  // SymbolMetadataFolder has to see the temporary globals.
  TempGlobals globals;
  std::filesystem::path folder = kLayer::SymbolMetadataFolder();
};

TEST_F(SymbolSortTest, LoadableMetadataFilesGetWeightsTwentyApartInLayerOrder)
{
  EXPECT_EQ(folder, std::filesystem::path(globals->GetFolders().symbols) / "Metadata");
  // Only the first and the last of the seven names lead to a loadable file inside the folder.
  // Weights count the files updated and not the position in the layer, so "B.kvds" gets 2 * 20 =
  // 40 and not 7 * 20 = 140.
  for (const char* name : {"a.kvds", "", "missing.kvds", "broken.kvds", "..", "../outside.kvds", "B.kvds"})
    AddSymbol(name);
  Type("SymbolSort");
  EXPECT_EQ(Weight(folder / "a.xml"), "20");
  EXPECT_EQ(Weight(folder / "b.xml"), "40") << "found ignoring case; missing and broken files take no weight";
  EXPECT_EQ(Weight(std::filesystem::path(globals->GetFolders().symbols) / "outside.xml"), "7")
      << "a name that leaves the folder is refused";
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"2 symbol xml files have been updated"});
}

// Street layers of the streets stand-in, whose surfaces and rebuilt intersections are noted.
class StreetSurfaceTest : public LayerConsoleTest {
protected:
  StreetSurfaceTest()
  {
    // The base fixture has made "Form Entry" before this runs, so that layer does not come from
    // the maker installed here and serves as the ordinary layer in the test.
    StreetLayerServices services;
    services.make = [](const std::string& name, const kDgmScale&) -> std::unique_ptr<kLayer> {
      return std::make_unique<kStrtLayer>(name);
    };
    services.setSurface = [this](kShape& street, int surface, const kDgmScale& scale) {
      calls.push_back("surface " + std::to_string(street.Qry_Id()) + " " + std::to_string(surface) + " " +
                      std::to_string(scale.Qry_Ratio()));
    };
    // Only notes the call and builds nothing, so after the command the layer shows what was
    // removed and nothing new.
    services.recalcIntersections = [this](kLayer& target, const kDgmScale&, const StreetOptions& options) {
      calls.push_back("recalc " + target.Qry_Name() + " " + options.at("legacyIsect"));
    };
    m_previous = SetStreetLayerServices(std::move(services));
  }
  // The former services go back while calls still exists, since two of the lambdas write to it.
  ~StreetSurfaceTest() override { SetStreetLayerServices(std::move(m_previous)); }

  std::vector<std::string> calls;

private:
  StreetLayerServices m_previous;
};

TEST_F(StreetSurfaceTest, EveryStreetTakesTheSurfaceAndTheCurbReturnsAreBuiltAnew)
{
  kLayer* streets = drawing.Exec_AddLayer("Streets");
  const DWORD first = streets->Exec_AddShape(std::make_unique<kStrt>(SRect(0, 100, 1000, 0)), false);
  // Placed between the two streets, so the expected list also shows that it is passed over when
  // surfaces are set.
  streets->Exec_AddShape(std::make_unique<kCrbRet>(), false);
  const DWORD second = streets->Exec_AddShape(std::make_unique<kStrt>(SRect(0, 100, 1000, 0)), false);
  Type("GRAVEL", streets);
  const std::string ratio = std::to_string(drawing.Qry_Scale().Qry_Ratio());
  // The order counts: both streets have their surface, 20 for "GRAVEL", before the intersections
  // are rebuilt, and the rebuild runs once for the layer, not once for each street.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"surface " + std::to_string(first) + " 20 " + ratio,
                                      "surface " + std::to_string(second) + " 20 " + ratio, "recalc Streets true"}));
  EXPECT_EQ(MemberIds(*streets), (std::vector<DWORD>{first, second})) << "the curb return is gone";
  EXPECT_EQ(document.edits, 1);

  // Cleared so that the second command is judged alone; the edit count runs on from 1 to 2.
  calls.clear();
  Type("dirt");
  EXPECT_TRUE(calls.empty()) << "an ordinary layer rebuilds nothing";
  EXPECT_EQ(document.edits, 2) << "but is marked modified";
  EXPECT_TRUE(boxes.shown.empty());
}

// A symbol made of one shape, as large as it.
class SampleSymbol : public FakeMember {
public:
  // The base class is initialised before the field, so the bounds are read while the parameter
  // still owns the shape; the move comes after that.
  explicit SampleSymbol(std::unique_ptr<kShape> shape) : FakeMember(shape->Qry_Bounds()), inner(std::move(shape)) {}
  // Public so that the star check can look at the kind of the wrapped shape.
  std::unique_ptr<kShape> inner;
};

// The makers of the symbol, articulated symbol, structure and circuit samples, noting what they are
// given.
class LayerSampleTest : public LayerConsoleTest {
protected:
  // The box and polygon makers are read in the initialiser list, before RegisterClosedFigureKinds
  // runs in the body, so that the destructor can bring back the earlier ones.
  LayerSampleTest() : m_previousBoxes(GetRectEllipseMakers()), m_previousPolygons(GetPolygonMakers())
  {
    RegisterClosedFigureKinds();
    m_previousSymbolOf = InstallSymbolOfMaker([](std::unique_ptr<kShape> shape) -> std::unique_ptr<kShape> {
      return std::make_unique<SampleSymbol>(std::move(shape));
    });
    m_previousCrater = InstallCraterToolMaker([this](const SRect& rect, double depth) -> std::unique_ptr<kShape> {
      craterDepth = depth;
      return std::make_unique<FakeMember>(rect);
    });
    SymbolShapeServices symbols;
    // Keeps the parts in the order given, which the "*BODY" check relies on.
    symbols.makeArticulated = [](std::vector<std::unique_ptr<kShape>> parts) -> std::unique_ptr<kShape> {
      auto artic = std::make_unique<kArtic>();
      artic->parts = std::move(parts);
      return artic;
    };
    m_previousSymbols = SetSymbolShapeServices(std::move(symbols));
    StructureMakers families;
    // Notes each wall as a rectangle made from its end points and returns a shape with the same
    // bounds, which makeStructure then unites.
    families.makeWall = [this](const SPoint& from, const SPoint& to) -> std::unique_ptr<kShape> {
      walls.push_back(SRect::FromPoints(from, to));
      return std::make_unique<FakeMember>(SRect::FromPoints(from, to));
    };
    families.makeStructure = [](std::vector<std::unique_ptr<kShape>> made) -> std::unique_ptr<kShape> {
      // Takes the first wall as the start of the union, so the list must hold at least one.
      SRect bounds = made.front()->Qry_Bounds();
      for (const auto& wall : made)
        bounds.Union(wall->Qry_Bounds());
      return std::make_unique<scStructure>(bounds);
    };
    m_previousFamilies = InstallStructureMakers(families);
    m_previousCircuit = InstallCircuitMaker(
        [this](const std::vector<std::pair<SPoint, SPoint>>& ends, WORD width) -> std::unique_ptr<kShape> {
          // The maker keeps the end points for the check and puts the width into the style as its
          // profile, where the test reads back 100.
          circuitWires = ends;
          auto circuit = std::make_unique<FakeMember>();
          circuit->Qry_Style().SetProfile(width);
          return circuit;
        });
    m_previousFormLayout = InstallFormLayoutMaker(
        [this](const std::vector<std::pair<SPoint, SPoint>>& ends, WORD profile) -> std::unique_ptr<kShape> {
          formLines = ends;
          auto layout = std::make_unique<FakeMember>();
          layout->Qry_Style().SetProfile(profile);
          return layout;
        });
  }
  // Takes the installed makers back in the reverse order of the constructor. Several of them write
  // to fields of this fixture and must not be called after it is gone.
  ~LayerSampleTest() override
  {
    InstallFormLayoutMaker(m_previousFormLayout);
    InstallCircuitMaker(m_previousCircuit);
    InstallStructureMakers(m_previousFamilies);
    SetSymbolShapeServices(std::move(m_previousSymbols));
    InstallCraterToolMaker(m_previousCrater);
    InstallSymbolOfMaker(m_previousSymbolOf);
    SetRectEllipseMakers(m_previousBoxes);
    SetPolygonMakers(m_previousPolygons);
  }
  // Plain pointers to shapes the layer owns, valid only until those shapes are removed.
  std::vector<kShape*> Members() const
  {
    std::vector<kShape*> members;
    for (const auto& member : layer->Qry_Shapes().Qry_Members())
      members.push_back(member.get());
    return members;
  }

  std::vector<SRect> walls;
  std::vector<std::pair<SPoint, SPoint>> circuitWires;
  double craterDepth = 0.0;
  std::vector<std::pair<SPoint, SPoint>> formLines;

private:
  RectEllipseMakers m_previousBoxes;
  PolygonMakers m_previousPolygons;
  SymbolOfMaker m_previousSymbolOf;
  CraterToolMaker m_previousCrater;
  SymbolShapeServices m_previousSymbols;
  StructureMakers m_previousFamilies;
  CircuitMaker m_previousCircuit;
  FormLayoutMaker m_previousFormLayout;
};

TEST_F(LayerSampleTest, EachSampleCommandAddsItsObjectUnselected)
{
  struct Case {
    const char* text;
    std::size_t count;  // 0: the kind is not made yet
    // Returns nothing because the ASSERT macros need a void function. A failed one leaves only the
    // check, and the loop goes on with the clean-up and the next command.
    std::function<void(const std::vector<kShape*>&)> check;
  };
  const auto none = [](const std::vector<kShape*>&) {};
  const Case cases[] = {
      {"*star", 10,
       [](const std::vector<kShape*>& made) {
         for (std::size_t i = 0; i < made.size(); ++i) {
           const auto* symbol = dynamic_cast<const SampleSymbol*>(made[i]);
           ASSERT_NE(symbol, nullptr);
           EXPECT_NE(dynamic_cast<const kCfWrap*>(symbol->inner.get()), nullptr) << i;
           // Star i is centred at (1000 * i, 1000 * i), so the ten run along a diagonal from (0,
           // 0) to (9000, 9000). One unit of difference is allowed.
           const std::int32_t centre = static_cast<std::int32_t>(1000 * i);
           EXPECT_NEAR(symbol->Qry_Bounds().Qry_Center().x, centre, 1) << i;
           EXPECT_NEAR(symbol->Qry_Bounds().Qry_Center().y, centre, 1) << i;
           // Bounds take in the outline's line width.
           EXPECT_LE(symbol->Qry_Bounds().Width(), 1002) << i;
         }
       }},
      {"*Struct", 1,
       [this](const std::vector<kShape*>& made) {
         EXPECT_TRUE(IsOfClassNamed(*made[0], "scStructure"));
         WORD profile = 0;
         EXPECT_TRUE(made[0]->Qry_Style().Qry_Profile(profile));
         EXPECT_EQ(profile, 100);
         // Two parallel lines, each 8000 long and 6000 apart. "*Circuit" is expected to use the
         // same end points for its wires.
         EXPECT_EQ(walls, (std::vector<SRect>{SRect::FromPoints(SPoint(0, 0), SPoint(8000, 0)),
                                              SRect::FromPoints(SPoint(0, 6000), SPoint(8000, 6000))}));
       }},
      {"*BODY", 1,
       [](const std::vector<kShape*>& made) {
         const auto* artic = dynamic_cast<const kArtic*>(made[0]);
         ASSERT_NE(artic, nullptr);
         ASSERT_EQ(artic->parts.size(), 8u);
         const char* names[] = {"Primary", "ArmUpperR", "ArmLowerR", "HandR"};
         const SPoint jointCentres[] = {SPoint(900, 900), SPoint(1900, 1900), SPoint(2800, 2800), SPoint(3700, 3700)};
         // The first four parts are limbs about 1000 wide and the last four are joints about 100
         // wide. Joint 4 + i names limb i in property 50 and the limb after it in property 51:
         // parts[5] joins "ArmUpperR" to "ArmLowerR". The last joint has no following limb, so its
         // property 51 is empty and names is not read past its end.
         for (int i = 0; i < 4; ++i) {
           EXPECT_EQ(artic->parts[i]->Qry_Property(49), names[i]);
           EXPECT_NEAR(artic->parts[i]->Qry_Bounds().Width(), 1000, 2);
           const kShape& joint = *artic->parts[4 + i];
           EXPECT_EQ(joint.Qry_Property(50), names[i]);
           EXPECT_EQ(joint.Qry_Property(51), i < 3 ? names[i + 1] : "");
           EXPECT_NEAR(joint.Qry_Bounds().Width(), 100, 2);
           EXPECT_EQ(joint.Qry_Bounds().Qry_Center(), jointCentres[i]);
         }
       }},
      {"*lasso", 1,
       [](const std::vector<kShape*>& made) {
         ASSERT_NE(dynamic_cast<const kLasso*>(made[0]), nullptr);
         EXPECT_EQ(made[0]->Qry_Bounds().Qry_Center(), SPoint(0, 0));
         EXPECT_NEAR(made[0]->Qry_Bounds().Width(), 1000, 2);
       }},
      {"*StationLine", 1,
       [](const std::vector<kShape*>& made) {
         const auto* line = dynamic_cast<const kStationLn*>(made[0]);
         ASSERT_NE(line, nullptr);
         EXPECT_EQ(line->Qry_Origin(), SPoint(0, 0));
       }},
      {"*Circuit", 1,
       [this](const std::vector<kShape*>& made) {
         WORD profile = 0;
         EXPECT_TRUE(made[0]->Qry_Style().Qry_Profile(profile));
         EXPECT_EQ(profile, 100);
         EXPECT_EQ(circuitWires, (std::vector<std::pair<SPoint, SPoint>>{{SPoint(0, 0), SPoint(8000, 0)},
                                                                         {SPoint(0, 6000), SPoint(8000, 6000)}}));
       }},
      {"*ktriangnet", 0, none},
      {"*krefpt", 0, none},
      {"*kcrater", 1,
       [this](const std::vector<kShape*>& made) {
         // A square of 5000 around the origin; the depth handed to the maker is half its width,
         // 2500.
         EXPECT_EQ(made[0]->Qry_Bounds(), SRect(-2500, 2500, 2500, -2500));
         EXPECT_EQ(craterDepth, 2500.0);
       }},
      {"*fiLtSeq", 0, none},
      {"*kFormLayout", 1,
       [this](const std::vector<kShape*>& made) {
         WORD profile = 0;
         EXPECT_TRUE(made[0]->Qry_Style().Qry_Profile(profile));
         EXPECT_EQ(profile, 100);
         // The two lines of the structure and circuit samples plus a third one that joins their
         // left ends.
         EXPECT_EQ(formLines, (std::vector<std::pair<SPoint, SPoint>>{{SPoint(0, 0), SPoint(8000, 0)},
                                                                      {SPoint(0, 6000), SPoint(8000, 6000)},
                                                                      {SPoint(0, 0), SPoint(0, 6000)}}));
       }},
      {"*fiHighlightRgn", 0, none},
      {"*fiFormRow", 0, none},
      {"*fiText", 0, none},
      {"*fiCBox", 0, none},
      {"*fiCombo", 0, none},
      {"*fiEvidLink", 0, none},
      {"*fiBtn", 0, none},
      {"*FmPt", 0, none},
  };
  for (const Case& c : cases) {
    // Only walls grows by appending; the wires, form lines and crater depth are overwritten by
    // each call of their maker.
    walls.clear();
    const int edits = document.edits;
    Type(c.text);
    const std::vector<kShape*> made = Members();
    // Has to end the test on a mismatch, since the checks read made[0] without looking at the
    // size.
    ASSERT_EQ(made.size(), c.count) << c.text;
    c.check(made);
    std::vector<DWORD> selected;
    layer->Qry_Shapes().Qry_SelectedIds(selected);
    EXPECT_TRUE(selected.empty()) << c.text;
    EXPECT_EQ(document.edits - edits, c.count == 0 ? 0 : 1) << c.text;
    EXPECT_EQ(drawing.Qry_History().Qry_Count(), 0) << c.text << ": outside the undo history";
    // Empties the layer so that the next count starts from 0. The loop runs over the copied list
    // because removing a shape changes the layer's own, and each id is read before its shape goes.
    for (kShape* shape : made)
      layer->Exec_RemoveShape(shape->Qry_Id());
  }
}

TEST_F(LayerConsoleTest, TheConsoleCommandAsksForTheTextAndRunsItOnOk)
{
  for (const bool ok : {true, false}) {
    std::string prompt;
    DrawingDialogs dialogs;
    // Fills in the text even when it answers false, as a cancelled dialog might. No box in that
    // round shows that the layer goes by the answer and not by the text.
    dialogs.askCommand = [&prompt, ok](IDrawingWindow*, const std::string& asked, std::string& text) {
      prompt = asked;
      text = "?name";
      return ok;
    };
    const DrawingDialogs previous = SetDrawingDialogs(dialogs);
    boxes.shown.clear();
    kCmdMachine machine(&drawing);
    // Sends the console command as an event, so the whole way from the command number to the reply
    // is covered, not only the text handling.
    event_cmd event(&context, 40022, {});
    layer->Ntfy_event(event, machine);
    SetDrawingDialogs(previous);
    EXPECT_EQ(prompt, "Enter layer command");
    EXPECT_EQ(boxes.Texts(), ok ? std::vector<std::string>{"Form Entry"} : std::vector<std::string>{}) << ok;
  }
}
}  // namespace
}  // namespace layer_console_test
