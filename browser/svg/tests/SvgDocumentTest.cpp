/*
 * Checks the markup a whole drawing writes: the root element with its view box, the flipped
 * viewport group and a group for each layer that is kept. A test builds a kDrawing in memory, or
 * loads one from stored bytes, writes it into an XmlCursor and then compares the markup or reads a
 * group's id. The fixture's base class installs the real writers before each test and puts the
 * earlier ones back afterwards.
 */
#include "afx/CMemFile.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "browser/svg/tests/SvgTestSupport.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes/kinds/kCfWrap.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace svg_document_test {
namespace {

// The tag is left open because the view box appears only for bounds that are not empty; each
// expectation adds the rest.
constexpr char kRoot[] =
    R"svg(<svg id="svgroot" xmlns="http://www.w3.org/2000/svg" xlinkns="http://www.w3.org/1999/xlink")svg";
// The matrix maps (x, y) to (x, -y), which turns the drawing's upward y axis into SVG's downward
// one.
constexpr char kViewport[] = R"svg(<g data-dojo-attach-point="viewport" transform="matrix(1 0 0 -1 0 0)">)svg";

class SvgDocumentTest : public SvgWritersTest {};

// A shape of given bounds that writes nothing of its own.
class BoundsShape : public kShape {
public:
  explicit BoundsShape(const SRect& bounds) : m_bounds(bounds) {}
  SRect Qry_Bounds() const override { return m_bounds; }
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<BoundsShape>(m_bounds); }

private:
  SRect m_bounds;
};

std::string Written(kDrawing& drawing, bool flag = true)
{
  return SvgOf([&](XmlCursor& svg) { drawing.SvgWrite(&drawing, svg, flag); });
}

TEST_F(SvgDocumentTest, TheViewBoxStartsAtTheMirroredTopOfTheBounds)
{
  kDrawing drawing;
  // Left -10, top 20, right 30 and bottom -5 give x -10, y -20 (the top negated), width 30 + 10 =
  // 40 and height 20 + 5 = 25. The shape adds no markup, but it keeps its layer from being left
  // out as empty.
  drawing.Exec_AddLayer("Streets")->Qry_Shapes().AddTail(std::make_unique<BoundsShape>(SRect(-10, 20, 30, -5)));
  EXPECT_EQ(Written(drawing), std::string(kRoot) + R"( viewBox="-10 -20 40 25" overflow="hidden">)" + kViewport +
                                  R"(<g id="zarnik-gLayer-Base" /></g></svg>)");
}

TEST_F(SvgDocumentTest, AnEmptySymbolsLayerIsKeptAndOtherEmptyLayersAreLeftOut)
{
  kDrawing drawing;
  drawing.Exec_AddLayer("Labels");
  drawing.Exec_AddLayer("Symbols");
  EXPECT_EQ(Written(drawing),
            std::string(kRoot) + R"( overflow="hidden">)" + kViewport + R"(<g id="zarnik-gLayer-Symbols" /></g></svg>)")
      << "empty bounds give no view box";
}

TEST_F(SvgDocumentTest, LayerGroupsAreNamedAsElementNames)
{
  struct Case {
    const char* layer;
    const char* id;
  };
  // "Streets" has a fixed id of its own. The second name loses its spaces and its bracketed part,
  // and its leading digit gets an underscore before it.
  for (const Case& c : {Case{"Streets", "zarnik-gLayer-Base"}, Case{"2nd [old] layer", "zarnik-gLayer-_2ndlayer"},
                        Case{"Evidence", "zarnik-gLayer-Evidence"}})
  {
    kDrawing drawing;
    drawing.Exec_AddLayer(c.layer)->Qry_Shapes().AddTail(std::make_unique<kCfWrap>(SRect(0, 2, 2, 0)));
    XmlCursor svg;
    drawing.SvgWrite(&drawing, svg, true);
    ASSERT_TRUE(svg.FindPath("/svg/g/g")) << c.layer;
    EXPECT_EQ(svg.Attribute("id"), c.id) << c.layer;
  }
}

TEST_F(SvgDocumentTest, LayersStillHeldAsStoredBytesAreLoadedFirst)
{
  kDrawing stored;
  stored.SetProperty(82, "3");
  for (int i = 0; i < 20; ++i)
    stored.Exec_AddLayer("A layer name long enough to be worth compressing");
  stored.Exec_AddLayer("Symbols");
  const Bytes bytes = Store([&](CArchive& ar) { stored.Serialize(ar); });
  kDrawing loaded;
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  loaded.Serialize(ar);
  ar.Close();
  // If the layers were already unpacked here, the write below would say nothing about loading them
  // first.
  ASSERT_TRUE(loaded.Qry_Layers().Qry_Packed());
  // The twenty long-named layers hold no shapes and drop out; the "Symbols" group shows that the
  // stored layers were read.
  EXPECT_EQ(Written(loaded), std::string(kRoot) + R"( overflow="hidden">)" + kViewport +
                                 R"(<g id="zarnik-gLayer-Symbols" /></g></svg>)");
}

TEST_F(SvgDocumentTest, NothingIsWrittenWithTheFlagOff)
{
  kDrawing drawing;
  drawing.Exec_AddLayer("Symbols");
  EXPECT_EQ(Written(drawing, false), "");
}

}  // namespace
}  // namespace svg_document_test
