// The scene output members as a host calls them: the exports, printing on the host's printing
// context and to scale, the import, the field measurements, a dimension, and the control's face.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "com/variants/Bstr.h"
#include "control/controls/CZqt6Co.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/controls/PrinterContexts.h"
#include "control/controls/ZQT6CtlInet.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/DiagramFormFake.h"
#include "control/tests/HostDispatch.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/DxfImportServices.h"
#include "drawing/output/PrintToScaleServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/objects/CBitmap.h"
#include "markup/Base64.h"
#include "markup/XmlCursor.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/ImageFileFacts.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

using namespace diagram_form_test;

namespace scene_output_test {
namespace {

// COLORREF keeps red in its lowest byte and blue in its third, so 0x0000FF is red here and not
// blue.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
// 100 logical units per inch, one inch of page per inch of world.
const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

// These three helpers settle the C++ type that COleVariant is built from. A bare literal such as
// 24 would go in as an int; through Number it goes in as a short.
COleVariant Number(short number)
{
  return COleVariant(number);
}
COleVariant Inches(float inches)
{
  return COleVariant(inches);
}
COleVariant String(const std::string& text)
{
  return COleVariant(text);
}

// A printing context over a bitmap that answers the resolution and unprintable offsets of a printer.
class OffsetPrinter : public PrinterContext {
public:
  // The device context is made over the caller's bitmap, so the bitmap has to outlive this object.
  // What is drawn through Dc() can then be read back from the bitmap's pixels.
  OffsetPrinter(CBitmap& bitmap, int dpi, int offset) : m_dc(CDC::ForBitmap(bitmap, dpi)), m_dpi(dpi), m_offset(offset)
  {}
  CDC& Dc() override { return m_dc; }
  int GetDeviceCaps(int index) override
  {
    // Both axes share one resolution and one offset. Anything else asked for, such as the page
    // size, is answered by the bitmap's own device context.
    if (index == LOGPIXELSX || index == LOGPIXELSY)
      return m_dpi;
    if (index == PHYSICALOFFSETX || index == PHYSICALOFFSETY)
      return m_offset;
    return m_dc.GetDeviceCaps(index);
  }
  bool Finish() override { return true; }

private:
  CDC m_dc;
  int m_dpi;
  int m_offset;
};

// An engine that prints nothing and reports the sheets it would print.
class CountingEngine : public IPrintToScaleEngine {
public:
  std::vector<PrintScaleChoice> Qry_ScaleChoices() const override { return {{120, 1, 1}}; }
  std::int32_t Qry_DefaultScale() const override { return 120; }
  std::int32_t Qry_MinScale() const override { return 120; }
  std::int32_t Qry_MaxScale() const override { return 240; }
  void SetScale(std::int32_t) override {}
  int Print() override { return 1; }
};

// Reads four bytes with the lowest first, so 01 02 00 00 gives 1 + 2 * 256 = 513. The top byte is
// cast before its shift because a BYTE is promoted to int, and a value of 128 or more shifted by
// 24 would run into the sign bit. The caller makes sure that at + 3 is inside the vector.
std::uint32_t Uint32At(const std::vector<BYTE>& bytes, std::size_t at)
{
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Stores the drawing's layer list, lowers the layer count in its stored body by one and reads the list
// back from that: the list is packed again, with a body that reads without an error but not whole.
void DropLastStoredLayer(kDrawing& drawing)
{
  kLayerColl& layers = drawing.Qry_Layers();
  CMemFile written;
  {
    // The archive lives in a block of its own and is closed before the memory file is read, so
    // nothing is still waiting in its buffer when the bytes are copied.
    CArchive ar(&written, CArchive::store);
    layers.Serialize(ar);
    ar.Close();
  }
  const std::vector<BYTE> stored(written.Data(), written.Data() + written.GetLength());
  // Nine bytes come before the body: one leading byte, the body's full length at 1 and its stored
  // length at 5. The body starts at 9. A shorter list would make the reads below run past the end.
  ASSERT_GE(stored.size(), 9u);
  const std::uint32_t full = Uint32At(stored, 1);
  const std::uint32_t length = Uint32At(stored, 5);
  std::vector<BYTE> body(full);
  // Equal lengths mean the body was stored as it is; otherwise it is zlib data that must be
  // expanded before the count can be changed.
  if (length == full) {
    body.assign(stored.begin() + 9, stored.end());
  } else {
    uLongf expanded = full;
    ASSERT_EQ(uncompress(body.data(), &expanded, stored.data() + 9, length), Z_OK);
  }
  // The count is the body's first 16 bits.
  ASSERT_GT(body[0], 0);
  // This changes the low byte of the 16-bit count. The check above rules out a low byte of zero,
  // where the decrement would wrap to 255 and raise the count instead: 3 becomes 2, but 256 would
  // become 511.
  --body[0];
  // compressBound gives the largest size the packed data can take, so compress cannot run out of
  // room. The length actually used comes back in packedLength.
  std::vector<BYTE> packed(compressBound(full));
  uLongf packedLength = packed.size();
  ASSERT_EQ(compress(packed.data(), &packedLength, body.data(), full), Z_OK);
  // The packed body has to be shorter than the full one, because equal lengths are the mark of an
  // unpacked body and the data would be taken for plain bytes.
  ASSERT_LT(packedLength, full);
  CMemFile damaged;
  {
    CArchive ar(&damaged, CArchive::store);
    // Writes the same nine-byte header that was read above: a leading byte, the full length and
    // the packed length. Both lengths must go out as 32-bit values or the body would start at the
    // wrong place.
    ar << BYTE{2} << full << static_cast<std::uint32_t>(packedLength);
    ar.Write(packed.data(), static_cast<UINT>(packedLength));
    ar.Close();
  }
  // Writing left the position at the end of the file; without the rewind the load would find no
  // data.
  damaged.SeekToBegin();
  CArchive ar(&damaged, CArchive::load);
  // The same Serialize call now reads, because the archive was opened for loading. The list takes
  // the damaged bytes without complaint, and the check below confirms that it still holds them
  // packed. The damage thus stays hidden until something unpacks the list.
  layers.Serialize(ar);
  ar.Close();
  ASSERT_TRUE(layers.Qry_Packed());
}

// Gives each test a control that already holds a document with one drawn scene. Two process-wide
// hooks, the display metrics and the busy indicator, are replaced for the life of the test and put
// back afterwards. Tests that need a second control prepare it with the same Start.
class SceneOutputTest : public ControlFixture {
protected:
  SceneOutputTest()
  {
    DisplayMetrics metrics;
    // The lambda holds its own copy of default metrics, so sizes do not depend on the screen of
    // the machine that runs the tests.
    m_previousScreen = SetDisplayMetricsProvider([metrics] { return std::optional<DisplayMetrics>(metrics); });
    // This lambda writes to m_busy through the fixture, so the destructor must take it out before
    // the fixture's members are gone.
    m_previousBusy = SetBusyIndicator([this](bool busy) { m_busy.push_back(busy); });
    Start(*m_control.object);
  }
  ~SceneOutputTest() override
  {
    SetBusyIndicator(m_previousBusy);
    SetDisplayMetricsProvider(m_previousScreen);
  }

  // The diagram form and "Scene 1" holding a red one-inch square on its layer "Streets".
  static void Start(CDrawControlBase& control)
  {
    // The document is built in full while it is still owned here, and is handed to the control at
    // the end. The raw pointers to the scene, the layer and the square are borrowed from it.
    auto document = std::make_unique<CCasebookDoc>();
    FillDiagramForm(*document, 1, {}, nullptr);
    kDrawing* scene = WorkbookOf(*document).Qry_DrawingByName("Scene 1");
    // At 100 units to the inch, the rectangle from 0 to 100 added below is one inch on a side.
    scene->Exec_SetScale(kInchScale);
    kLayer* layer = scene->Exec_AddLayer("Streets");
    // The layer takes ownership of the shape and gives back an id, so the square has to be looked
    // up by that id before it can be styled.
    const DWORD id = layer->Exec_AddShape(std::make_unique<kCfWrap>(SRect(0, 100, 100, 0)), false);
    kShape* square = nullptr;
    layer->Qry_Shapes().Qry_FindById(id, square);
    // Fill and outline are both red, so a pixel test finds one colour right up to the square's
    // edge.
    square->Qry_Style().SetFill(kRed, 1, std::int16_t{0});
    square->Qry_Style().SetLineColor(kRed, std::int16_t{0});
    control.SetCasebookDocument(std::move(document));
  }

  // Goes through the control's dispatch interface, as a host would, so argument conversion and
  // error reporting are tested as well. Tests with a second control use CallMethod on that
  // control's own dispatch.
  Answer Call(const std::string& member, std::vector<COleVariant> args)
  {
    return CallMethod(m_control.Dispatch(), member, std::move(args));
  }
  std::string Path(const std::string& name) const { return (m_folder / name).string(); }

  // The arguments of each member with the text arguments given.
  static std::vector<COleVariant> FileExport(short scene, const std::string& file, const std::string& options = "")
  {
    return {Number(scene), String(file), Number(24), Number(100), Inches(2), Inches(2), Inches(0.2F), String(options)};
  }
  static std::vector<COleVariant> MemoryExport(short scene, const std::string& format, const std::string& options = "")
  {
    return {Number(scene), String(format), Number(24),   Number(100),
            Inches(2),     Inches(2),      Inches(0.2F), String(options)};
  }
  static std::vector<COleVariant> PrintEx(short scene, const std::string& printer, const std::string& scaleOptions,
                                          const std::string& options)
  {
    return {Number(scene), String(printer), String(scaleOptions), Inches(1),
            Inches(1),     Inches(7.5F),    Inches(10),           String(options)};
  }

  // Declared ahead of the control, so it is in force before the control is constructed and is
  // released after the control is destroyed.
  AfxClassNameScope m_workbookClass{RUNTIME_CLASS(kWrkBk)};
  DisplayMetricsProvider m_previousScreen;
  BusyIndicator m_previousBusy;
  // Holds the busy indicator's calls in order. A wrapped operation adds two entries, true and then
  // false.
  std::vector<bool> m_busy;
  Held<ZQT6CtlStd> m_control;
};

TEST_F(SceneOutputTest, EachMemberChecksInItsOrderThenFindsTheScene)
{
  // The lengths 261 and 101 come back in the messages below, which shows that the member measured
  // the argument it was given.
  const std::string longName(261, 'n');
  const std::string longOptions(101, 'o');
  const std::string file = Path("plan.png");
  const std::string editorOpen = "This operation is not supported when the editor is open";
  const std::string pathLimit = "Length of file path (261) exceeds defined limits";
  const std::string urlLimit = "Length of URL (261) exceeds defined limits";
  const std::string optionsLimit = "Length of parameter (101) exceeds defined limits";
  const std::string noScene = "Drawing 7 access exception";
  // The calls of a member start with several faults at once and shed them one by one, so the
  // failure reported tells which check comes first. For SceneExportToFile the first call has a
  // long path and long options and answers for the path, the second answers for the options, and
  // the third has only a scene that does not exist. SceneGetFieldMeasurements gets an over-long
  // text too, yet answers for the scene.
  const struct {
    const char* member;
    std::vector<std::vector<COleVariant>> calls;  // each with the failure below, in the order checked
    std::vector<std::pair<WORD, std::string>> failures;
  } cases[] = {
      {"SceneExportToFile",
       {FileExport(0, longName, longOptions), FileExport(0, file, longOptions), FileExport(7, file)},
       {{5688, pathLimit}, {5687, optionsLimit}, {5140, noScene}}},
      {"SceneExportToByteArray",
       {MemoryExport(0, "png", longOptions), MemoryExport(7, "png")},
       {{5687, optionsLimit}, {5140, noScene}}},
      {"SceneExportToBase64String",
       {MemoryExport(0, "png", longOptions), MemoryExport(7, "png")},
       {{5687, optionsLimit}, {5140, noScene}}},
      {"ScenePrintEx",
       {PrintEx(0, longName, longOptions, longOptions), PrintEx(0, "", longOptions, longOptions),
        PrintEx(0, "", "", longOptions), PrintEx(7, "", "", "")},
       {{5688, pathLimit}, {5687, optionsLimit}, {5687, optionsLimit}, {5140, noScene}}},
      {"SceneImport",
       {{Number(0), String(longName)}, {Number(7), String("a.dxf")}},
       {{5688, pathLimit}, {5140, noScene}}},
      {"SceneGetFieldMeasurements", {{Number(7), String(longOptions)}}, {{5140, noScene}}},
  };
  for (const auto& c : cases) {
    m_control->SetEditorOpen(true);
    // The first call carries the most faults, so getting the editor's failure for it proves that
    // the open editor is checked before any argument.
    ExpectFailure(Call(c.member, c.calls.front()), 5673, editorOpen, c.member);
    m_control->SetEditorOpen(false);
    for (std::size_t i = 0; i < c.calls.size(); ++i)
      ExpectFailure(Call(c.member, c.calls[i]), c.failures[i].first, c.failures[i].second,
                    c.member + std::to_string(i));
  }
  // None of the refused exports may leave a file behind, not even the one whose path was good and
  // whose scene was missing.
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Fault mended: a casebook whose scene or diagram form had lost layers from its stored list loaded as
// a success, and the scene then answered as empty (no size, no measurements, a blank print). The load
// now refuses it, naming the file and the drawing, from a file and from bytes alike.
TEST_F(SceneOutputTest, ACasebookWithADrawingWhoseLayersDoNotReadIsRefusedAtLoad)
{
  const struct {
    const char* name;
    bool form;
  } cases[] = {{"a damaged scene list", false}, {"a damaged form list", true}};
  // Each case gets a control and a document of its own, so the damage done for one case cannot
  // cause the failure seen in the other.
  for (const auto& c : cases) {
    Held<ZQT6CtlStd> source;
    Start(*source.object);
    CCasebookDoc& document = source->GetDocument();
    std::vector<kDrawing*> forms;
    WorkbookOf(document).Qry_Forms(forms);
    ASSERT_FALSE(forms.empty()) << c.name;
    kDrawing* damaged = c.form ? forms.front() : WorkbookOf(document).Qry_DrawingByName("Scene 1");
    ASSERT_NE(damaged, nullptr) << c.name;
    // The damage is done to the live document before it is stored. Storing then has to succeed, as
    // asserted below, so that the load is the step that meets the bad list.
    DropLastStoredLayer(*damaged);
    const std::string expected = "The content of drawing '" + damaged->GetName() + "' is damaged and cannot be read";
    const std::string path = Path(std::string(c.form ? "form" : "scene") + ".zqt");
    const kResult stored = StoreCasebookToFile(document, path, false, false);
    ASSERT_TRUE(stored.m_ok) << c.name << ": " << stored.m_msgText;
    COleVariant bytes;
    ASSERT_TRUE(DuzurovovToVariant(document, VT_ARRAY | VT_UI1, bytes).m_ok) << c.name;

    // Both loads give the same reason with different codes. The file load puts the path in front
    // of it, while the byte load has no name to give.
    ExpectFailure(Call("DuzurovovLoadFromFile", {String(path)}), 7917, "File '" + path + "' open failed - " + expected,
                  c.name);
    ExpectFailure(Call("DuzurovovLoadFromByteArray", {bytes}), 7918, expected, c.name);

    // Loading it beside the control is refused the same way.
    CCasebookDoc reread;
    EXPECT_FALSE(LoadCasebookFromPath(reread, path).m_ok) << c.name;
  }
  // An intact casebook loads, and its scene is not empty.
  Held<ZQT6CtlStd> intact;
  // The counterpart to the damaged cases: without it, a load that refused every casebook would
  // pass the test.
  Start(*intact.object);
  const std::string path = Path("intact.zqt");
  ASSERT_TRUE(StoreCasebookToFile(intact->GetDocument(), path, false, false).m_ok);
  const Answer loaded = Call("DuzurovovLoadFromFile", {String(path)});
  ASSERT_EQ(loaded.hr, S_OK) << loaded.description;
  const Answer empty = Call("IsSceneEmpty", {Number(0)});
  ASSERT_EQ(empty.hr, S_OK) << empty.description;
  EXPECT_FALSE(empty.value.boolVal);
}

TEST_F(SceneOutputTest, TheInternetControlsUploadChecksItsDestinationLength)
{
  Held<ZQT6CtlInet> internet;
  Start(*internet.object);
  // The scheme with its slashes takes 6 characters, and 255 more make the 261 that the message
  // reports.
  const std::string longUrl = "ftp://" + std::string(255, 'u');
  const Answer answer =
      CallMethod(internet.Dispatch(), "SceneExportToUrl",
                 {Number(0), String(longUrl), Number(24), Number(100), Inches(2), Inches(2), Inches(0.2F), String("")});
  ExpectFailure(answer, 5690, "Length of URL (261) exceeds defined limits", "SceneExportToUrl");
  // The destination is short this time, so its length check passes and the check of the options is
  // reached.
  const Answer options = CallMethod(internet.Dispatch(), "SceneExportToUrl",
                                    {Number(0), String("ftp://127.0.0.1:1/a.png"), Number(24), Number(100), Inches(2),
                                     Inches(2), Inches(0.2F), String(std::string(101, 'o'))});
  ExpectFailure(options, 5687, "Length of parameter (101) exceeds defined limits", "SceneExportToUrl options");
}

TEST_F(SceneOutputTest, ALongFormatIsNoRefusalOfTheMember)
{
  // The export may still fail for a format it does not know. What matters is that the failure is
  // neither the one for an over-long parameter nor the one for an open editor.
  const Answer answer = Call("SceneExportToByteArray", MemoryExport(0, std::string(200, 'p')));
  EXPECT_NE(answer.code, 5687) << answer.description;
  EXPECT_NE(answer.code, 5673) << answer.description;
}

TEST_F(SceneOutputTest, ExportsReachTheWorkbookWithTheBusyIndicatorAround)
{
  const std::string file = Path("plan.png");
  ASSERT_EQ(Call("SceneExportToFile", FileExport(0, file)).hr, S_OK);
  const ImageFileFacts facts = ReadImageFileFacts(file);
  EXPECT_EQ(facts.format, "PNG");
  // Two inches at 100 to the inch make 200 pixels.
  EXPECT_EQ(facts.width, 200);
  EXPECT_THAT(m_busy, ::testing::ElementsAre(true, false));

  // The first export left its file in place, so the same call now meets an existing file and must
  // refuse to overwrite it.
  ExpectFailure(Call("SceneExportToFile", FileExport(0, file)), 5635, "ExportToFile: File already exists", "again");
  EXPECT_EQ(m_busy.size(), 4u) << "also around a refused export";

  const Answer bytes = Call("SceneExportToByteArray", MemoryExport(0, "bmp"));
  ASSERT_EQ(bytes.hr, S_OK) << bytes.description;
  EXPECT_EQ(bytes.value.vt, VT_ARRAY | VT_UI1);

  const Answer text = Call("SceneExportToBase64String", MemoryExport(0, "png"));
  ASSERT_EQ(text.hr, S_OK) << text.description;
  ASSERT_EQ(text.value.vt, VT_BSTR);
  const std::optional<std::string> decoded = markup::DecodeBase64(Utf8FromBstr(text.value.bstrVal));
  ASSERT_TRUE(decoded);
  // A PNG file begins with the byte 0x89 followed by the letters PNG, so the comparison skips the
  // first character.
  EXPECT_EQ(decoded->substr(1, 3), "PNG");
  // Four calls were made, one of them refused, with two busy entries for each.
  EXPECT_EQ(m_busy.size(), 8u);
}

TEST_F(SceneOutputTest, AFormatThatCouldNameAPathIsRefusedOnEveryControl)
{
  const std::string formats = "Supported image export formats are: JPG, BMP, PNG, TIF, GIF, PCX, TGA, WMF and EMF.";
  // The first four carry a slash, a backslash or a colon. The last has none of these, so leading
  // dots alone must be enough for a refusal.
  for (const char* format : {"../png", "a/png", "a\\png", "c:png", "..png"}) {
    ExpectFailure(Call("SceneExportToByteArray", MemoryExport(0, format)), 5645, formats, format);
    ExpectFailure(Call("SceneExportToBase64String", MemoryExport(0, format)), 5645, formats, format);
  }
  // An export that fails later still switches the indicator on and off, so an empty list places
  // this refusal ahead of the wrapped work.
  EXPECT_TRUE(m_busy.empty()) << "refused before anything is rendered";
}

// An importer that records the paths it is given and makes a square of each.
DxfImportServices RecordingImporter(std::vector<std::string>& imported)
{
  DxfImportServices importer;
  // The list is captured by reference and must outlive the importer. The tests keep it as a local
  // and put the previous services back before it goes out of scope.
  importer.import = [&imported](const std::string& path, const kDgmScale&, int, std::string&) {
    imported.push_back(path);
    return std::make_unique<kCfWrap>(SRect(0, 10, 10, 0));
  };
  return importer;
}

TEST_F(SceneOutputTest, ImportTakesOnlyDxfFilesIntoTheStreetsLayer)
{
  std::vector<std::string> imported;
  const DxfImportServices previous = SetDxfImportServices(RecordingImporter(imported));
  const std::string png = Path("a.png");
  ExpectFailure(Call("SceneImport", {Number(0), String(png)}), 5198,
                "Import error: Unrecognized file extension (" + png + ")", "png");
  // The upper-case extension shows that case does not matter. No such file is created: the
  // recording importer needs nothing but the path.
  const Answer dxf = Call("SceneImport", {Number(0), String(Path("A.DXF"))});
  SetDxfImportServices(previous);
  EXPECT_EQ(dxf.hr, S_OK) << dxf.description;
  // Just one path was recorded, so the PNG was turned away before the importer was called.
  EXPECT_THAT(imported, ::testing::ElementsAre(Path("A.DXF")));
  // Two pairs for two calls: the indicator is switched on and off around the refused import as
  // well.
  EXPECT_THAT(m_busy, ::testing::ElementsAre(true, false, true, false));
}

// Fault mended: into a scene without a "Streets" layer the import answered success and kept nothing.
TEST_F(SceneOutputTest, ImportIntoASceneWithoutStreetsFailsSayingWhy)
{
  std::vector<std::string> imported;
  const DxfImportServices previous = SetDxfImportServices(RecordingImporter(imported));
  kDrawing* scene = WorkbookOf(m_control->GetDocument()).Qry_DrawingByName("Scene 1");
  // The fixture's scene comes with this layer, so it has to be taken away to reach the failure.
  scene->Exec_DeleteLayer("Streets");
  ASSERT_EQ(scene->Qry_Layer("Streets"), nullptr);
  ExpectFailure(Call("SceneImport", {Number(0), String(Path("A.DXF"))}), 61832,
                "Import error: the scene has no layer named Streets to import into", "no streets");
  SetDxfImportServices(previous);
  EXPECT_TRUE(imported.empty()) << "nothing is imported for nowhere";
}

TEST_F(SceneOutputTest, FieldMeasurementsComeAsTextOfTheirDocument)
{
  // The text argument names nothing the scene knows, and the call must succeed all the same.
  const Answer answer = Call("SceneGetFieldMeasurements", {Number(0), String("ignored")});
  ASSERT_EQ(answer.hr, S_OK) << answer.description;
  ASSERT_EQ(answer.value.vt, VT_BSTR);
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(Utf8FromBstr(answer.value.bstrVal)));
  ASSERT_TRUE(xml.FindPath("/FieldMeasurements"));
  EXPECT_EQ(xml.Attribute("Units"), "Meters");
}

TEST_F(SceneOutputTest, TheDimensionIsInMetresOnlyForUnitsStartingWithM)
{
  // The square's bounds in inches, its outline included.
  const SRect bounds = WorkbookOf(m_control->GetDocument()).Qry_DrawingByName("Scene 1")->Qry_Bounds();
  // Dividing by the scale's 100 units turns the bounds into inches. A bare 100 units would be 1
  // inch, which is 0.0254 metres or 0.0833 feet. Height is top minus bottom because the drawing's
  // y axis points up.
  const float width = static_cast<float>(bounds.right - bounds.left) / 100;
  const float height = static_cast<float>(bounds.top - bounds.bottom) / 100;
  // Dimension 0 asks for the width and 1 for the height. Empty units give feet. The two long texts
  // both start with M and differ by one letter in length: the shorter is still taken as metres,
  // the longer falls back to feet.
  const struct {
    const char* units;
    short dimension;
    float answer;
  } cases[] = {
      {"Meters", 0, width * 0.0254F},     {"Feet", 0, width / 12}, {"", 1, height / 12}, {"Mxxxxxxxxx", 0, width / 12},
      {"Mxxxxxxxx", 1, height * 0.0254F},
  };
  for (const auto& c : cases) {
    const Answer answer = Call("SceneGetDimension", {Number(0), Number(c.dimension), String(c.units)});
    ASSERT_EQ(answer.hr, S_OK) << c.units;
    EXPECT_NEAR(answer.value.fltVal, c.answer, 1e-5) << c.units;
  }
  // Unlike the other scene members, this one does not raise a failure for a missing scene; it
  // succeeds with a size of zero.
  const Answer missing = Call("SceneGetDimension", {Number(7), Number(0), String("Meters")});
  EXPECT_EQ(missing.hr, S_OK);
  EXPECT_EQ(missing.value.fltVal, 0.0F);
}

TEST_F(SceneOutputTest, TheUploadNeverShowsThePassword)
{
  Held<ZQT6CtlInet> internet;
  Start(*internet.object);
  TempFolder served{"quenda-ftp"};
  const std::string password = "Tr0ub4dor";
  const std::string url = "ftp://surveyor:" + password + "@127.0.0.1:1/plan.png";
  // The upload is meant to fail, since a failure message is where the destination could be
  // repeated. Both the error text given to the host and the log are then searched for the
  // password.
  const Answer answer =
      CallMethod(internet.Dispatch(), "SceneExportToUrl",
                 {Number(0), String(url), Number(24), Number(100), Inches(2), Inches(2), Inches(0.2F), String("")});
  EXPECT_EQ(answer.code, 5638) << answer.description;
  EXPECT_EQ(answer.description.find(password), std::string::npos) << answer.description;
  EXPECT_EQ(m_log.Text().find(password), std::string::npos);
}

// --- Printing on the host's printing context ---

class PrintDirectTest : public SceneOutputTest {
protected:
  // A 600-dpi printer whose printable area starts 75 pixels in, over a bitmap of 4500 x 6000 pixels.
  PrintDirectTest()
  {
    m_bitmap.CreateBitmap(4500, 6000, 24);
    // White stands for "not printed" in PrintedRun and Blank, so the whole bitmap must start out
    // white.
    CDC::ForBitmap(m_bitmap).FillSolidRect(RECT{0, 0, 4500, 6000}, kWhite);
    // The context is handed over, and tests refer to it by this handle from now on, as a host
    // would.
    m_handle = AddPrinterContext(std::make_unique<OffsetPrinter>(m_bitmap, 600, 75));
    // A square of 100 inches, which the print shrinks to fill the area.
    kLayer* streets = WorkbookOf(m_control->GetDocument()).Qry_DrawingByName("Scene 1")->Qry_Layer("Streets");
    const DWORD id = streets->Exec_AddShape(std::make_unique<kCfWrap>(SRect(0, 10000, 10000, 0)), false);
    kShape* square = nullptr;
    streets->Qry_Shapes().Qry_FindById(id, square);
    square->Qry_Style().SetFill(kRed, 1, std::int16_t{0});
    square->Qry_Style().SetLineColor(kRed, std::int16_t{0});
  }
  // Closing the context here, in the destructor's body, ends its use of the bitmap before m_bitmap
  // itself is destroyed.
  ~PrintDirectTest() override { ClosePrinterContext(m_handle); }

  void SetRectangle(float left, float top, float right, float bottom, float margin)
  {
    // The first entry spells out std::pair so that the list's type can be deduced; the others are
    // converted to it.
    for (const auto& [name, value] : {std::pair{"PrintRectangleLeft", left},
                                      {"PrintRectangleTop", top},
                                      {"PrintRectangleRight", right},
                                      {"PrintRectangleBottom", bottom},
                                      {"PrintRectangleMargin", margin}})
      ASSERT_EQ(Put(m_control.Dispatch(), name, Inches(value)).hr, S_OK);
  }
  Answer Print(long handle, short monochrome = 0)
  {
    return Call("ScenePrintDirect", {Number(0), COleVariant(static_cast<LONG>(handle)), Number(monochrome)});
  }
  // The first and last printed pixel along the row (or column) through the point.
  std::pair<int, int> PrintedRun(int at, bool row)
  {
    // The position given is a y for a row and an x for a column. Both ends stay at -1 when the
    // line is blank. Gaps between the first and last pixel are not noticed, which is enough for a
    // solid square.
    int first = -1;
    int last = -1;
    for (int i = 0; i < (row ? 4500 : 6000); ++i)
      if ((row ? m_bitmap.GetPixel(i, at) : m_bitmap.GetPixel(at, i)) != kWhite) {
        first = first < 0 ? i : first;
        last = i;
      }
    return {first, last};
  }
  bool Blank()
  {
    // Looks at one pixel in 50 each way, which keeps 27 million pixels affordable. A print of the
    // large square covers thousands of pixels each way, so it cannot slip between the samples.
    for (int y = 0; y < 6000; y += 50)
      for (int x = 0; x < 4500; x += 50)
        if (m_bitmap.GetPixel(x, y) != kWhite)
          return false;
    return true;
  }

  CBitmap m_bitmap;
  long m_handle = 0;
};

TEST_F(PrintDirectTest, TheRectangleComesOffTheOffsetsAndTheMarginIsInDevicePixels)
{
  // At 600 dpi, left is 1 * 600 - 75 = 525, right is 7.5 * 600 - 75 = 4425 and bottom is 10 * 600
  // - 75 = 5925. The margin is 0.2 * 600 = 120, which leaves 3660 across and 5160 down, so the
  // width decides the square's size.
  SetRectangle(1, 1, 7.5F, 10, 0.2F);
  ASSERT_EQ(Print(m_handle).hr, S_OK);
  // Device rectangle (525, 525, 4425, 5925) less the margin of 120: the 100-inch square fills the
  // 3660 pixels across from 645, centred on the rectangle's middle row 3225.
  const std::pair<int, int> across = PrintedRun(3225, true);
  EXPECT_NEAR(across.first, 645, 2);
  EXPECT_NEAR(across.second, 4305, 2);
  // Column 2475 is the middle of 525 and 4425. The square is shorter than the area, so its centre
  // and its length are checked here rather than the area's own edges.
  const std::pair<int, int> down = PrintedRun(2475, false);
  EXPECT_NEAR((down.first + down.second) / 2, 3225, 2);
  EXPECT_NEAR(down.second - down.first, 3660, 4);
}

TEST_F(PrintDirectTest, ALeftEdgeInsideTheOffsetStartsAtTheDevicesEdge)
{
  // Here 0.1 * 600 - 75 comes to -15, which is off the device. The left edge moves to 0 and the
  // width of 7.4 inches is kept. Taking the offset off the right edge instead would end the print
  // at 4305, outside the tolerance around 4320.
  SetRectangle(0.1F, 1, 7.5F, 10, 0.2F);
  ASSERT_EQ(Print(m_handle).hr, S_OK);
  // Left at 0, not -15, and right at 0 + 7.4 * 600: the area less the margin is 120 to 4320.
  const std::pair<int, int> across = PrintedRun(3225, true);
  EXPECT_NEAR(across.first, 120, 2);
  EXPECT_NEAR(across.second, 4320, 2);
}

TEST_F(PrintDirectTest, MonochromeIsPassedOn)
{
  SetRectangle(1, 1, 7.5F, 10, 0.2F);
  ASSERT_EQ(Print(m_handle, 1).hr, S_OK);
  // This is the centre of the printed square. Not white proves that something was printed there,
  // and not red proves that the colour was changed.
  const COLORREF printed = m_bitmap.GetPixel(2475, 3225);
  EXPECT_NE(printed, kRed);
  EXPECT_NE(printed, kWhite);
}

TEST_F(PrintDirectTest, NothingPrintsWithoutAreaEditorOrKnownHandleAndNothingIsRaised)
{
  // Left and right are both 2, so the area has no width although its height is good.
  SetRectangle(2, 1, 2, 10, 0.2F);
  EXPECT_EQ(Print(m_handle).hr, S_OK);
  EXPECT_TRUE(Blank()) << "right equal to left";
  // The rectangle is made good again, so that the handle or the editor is the one reason left for
  // the prints below to do nothing.
  SetRectangle(1, 1, 7.5F, 10, 0.2F);
  EXPECT_EQ(Print(m_handle + 1000).hr, S_OK);
  EXPECT_EQ(Print(0).hr, S_OK);
  m_control->SetEditorOpen(true);
  EXPECT_EQ(Print(m_handle).hr, S_OK);
  m_control->SetEditorOpen(false);
  // One look covers the unknown handle, the zero handle and the open editor, since a print from
  // any of them would have left its mark.
  EXPECT_TRUE(Blank());
}

TEST_F(SceneOutputTest, APdfPageTargetTakesThePrintAndIsWrittenWhenClosed)
{
  const std::string pdf = Path("plan.pdf");
  const long handle = AddPrinterContext(OpenPdfPageTarget(pdf));
  ASSERT_NE(handle, 0);
  ASSERT_EQ(Call("ScenePrintDirect", {Number(0), COleVariant(static_cast<LONG>(handle)), Number(0)}).hr, S_OK);
  // Closing has to come before the file is read, because that is when it is written. The handle is
  // then gone, so a second close answers false.
  EXPECT_TRUE(ClosePrinterContext(handle));
  EXPECT_FALSE(ClosePrinterContext(handle)) << "closed once";
  const PdfFileFacts facts = ReadPdfFileFacts(pdf);
  EXPECT_EQ(facts.pages, 1);
  // PDF sizes are in points of 1/72 inch: 8.5 * 72 = 612 and 11 * 72 = 792, a Letter page.
  EXPECT_NEAR(facts.widthPoints, 612, 0.01);
  EXPECT_NEAR(facts.heightPoints, 792, 0.01);
}

// --- Printing to scale ---

TEST_F(SceneOutputTest, PrintingToScaleTakesOnlyInstalledPrinters)
{
  TempFolder jobs{"quenda-print-jobs"};
  auto backend = std::make_unique<FilePrinterBackend>(jobs.Path(), "Letter");
  backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 600});
  // The printer backend and the scale services are shared by the whole process, so what was there
  // before is kept and put back at the end of the test.
  std::unique_ptr<PrinterBackend> previousBackend = SetPrinterBackend(std::move(backend));
  PrintToScaleServices services;
  // The factory ignores the drawing and the options, so the 1 expected below can come from nothing
  // but the counting engine.
  services.makeEngine = [](kDrawing&, const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, WORD) { return std::make_unique<CountingEngine>(); };
  const PrintToScaleServices previousEngine = SetPrintToScaleServices(services);

  const Answer printed = Call("ScenePrintEx", PrintEx(0, "Letter", "", ""));
  EXPECT_EQ(printed.hr, S_OK) << printed.description;
  EXPECT_EQ(printed.value.iVal, 1);
  const std::string file = Path("printer.pdf");
  // A path to a PDF is not the name of an installed printer. It must be refused, and no file may
  // be created on the way.
  const Answer refused = Call("ScenePrintEx", PrintEx(0, file, "", ""));
  EXPECT_EQ(refused.code, 5641) << refused.description;
  EXPECT_FALSE(std::filesystem::exists(file));

  SetPrintToScaleServices(previousEngine);
  ClearApplicationPrinter();
  // The call gives back the test's backend, which is destroyed at once, while the jobs folder it
  // was made with still exists.
  SetPrinterBackend(std::move(previousBackend));
}

// --- The control's face ---

TEST_F(SceneOutputTest, TheFaceIsTheActiveSceneOverTheBackgroundColour)
{
  ASSERT_EQ(Put(m_control.Dispatch(), "BackColor", COleVariant(static_cast<LONG>(kGreen))).hr, S_OK);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(200, 100, 24));
  CDC dc = CDC::ForBitmap(bitmap, 96);
  const RECT bounds{0, 0, 200, 100};
  dc.FillSolidRect(bounds, kWhite);
  // The square scene fits the height of the wide face, the background beside it.
  m_control->OnDraw(dc, bounds, bounds);
  // In a face of 200 by 100 the square is about 100 wide and centred, so it covers roughly 50 to
  // 150 across. The point at 100 lies inside it and the one at 20 beside it.
  EXPECT_EQ(bitmap.GetPixel(100, 50), kRed);
  EXPECT_EQ(bitmap.GetPixel(20, 50), kGreen);

  // Painting the bitmap white again makes any drawing visible: both the red of the scene and the
  // green of the background would show.
  dc.FillSolidRect(bounds, kWhite);
  m_control->GetPrintRectangle().right = m_control->GetPrintRectangle().left;
  m_control->OnDraw(dc, bounds, bounds);
  EXPECT_EQ(bitmap.GetPixel(100, 50), kWhite) << "no print width";

  Held<CZqt6Co> automation;
  Start(*automation.object);
  // A rectangle with a real width rules out the cause of the previous blank face, so a white pixel
  // now speaks for the kind of object alone.
  automation->GetPrintRectangle() = {1, 1, 7.5F, 10, 0.2F};
  automation->OnDraw(dc, bounds, bounds);
  EXPECT_EQ(bitmap.GetPixel(100, 50), kWhite) << "the automation object has no face";
}

}  // namespace
}  // namespace scene_output_test
