#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/TempGlobals.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/LoadedFileFakes.h"
#include "drawing/tests/ShapeCmdFakes.h"
#include "drawing/tests/SymbolShapeFakes.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace layer_link_symbol_test {
namespace {
// Read from the symbol's group: the library file and drawing it came from, such as
// links.bres\CAMERA_P.
constexpr WORD kPropSource = 32;
// Set on the target drawing, where it decides which variant of a library drawing is taken.
constexpr WORD kPropSceneType = 82;

// An editor frame that attaches files under a link text of its own and notes the side pane's
// messages.
class AttachingFrame : public LoggingFrame {
public:
  using LoggingFrame::LoggingFrame;
  // The returned text differs from the path, so a test can tell whether the link took the frame's
  // answer or the bare file name.
  std::string Exec_AttachFile(const std::string& file) override
  {
    attached.push_back(file);
    return "link to " + file;
  }
  std::vector<std::string> attached;
};

// A symbol drawing of the links library: its "Symbol" layer holds two boxes side by side that
// together span `width` units.
std::unique_ptr<kDrawing> LibraryDrawing(const std::string& name, std::int32_t width = 200)
{
  auto drawing = std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
  kLayer* symbol = drawing->Exec_AddLayer("Symbol");
  // Two boxes are needed because a lone member makes no symbol group. With the default width they
  // run from 0 to 100 and from 100 to 200.
  symbol->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 40, width / 2, 0)), false);
  symbol->Exec_AddShape(std::make_unique<FakeMember>(SRect(width / 2, 40, width, 0)), false);
  return drawing;
}

// The bytes a text component stores, to compare components whose settings are not all readable.
std::vector<BYTE> Stored(ksText& text)
{
  CMemFile file;
  {
    // The archive buffers its output, so it is closed before the file's bytes are read below.
    CArchive ar(&file, CArchive::store);
    text.Serialize(ar);
    ar.Close();
  }
  return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

class LinkSymbolTest : public ::testing::Test {
protected:
  LinkSymbolTest()
  {
    // The library is found whatever the letter case of its folder and file.
    const std::filesystem::path folder = std::filesystem::path(globals->GetPgmFldr()) / "system";
    std::filesystem::create_directories(folder);
    libraryPath = (folder / "LINKS.bres").string();
    WriteWholeFile(libraryPath, "library");
    // Builds a new workbook at each load, so no test sees a drawing that an earlier symbol has
    // changed. The width is read through the fixture when the load happens, not when the entry is
    // made.
    loader.files[libraryPath] = [this] {
      auto library = std::make_shared<WorkbookDocument>();
      for (const char* name : {"CAMERA", "CAMERA_P", "CAMERA_C", "ARROW", "ARROW_P", "ARROW_C"})
        library->drawings.Exec_AppendDrawing(LibraryDrawing(name, libraryWidth));
      // A drawing whose lone member makes no symbol group.
      auto lone = std::make_unique<kDrawing>("LONE", kDgmScale());
      lone->Exec_AddLayer("Symbol")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)), false);
      library->drawings.Exec_AppendDrawing(std::move(lone));
      return library;
    };
    layer = target.Exec_AddLayer("Main");
    target.Exec_ActivateLayer("Main");
    app.SetMainWindow(&frame);
    // Fixes the mapping of the client area, on which the conversion of the pointer's position to
    // drawing units depends.
    dc.Exec_SetMappingAt(window.client, SPoint(0, 0));
    context.SetWindow(&window, &dc);
    // The machine starts on the path of the layer that receives the commands in Run.
    machine.Exec_PushPath(layer->Qry_Id());
  }
  // Takes the frame out of the application before the fixture's members are destroyed.
  ~LinkSymbolTest() override { app.SetMainWindow(nullptr); }

  // Sets the scene type first, because the layer reads it from the target while making the symbol.
  // Gives null both when nothing was made and when the shape is not a kLinkSymb; in the latter
  // case the shape is destroyed here.
  std::unique_ptr<kLinkSymb> Make(const std::string& name, int sceneType, const std::string& text = "evidence 1")
  {
    target.SetPropertyInt(kPropSceneType, sceneType);
    std::unique_ptr<kShape> made = layer->Exec_MakeLinkSymbol(target, name, text);
    auto* link = dynamic_cast<kLinkSymb*>(made.get());
    if (link == nullptr)
      return nullptr;
    // Ownership is let go after the cast has succeeded, so exactly one pointer owns the symbol.
    made.release();
    return std::unique_ptr<kLinkSymb>(link);
  }
  void Run(UINT command, std::array<std::string, 5> texts)
  {
    event_cmd event(&context, command, std::move(texts));
    layer->Ntfy_event(event, machine);
  }

  TempProfile profile;
  TempGlobals globals;
  ScopedSymbolShapes shapes;
  ScopedFileLoader loader;
  std::string libraryPath;
  std::int32_t libraryWidth = 200;
  kDrawing target{"Scene", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kLayer* layer = nullptr;
  // The window, the frame and the command kinds below write into this log, so it is declared
  // before them and outlives them.
  CallLog log;
  PostingWindow window{log};
  AttachingFrame frame{log};
  CDC device = CDC::ForRecording(400, 300, 96);
  // Built from the device and the target's scale, so both must be declared earlier.
  SDC dc{&device, target.Qry_Scale(), false};
  kDrawWndContext context;
  RecordingCmdKinds kinds{log, {"kCmdAddShape"}};
  kCmdMachine machine{&target};
  CAppCommon app{ModuleHooks()};
};

TEST_F(LinkSymbolTest, TheLibraryDrawingIsTheVariantOfTheTargetsSceneType)
{
  struct Case {
    const char* name;
    const char* symbol;
    int sceneType;
    const char* source;  // the library file and drawing the symbol names
  };
  // For the camera, types 2 and 5 share the _P drawing, 4 takes _C and 3 the plain one. The folder
  // and file are on disk as LINKS.bres, yet the source is expected in lower case, so it is not
  // copied from the name found.
  const Case cases[] = {
      {"camera on a person diagram", "CAMERA", 2, "links.bres\\CAMERA_P"},
      {"camera on a vehicle diagram", "CAMERA", 5, "links.bres\\CAMERA_P"},
      {"camera on a circuit diagram", "CAMERA", 4, "links.bres\\CAMERA_C"},
      {"camera on a site diagram", "CAMERA", 3, "links.bres\\CAMERA"},
      {"arrow on a person diagram", "ARROW", 2, "links.bres\\ARROW_P"},
      {"arrow on a circuit diagram", "ARROW", 4, "links.bres\\ARROW_C"},
      {"arrow on a form", "ARROW", 1, "links.bres\\ARROW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kLinkSymb> link = Make(c.symbol, c.sceneType);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->group->Qry_Property(kPropSource), c.source);
    EXPECT_EQ(link->linkText, "evidence 1");
  }
  // Seven symbols make seven loads, even though several of them use the same drawing.
  EXPECT_EQ(loader.loads.size(), std::size(cases)) << "the library is read afresh for every symbol";
  EXPECT_EQ(loader.loads.front(), libraryPath);
}

TEST_F(LinkSymbolTest, NothingComesOfAMissingLibraryDrawingOrAShapeThatIsNoSymbolGroup)
{
  EXPECT_EQ(Make("FLAG", 3), nullptr) << "no drawing of that name";
  EXPECT_EQ(Make("LONE", 3), nullptr) << "a lone member makes a copy, not a symbol group";
  std::filesystem::remove(libraryPath);
  // Both the file on disk and the loader's entry go, so neither a search of the folder nor a load
  // can still find the library.
  loader.files.clear();
  EXPECT_EQ(Make("CAMERA", 3), nullptr) << "no library";
}

TEST_F(LinkSymbolTest, CameraIconsOnCircuitAndVehicleDiagramsAreSizedByWhatIsDrawn)
{
  // Members 1000 wide and 300 high; a link symbol already there does not count.
  layer->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 300, 400, 0)), false);
  layer->Exec_AddShape(std::make_unique<FakeMember>(SRect(600, 100, 1000, 0)), false);
  auto placed = std::make_unique<kLinkSymb>();
  // At 10000 wide this would give 10000 / 20 = 500 if it were counted, far from the 50 expected
  // below.
  placed->bounds = SRect(-5000, 5000, 5000, -5000);
  layer->Exec_AddShape(std::move(placed), false);

  struct Case {
    const char* name;
    int sceneType;
    const char* divisor;  // [Symbols] CameraIconSizingDivisor; null for the default
    std::int32_t width;   // of the link symbol
  };
  // The two unsized cases would differ if the scene type were ignored: the site diagram would give
  // 1000 / 20 = 50 and the person diagram 1000 / 10 = 100, instead of the library's own 200.
  const Case cases[] = {
      {"circuit, default divisor 20: 1000 / 20 = 50 over 200", 4, nullptr, 50},
      {"vehicle, divisor 30: 1000 / 30 = 33 in whole numbers", 5, "30", 33},
      {"divisor 0 leaves the size", 4, "0", 200},
      {"site diagrams are not sized", 3, nullptr, 200},
      {"person diagrams are not sized", 2, "10", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The profile is rewritten for each case. Without a divisor it becomes empty, so the value of
    // the case before cannot linger and the default applies.
    WriteWholeFile(profile.File(),
                   c.divisor ? std::string("[Symbols]\nCameraIconSizingDivisor=") + c.divisor + "\n" : std::string());
    const std::unique_ptr<kLinkSymb> link = Make("CAMERA", c.sceneType);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->bounds.Width(), c.width);
  }
}

TEST_F(LinkSymbolTest, WithOnlyLinkSymbolsOnTheFirstLayerTheDrawingsBoundsSizeTheIcon)
{
  auto placed = std::make_unique<kLinkSymb>();
  placed->bounds = SRect(0, 10, 10, 0);
  layer->Exec_AddShape(std::move(placed), false);
  // The link symbol at 0 to 10 lies within this shape's 0 to 2000, so the drawing's bounds are
  // 2000 wide with or without it.
  target.Exec_AddLayer("Second")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 400, 2000, 0)), false);
  const std::unique_ptr<kLinkSymb> link = Make("CAMERA", 4);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->bounds.Width(), 100) << "the drawing's 2000 / 20 over 200";
}

TEST_F(LinkSymbolTest, TheLibraryDrawingTakesTheTargetsScale)
{
  target.Exec_SetScale(kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 1000));
  // The expected bounds come from a separate copy of the library drawing put through the same
  // change of scale.
  kDrawing expected = *LibraryDrawing("CAMERA");
  expected.Exec_SetScale(target.Qry_Scale());
  const std::unique_ptr<kLinkSymb> link = Make("CAMERA", 3);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->bounds, expected.Qry_Bounds());
  // Guards the check above, which would pass without any rescaling if the new scale left the
  // bounds alone.
  EXPECT_NE(link->bounds, LibraryDrawing("CAMERA")->Qry_Bounds()) << "feet and metres differ";
}

TEST_F(LinkSymbolTest, TheLabelTextTakesTheDrawingsTextStyleOverDefaults)
{
  // A drawing without a text style: the default font, centred both ways.
  kDrawing bare;
  // Make works on the fixture's target, so the scene type is set by hand here. Type 3 gives the
  // plain CAMERA drawing.
  bare.SetPropertyInt(kPropSceneType, 3);
  kLayer* only = bare.Exec_AddLayer("Only");
  const std::unique_ptr<kShape> plain = only->Exec_MakeLinkSymbol(bare, "CAMERA", "x");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(plain->Qry_Style().Qry_Text(), nullptr);
  LOGFONT font;
  InitDefaultLogFont(font);
  ksText defaults(font, 1, 1);
  EXPECT_EQ(Stored(*plain->Qry_Style().Qry_Text()), Stored(defaults));

  // The layer sets a font and the horizontal alignment.
  LOGFONT courier = font;
  std::strcpy(courier.lfFaceName, "Courier");
  // Creates the layer's text settings with both alignments 0, then sets the font and the
  // horizontal alignment explicitly. Just those two reach the symbol: the vertical alignment stays
  // at the default 1, not the 0 passed here.
  ksText* style = only->Qry_Style().Exec_EnsureText(font, 0, 0);
  style->SetFont(courier);
  style->SetHorzAlign(2);
  const std::unique_ptr<kShape> styled = only->Exec_MakeLinkSymbol(bare, "CAMERA", "x");
  ASSERT_NE(styled, nullptr);
  ksText expected(courier, 2, 1);
  EXPECT_EQ(Stored(*styled->Qry_Style().Qry_Text()), Stored(expected));

  // A drawing's own text style gives its font.
  const std::unique_ptr<kLinkSymb> onScene = Make("CAMERA", 3);
  ASSERT_NE(onScene, nullptr);
  LOGFONT sceneFont;
  bool inherited = false;
  // Asks for the font by the layer's path, the same place the symbol is made for. The alignments
  // stay 1 and 1.
  target.Qry_TextFont(sceneFont, {layer->Qry_Id()}, inherited);
  EXPECT_EQ(Stored(*onScene->Qry_Style().Qry_Text()), Stored(*std::make_unique<ksText>(sceneFont, 1, 1)));
}

TEST_F(LinkSymbolTest, ADroppedLinkIsAddedAtThePointer)
{
  window.cursor = POINT{250, 100};
  // Converted with the same context the command uses, so the center can be compared exactly.
  const SPoint at = dc.DeviceToWorld(window.cursor);
  // Argument 1 is the file, argument 3 the link text and argument 5 the library drawing. No scene
  // type is set, so the plain CAMERA is expected.
  Run(40016, {"C:\\evidence\\photo.jpg", "", "EV-1", "", "CAMERA"});
  ASSERT_EQ(kinds.requests.size(), 1u);
  EXPECT_EQ(kinds.requests[0].kind, "kCmdAddShape");
  EXPECT_EQ(kinds.requests[0].title, 5559u);
  const auto* link = dynamic_cast<const kLinkSymb*>(kinds.requests[0].made.get());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Qry_Center(), at);
  EXPECT_EQ(link->linkText, "EV-1");
  EXPECT_EQ(link->group->Qry_Property(kPropSource), "links.bres\\CAMERA");
  // This command takes its link text from the arguments and does not go through the frame.
  EXPECT_TRUE(frame.attached.empty());
}

TEST_F(LinkSymbolTest, ADropWithoutAFileOrAPointerOrOnFieldMeasurementsPlacesNothing)
{
  Run(40016, {"", "", "EV-1", "", "CAMERA"});
  // Without a window there is no pointer position to place the symbol at.
  context.SetWindow(nullptr, &dc);
  Run(40016, {"photo.jpg", "", "EV-1", "", "CAMERA"});
  EXPECT_TRUE(kinds.requests.empty());
  // Both refusals come before the library is read, so a drop that places nothing costs no load.
  EXPECT_TRUE(loader.loads.empty());

  // The window is put back so that the layer's name is the one remaining reason to refuse.
  context.SetWindow(&window, &dc);
  layer->SetLayerName("Field Measurements");
  FakeStringTable strings;
  // The text is supplied under the id the command looks up, so the recorded box shows which
  // message was chosen.
  strings.Set(5223, "The current layer does not support placement of attachment icons.");
  MessageBoxRecorder boxes;
  Run(40016, {"photo.jpg", "", "EV-1", "", "CAMERA"});
  EXPECT_TRUE(kinds.requests.empty());
  EXPECT_TRUE(loader.loads.empty());
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"The current layer does not support placement of attachment icons."});
}

TEST_F(LinkSymbolTest, AFileInsertedAtThePointerIsAttachedAndLinkedThere)
{
  struct Case {
    const char* name;
    const char* kind;  // argument 5
    const char* source;
  };
  // The attached file is the same in both cases, so the symbol must follow the extension in
  // argument 5: an image gives the camera, anything else here the arrow. The capitals in JPG check
  // that letter case does not matter.
  const Case cases[] = {
      {"an image type", "photo.JPG", "links.bres\\CAMERA"},
      {"another type", "report.pdf", "links.bres\\ARROW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kinds.requests.clear();
    frame.attached.clear();
    Run(40809, {"/cases/file.bin", "", "", "", c.kind});
    EXPECT_EQ(frame.attached, std::vector<std::string>{"/cases/file.bin"});
    ASSERT_EQ(kinds.requests.size(), 1u);
    const auto* link = dynamic_cast<const kLinkSymb*>(kinds.requests[0].made.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->group->Qry_Property(kPropSource), c.source);
    // Argument 3 is empty, so this text can only be what the frame returned on attaching the file.
    EXPECT_EQ(link->linkText, "link to /cases/file.bin");
  }
}
}  // namespace
}  // namespace layer_link_symbol_test
