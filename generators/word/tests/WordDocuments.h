#pragma once
// The word-processor placements' test ground: a run's log and collector in a folder of their own, the
// document fixtures opened as new documents, the fake image processor, and what a test reads back of a
// placed shape (its box, its stacking, the picture it embeds).

#include "generators/base/ErrorClass.h"
#include "generators/base/tests/FakeImageProcessor.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/base/tests/RunLog.h"
#include "generators/collector/FormItemInfoCls.h"
#include "office/document/Application.h"
#include "office/document/Document.h"
#include "office/document/Shape.h"
#include "office/document/Shapes.h"
#include "tests/support/OfficeFixture.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace generators::testing {

namespace fs = std::filesystem;
using office::docx::Document;
using office::docx::Shape;

inline const std::string kPilcrow = "\xC2\xB6";
constexpr double kEmuPerPoint = 12700;

// A floating shape's box in points, moved and sized as a template's author would have drawn it.
inline void SetBox(const Shape& shape, double left, double top, double width, double height)
{
  pugi::xml_node anchor = shape.Node();
  anchor.child("wp:positionH").child("wp:posOffset").text().set(static_cast<long long>(left * kEmuPerPoint));
  anchor.child("wp:positionV").child("wp:posOffset").text().set(static_cast<long long>(top * kEmuPerPoint));
  anchor.child("wp:extent").attribute("cx").set_value(static_cast<long long>(width * kEmuPerPoint));
  anchor.child("wp:extent").attribute("cy").set_value(static_cast<long long>(height * kEmuPerPoint));
}

// An image job as a template's author writes it, with every marker the placements fill.
inline std::string JobText(bool crop)
{
  return std::string(
             "<Pictrel><ImageList><Image><ImageFilepathIn>Image_ImageFilepathIn</ImageFilepathIn>"
             "<ImageFilepathOut>Image_ImageFilepathOut</ImageFilepathOut>"
             "<TargetWidth>Image_TargetWidth</TargetWidth><TargetHeight>Image_TargetHeight</TargetHeight>"
             "<ScaleStrategy>") +
         (crop ? "Crop" : "None") +
         "</ScaleStrategy><Frame><Location>Top</Location><GraphicFilepathIn>Frame_GraphicFilepathIn"
         "</GraphicFilepathIn><BkgndColor>Frame_BkgndColor</BkgndColor><SizePct>TopFrame_SizePct</SizePct>"
         "<Text>Frame_Text</Text></Frame></Image></ImageList></Pictrel>";
}

inline std::array<double, 4> BoxOf(const Shape& shape)
{
  return {shape.Left(), shape.Top(), shape.Width(), shape.Height()};
}

inline long long Stacking(const Shape& shape)
{
  return shape.Node().attribute("relativeHeight").as_llong();
}

// The bytes of the picture a shape embeds; empty for a shape that shows none.
inline std::string EmbeddedBytes(Document& document, const Shape& shape)
{
  const pugi::xml_node blip = shape.Node().select_node(".//a:blip").node();
  if (!blip)
    return {};
  const std::string part = document.MainTarget(blip.attribute("r:embed").as_string());
  return part.empty() ? std::string() : document.GetPackage().Part(part);
}

inline std::string FileBytes(const fs::path& file)
{
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WordTest : public ::testing::Test {
protected:
  WordTest() { fs::create_directories(Templates()); }

  // A collector of the word-processor generator's run, with the test's template folder.
  FormItemInfoCls NewCollector() const
  {
    FormItemInfoCls items;
    items.SetDelimiter(kPilcrow);
    items.SetTemplatePath(Templates().string());
    items.SetProgramName("Quillwork");
    return items;
  }

  fs::path Templates() const { return folder_.Path() / "templates"; }
  // The fixture as a new document of the application.
  Document& Open(const std::string& fixture)
  {
    return app_.GetDocuments().Add(office::testing::WriteFixture(fixture, folder_.Path() / (fixture + ".dotx")));
  }
  // The document's shapes, in the order they were made.
  static std::vector<Shape> ShapesOf(Document& document)
  {
    std::vector<Shape> shapes;
    office::docx::Shapes all = document.GetShapes();
    for (int index = 1; index <= all.Count(); ++index)
      shapes.push_back(all.Item(index));
    return shapes;
  }
  // The shapes that show a picture.
  static std::vector<Shape> PicturesOf(Document& document)
  {
    std::vector<Shape> pictures;
    for (const Shape& shape : ShapesOf(document))
      if (shape.Node().select_node(".//a:blip"))
        pictures.push_back(shape);
    return pictures;
  }
  std::vector<std::string> Log() const { return LogTexts(folder_.Path()); }
  // The log's records of one procedure.
  std::vector<std::string> LogOf(const std::string& prefix) const
  {
    std::vector<std::string> records;
    for (const std::string& line : Log())
      if (line.starts_with(prefix))
        records.push_back(line);
    return records;
  }

  TempFolder folder_{"quenda-word"};
  ErrorClass log_ = LogIn(folder_.Path());
  office::docx::Application app_;
  FormItemInfoCls items_ = NewCollector();
  // Framed copies are green, so that a placed picture tells which file it came from.
  FakeImageProcessor fake_{0, FakeImageProcessor::Picture{8, 6, {0, 200, 0}}};
};

}  // namespace generators::testing
