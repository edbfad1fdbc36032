/*
 * Tests the web editor drawing: name flag, scale, texts, derived image layer, archive form,
 * cloning and painting. The pictures are written by the imaging library and read back as bytes, so
 * decoding and type detection really run. Only the last step, the image shape's load, is replaced
 * by a lambda that records its input in `loaded` and returns a box of the given frame. A test
 * looks at `loaded` to see whether that step was reached, and sets `refuse` to make it fail.
 */
#include "shapes-symbols/webdrawing/kSvgDrawing.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/testing/GlobalsFixture.h"
#include "drawing/layers/kLayer.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "imaging/CISImageEx.h"
#include "markup/Base64.h"
#include "shapes/blocks/ShapeGlobalMem.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace {

// A box that counts how often it is painted.
class PaintCountingBox : public FakeBoxShape {
public:
  using FakeBoxShape::FakeBoxShape;
  // Counts the call and touches no device, so the count alone shows whether a paint reached the
  // shape.
  void Draw(SDC&) override { ++paints; }
  int paints = 0;
};

// What the image shape's load was handed.
struct LoadedPicture {
  std::string bytes;
  int type = 0;
  SRect frame;
};

// Globals current (the configured resolution), the image shape stood in for by a box of the frame
// that keeps what it was given, unless `refuse` is set, and pictures written by the imaging library.
class SvgDrawingTest : public LoadedGlobalsFixture {
protected:
  void SetUp() override
  {
    LoadedGlobalsFixture::SetUp();
    ImageShapeServices images;
    images.fromMemoryFile = [this](CMemFile& file, int type, const SRect& frame) -> std::unique_ptr<kShape> {
      // Each call replaces the record, so `loaded` describes the latest load.
      LoadedPicture& loaded = this->loaded.emplace();
      // Only what lies after the current position is taken. MakeImage rewinds the file after
      // writing it; without that, 0 bytes would be left here.
      loaded.bytes.resize(static_cast<std::size_t>(file.GetLength() - file.GetPosition()));
      file.Read(loaded.bytes.data(), static_cast<UINT>(loaded.bytes.size()));
      loaded.type = type;
      loaded.frame = frame;
      // Checked after recording, so a test can tell a refused load from one that was never asked
      // for.
      if (refuse)
        return nullptr;
      return std::make_unique<FakeBoxShape>(frame);
    };
    // The setter returns the services it replaces, which TearDown needs.
    m_previousImages = SetImageShapeServices(std::move(images));
  }
  void TearDown() override
  {
    // The lambda captures this fixture, so it must be uninstalled before the fixture is destroyed.
    SetImageShapeServices(m_previousImages);
    LoadedGlobalsFixture::TearDown();
  }

  // The bytes of a width x height picture saved as the type.
  std::string PictureBytes(int width, int height, int type)
  {
    CISImageEx image;
    EXPECT_EQ(image.Create(width, height, 24), 0);
    // The row stride counts any padding at the end of a row, so the fill covers the whole pixel
    // buffer and not just width times 3 bytes a row.
    std::fill_n(image.GetPixels(), static_cast<std::size_t>(image.GetRowStride()) * height, BYTE{200});
    // The counter gives each picture a file of its own within a test. The names have no extension,
    // so the format is stated only by the type argument.
    const std::filesystem::path path = m_folder / ("picture" + std::to_string(++m_pictures));
    EXPECT_EQ(image.SaveFile(path.string(), type), 0);
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  std::string Picture(int width, int height, int type = ImageType::kPng)
  {
    return markup::EncodeBase64Line(PictureBytes(width, height, type));
  }

  static std::vector<std::string> LayerNames(kSvgDrawing& drawing)
  {
    std::vector<std::string> names;
    drawing.Qry_LayerNames(names);
    return names;
  }
  // The single shape on the image layer, or null when the layer is missing or holds any other
  // number of shapes. The drawing keeps ownership, so the pointer must not be used after the next
  // rebuild.
  static const kShape* Image(kSvgDrawing& drawing)
  {
    kLayer* layer = drawing.Qry_Layer(kSvgDrawing::kImageLayer);
    if (layer == nullptr || layer->Qry_Shapes().Qry_Count() != 1)
      return nullptr;
    return dynamic_cast<const kShape*>(layer->Qry_Shapes().Qry_Members().front().get());
  }

  // Empty until the image shape's load is called. Tests that use several pictures reset it in
  // between, so that an earlier load cannot answer for a later one.
  std::optional<LoadedPicture> loaded;
  bool refuse = false;

private:
  ImageShapeServices m_previousImages;
  TempFolder m_folder{"svg-drawing"};
  int m_pictures = 0;
};

TEST_F(SvgDrawingTest, NameOfAGuidSetsTheNameIsGuidFlag)
{
  struct Case {
    const char* name;
    std::string text;
    bool guid;
  };
  // The second text has a 0 where the fourth hyphen was: 8 + 1 + 4 + 1 + 4 + 1 + 17 is still 36
  // characters, so the length alone must not set the flag.
  const Case cases[] = {
      {"36 characters, four hyphens", "6F9619FF-8B86-D011-B42D-00C04FC964FF", true},
      {"36 characters, three hyphens", "6F9619FF-8B86-D011-B42D000C04FC964FF", false},
      {"a plain name", "Diagram 1", false},
  };
  for (const Case& c : cases) {
    const kSvgDrawing drawing(c.text);
    EXPECT_EQ(drawing.GetName(), c.text) << c.name;
    EXPECT_EQ((drawing.Qry_DrawingFlags() & kDrawing::kNameIsGuid) != 0, c.guid) << c.name;
  }
}

TEST_F(SvgDrawingTest, NewDrawingHasTheWebEditorScaleAndEmptyTexts)
{
  kSvgDrawing drawing("Web");
  const kDgmScale& scale = drawing.Qry_Scale();
  // The units are compared as plain numbers, so a change to the values of kPageInch or kFoot would
  // show up here.
  EXPECT_EQ(scale.Qry_PageUnit(), 2);
  EXPECT_EQ(scale.Qry_WorldUnit(), 2);
  EXPECT_EQ(scale.Qry_Ratio(), 20.0);
  EXPECT_EQ(scale.Qry_Resolution(), m_globals->GetLuPerFoot());
  // Both strings start filled, so finding them empty proves that the query wrote to them.
  std::string svg = "x";
  std::string stream = "y";
  EXPECT_TRUE(drawing.Qry_SvgDrawing(svg, stream));
  EXPECT_EQ(svg, "");
  EXPECT_EQ(stream, "");
  EXPECT_TRUE(LayerNames(drawing).empty());
}

TEST_F(SvgDrawingTest, SettingTheEditorsTextsMakesTheSceneOfThatName)
{
  kSvgDrawing drawing;
  // A layer that no picture produced, to show that setting the texts replaces layers of any
  // origin.
  drawing.Exec_AddLayer("Old");
  const std::string picture = Picture(64, 64);
  const std::string name = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
  ASSERT_TRUE(drawing.Exec_SetSvgDrawing(name, "<svg/>", picture));
  EXPECT_EQ(drawing.GetName(), name);
  EXPECT_NE(drawing.Qry_DrawingFlags() & kDrawing::kNameIsGuid, 0u);
  EXPECT_EQ(drawing.Qry_Scale().Qry_Ratio(), 20.0) << "the editor's scale";
  EXPECT_EQ(drawing.Qry_DocumentText(), "<svg/>");
  EXPECT_EQ(drawing.Qry_PictureText(), picture);
  EXPECT_EQ(LayerNames(drawing), std::vector<std::string>{"Image"}) << "the old layers go";
  kDrawing plain("Plain", drawing.Qry_Scale());
  EXPECT_FALSE(plain.Exec_SetSvgDrawing(name, "<svg/>", picture)) << "any other drawing";
  EXPECT_EQ(plain.GetName(), "Plain");
}

TEST_F(SvgDrawingTest, PictureFillsTheWorldBoxAlongItsLongerSide)
{
  struct Case {
    const char* name;
    int width;
    int height;
    SRect frame;
  };
  // A picture of 200 x 100 is scaled by 50 to 10000 x 5000. The 5000 units left over in height are
  // split evenly, so the frame runs from -2500 down to -7500. The 100 x 200 case is the same with
  // the axes swapped.
  const Case cases[] = {
      {"wider than tall: full width, centred downwards", 200, 100, SRect(0, -2500, 10000, -7500)},
      {"taller than wide: full height, centred across", 100, 200, SRect(2500, 0, 7500, -10000)},
      {"square: the whole box", 64, 64, SRect(0, 0, 10000, -10000)},
  };
  for (const Case& c : cases) {
    kSvgDrawing drawing("Web");
    // The raw bytes are kept aside to be compared with what the image shape receives after the
    // Base64 round trip.
    const std::string bytes = PictureBytes(c.width, c.height, ImageType::kPng);
    drawing.SetPicture(markup::EncodeBase64Line(bytes));
    EXPECT_EQ(LayerNames(drawing), std::vector<std::string>{"Image"}) << c.name;
    const kShape* image = Image(drawing);
    ASSERT_NE(image, nullptr) << c.name;
    EXPECT_EQ(image->Qry_Bounds(), c.frame) << c.name;
    ASSERT_TRUE(loaded) << c.name;
    EXPECT_EQ(loaded->bytes, bytes) << c.name << ": the decoded bytes go to the image shape";
    EXPECT_EQ(loaded->frame, c.frame) << c.name;
  }
}

TEST_F(SvgDrawingTest, ImageShapeLoadsWithTheTypeTheContentShows)
{
  struct Case {
    const char* name;
    int savedAs;
    int loadedAs;
  };
  // The saved and the detected type are listed apart because MakeImage passes on what it finds in
  // the bytes. The file name and the type used for saving never reach it.
  const Case cases[] = {
      {"PNG", ImageType::kPng, ImageType::kPng},
      {"JPEG", ImageType::kJpeg, ImageType::kJpeg},
      {"BMP", ImageType::kBmp, ImageType::kBmp},
  };
  for (const Case& c : cases) {
    kSvgDrawing drawing("Web");
    // Cleared for each case, so the record checked below comes from this picture.
    loaded.reset();
    drawing.SetPicture(Picture(40, 30, c.savedAs));
    ASSERT_TRUE(loaded) << c.name;
    EXPECT_EQ(loaded->type, c.loadedAs) << c.name;
    EXPECT_EQ(LayerNames(drawing).size(), 1U) << c.name;
  }
}

TEST_F(SvgDrawingTest, PictureThatIsNotReadLeavesNoLayersAndKeepsTheTexts)
{
  const std::string png = PictureBytes(40, 30, ImageType::kPng);
  struct Case {
    const char* name;
    std::string picture;
  };
  // The cases are to be turned down at different steps of MakeImage. Half a PNG still begins with
  // the PNG signature but cannot be read in full, while the TIFF is a complete picture whose type
  // is not on the list of IsAllowedType.
  const Case cases[] = {
      {"not Base64", "!!!! this is no picture !!!!"},
      {"a truncated PNG", markup::EncodeBase64Line(png.substr(0, png.size() / 2))},
      {"an SVG payload", markup::EncodeBase64Line("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\">"
                                                  "<image href=\"file:///etc/passwd\"/></svg>")},
      {"an MVG payload", markup::EncodeBase64Line("push graphic-context\nviewbox 0 0 64 64\n"
                                                  "image over 0,0 64,64 'text:/etc/passwd'\npop graphic-context\n")},
      {"a TIFF, no allowed type", Picture(40, 30, ImageType::kTiff)},
  };
  for (const Case& c : cases) {
    kSvgDrawing drawing("Web");
    // A good picture comes first, so the missing layer further down is the result of the rebuild
    // and not just the state of a new drawing.
    drawing.SetPicture(Picture(20, 10));
    ASSERT_EQ(LayerNames(drawing).size(), 1U) << c.name;
    // The good picture has filled the record, so it is cleared before the bad one is set.
    loaded.reset();
    drawing.SetDocumentText("<svg/>");
    drawing.SetPicture(c.picture);
    EXPECT_TRUE(LayerNames(drawing).empty()) << c.name;
    EXPECT_FALSE(loaded) << c.name << ": the image shape never sees it";
    std::string svg;
    std::string stream;
    drawing.Qry_SvgDrawing(svg, stream);
    EXPECT_EQ(svg, "<svg/>") << c.name;
    EXPECT_EQ(stream, c.picture) << c.name;
  }
}

TEST_F(SvgDrawingTest, ImageShapeThatFailsToLoadLeavesNoLayers)
{
  kSvgDrawing drawing("Web");
  // The picture itself is valid, so only the image shape's load can fail.
  refuse = true;
  drawing.SetPicture(Picture(20, 10));
  // Shows that decoding succeeded and the load was really attempted.
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(LayerNames(drawing).empty());
}

TEST_F(SvgDrawingTest, EmptyPictureRemovesTheImageLayer)
{
  kSvgDrawing drawing("Web");
  drawing.SetPicture(Picture(20, 10));
  ASSERT_EQ(LayerNames(drawing).size(), 1U);
  // Empty text makes no image, but the rebuild has already removed the old layer by then.
  drawing.SetPicture("");
  EXPECT_TRUE(LayerNames(drawing).empty());
}

TEST_F(SvgDrawingTest, StoringAndLoadingKeepsBothTextsAfterTheDrawingRecordAndRebuildsTheLayer)
{
  kSvgDrawing drawing("Web");
  drawing.SetDocumentText("<svg><g/></svg>");
  drawing.SetPicture(Picture(200, 100));
  const GlobalBlock stored = SaveObjectToGlobalMem(drawing);
  // The qualified call stores the base class part alone, which gives the exact bytes expected
  // ahead of the two texts.
  const GlobalBlock drawingPart = StoreToGlobalBlock([&drawing](CArchive& ar) { drawing.kDrawing::Serialize(ar); });
  // The texts follow the drawing's record directly, each as a length-prefixed string.
  const std::string all(reinterpret_cast<const char*>(stored.Data()), stored.Size());
  const std::string head(reinterpret_cast<const char*>(drawingPart.Data()), drawingPart.Size());
  const std::string& picture = drawing.Qry_PictureText();
  // The prefix built below has only the one-byte and the two-byte length forms, so the picture
  // text must be short enough for them.
  ASSERT_LT(picture.size(), 0xFFFEU);
  // 15 is the length of the document text: 5 + 4 + 6 characters.
  std::string tail = std::string(1, static_cast<char>(15)) + "<svg><g/></svg>";
  // A length below 255 is a single byte. A longer one is the byte FF and then the length with its
  // low byte first: 300, which is 0x012C, becomes FF 2C 01.
  tail += picture.size() < 0xFF
              ? std::string(1, static_cast<char>(picture.size()))
              : std::string("\xFF") + static_cast<char>(picture.size() & 0xFF) + static_cast<char>(picture.size() >> 8);
  EXPECT_EQ(all, head + tail + picture);

  // Starts without texts or layers, so all that is checked below comes from the archive.
  kSvgDrawing reloaded;
  LoadObjectFromGlobalMem(reloaded, stored);
  EXPECT_EQ(reloaded.Qry_DocumentText(), "<svg><g/></svg>");
  EXPECT_EQ(reloaded.Qry_PictureText(), picture);
  EXPECT_EQ(reloaded.GetName(), "Web");
  EXPECT_EQ(LayerNames(reloaded), std::vector<std::string>{"Image"});
  ASSERT_NE(Image(reloaded), nullptr);
  // The same frame as for any 200 x 100 picture, so the rebuild on loading used the stored text
  // and the same world box.
  EXPECT_EQ(Image(reloaded)->Qry_Bounds(), SRect(0, -2500, 10000, -7500));
}

TEST_F(SvgDrawingTest, ArchiveMakesItByClassName)
{
  kSvgDrawing drawing("Web");
  drawing.SetDocumentText("<svg/>");
  drawing.SetPicture(Picture(20, 10));
  // Unlike the load into an existing object above, this read creates the object itself, so it
  // depends on the class being registered by IMPLEMENT_SERIAL. The cast proves that the right
  // class was made.
  std::unique_ptr<kShape> read = ReadShapeFromGlobalMem(WriteShapeToGlobalMem(drawing));
  auto* copy = dynamic_cast<kSvgDrawing*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_DocumentText(), "<svg/>");
  EXPECT_EQ(LayerNames(*copy).size(), 1U);
}

TEST_F(SvgDrawingTest, CloneKeepsTheTextsAndTheLayer)
{
  kSvgDrawing drawing("Web");
  drawing.SetDocumentText("<svg/>");
  drawing.SetPicture(Picture(20, 10));
  std::unique_ptr<kShape> clone = drawing.Clone();
  // The clone comes back as a kShape. The cast would give null if Clone made only a base class
  // drawing, which would lose both texts.
  auto* copy = dynamic_cast<kSvgDrawing*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_DocumentText(), "<svg/>");
  EXPECT_EQ(copy->Qry_PictureText(), drawing.Qry_PictureText());
  EXPECT_EQ(LayerNames(*copy), std::vector<std::string>{"Image"});
}

TEST_F(SvgDrawingTest, DrawPaintsNothingOfItsOwn)
{
  kSvgDrawing drawing("Web");
  // The layer is put together by hand, because a layer made from a picture would hold the
  // fixture's box, which does not count.
  auto layer = std::make_unique<kLayer>("Image");
  auto box = std::make_unique<PaintCountingBox>(SRect(0, 10, 10, 0));
  // Ownership passes to the layer and then to the drawing. This pointer stays good as long as the
  // drawing keeps that layer.
  PaintCountingBox* painted = box.get();
  layer->Exec_AddShape(std::move(box), false);
  drawing.Exec_AppendLayer(std::move(layer));
  // Painting goes to a bitmap in memory, so the test needs no window.
  CBitmap bitmap{10, 10, 32};
  CDC device = CDC::ForBitmap(bitmap);
  SDC dc{&device, kDgmScale(), false};
  drawing.Draw(dc);
  EXPECT_EQ(painted->paints, 0);
  // The qualified call bypasses the empty override and runs the base class paint on the same
  // layers. Without this second half, a count of 0 could also mean that the box was never
  // reachable.
  drawing.kDrawing::Draw(dc);
  EXPECT_EQ(painted->paints, 1) << "the drawing's own paint reaches the layer";
}

}  // namespace
