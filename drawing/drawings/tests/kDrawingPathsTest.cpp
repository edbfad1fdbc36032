/*
 * Checks how a drawing answers questions about a shape named by a path, which is the layer's
 * identifier followed by the member's. Style queries walk the path from the drawing through the
 * layer to the member, let the deepest value win and report whether it was inherited. The other
 * tests use the same fixture for selection, lookup, labels, text search, overlapping shapes and
 * evidence links. Searches and links return locations built from the drawing's label or
 * identifier, so tests set those before asking.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/rows/kEvidLink.h"
#include "drawing/tests/LayerFakes.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/shape/kSearchRequest.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace drawing_paths_test {
namespace {
using Path = std::vector<DWORD>;
// A COLORREF keeps red in its lowest byte and blue in its third, the reverse of the usual web
// notation.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

// Hit anywhere inside its bounds.
class Target : public FakeMember {
public:
  explicit Target(const SRect& bounds) : FakeMember(bounds) {}
  // The tolerance is ignored, so whether a point hits depends on the bounds alone and the tests
  // can work with exact numbers.
  bool Qry_IsNear(const SPoint& point, double) const override { return bounds.Contains(point); }
};

// A drawing with one layer "Layer" and a member of that text.
class DrawingPaths : public testing::Test {
protected:
  DrawingPaths()
  {
    m_drawing.Exec_SetName("Scene");
    m_layer = m_drawing.Exec_AddLayer("Layer");
  }
  // Returns the identifier under which the layer keeps the shape, ready to be used as the last
  // part of a path.
  DWORD Add(kLayer& layer, std::unique_ptr<kShape> shape, bool select = false)
  {
    return layer.Exec_AddShape(std::move(shape), select);
  }
  // Meant for identifiers that Add returned for the same layer: the pointer found is dereferenced
  // without a check.
  kShape& Member(kLayer& layer, DWORD id)
  {
    kShape* member = nullptr;
    layer.Qry_Shapes().Qry_FindById(id, member);
    return *member;
  }
  // Creates the text component if the shape has none yet, so a call on a shape without text
  // already changes its style. Later calls on the same shape reach the same component, which lets
  // tests set values one after another.
  static ksText& TextOf(kShape& shape)
  {
    LOGFONT font;
    font.lfHeight = -240;
    return *shape.Qry_Style().Exec_EnsureText(font, 1, 1);
  }
  Path PathTo(DWORD id) const { return {m_layer->Qry_Id(), id}; }

  TempProfile m_profile;
  kDrawing m_drawing;
  kLayer* m_layer = nullptr;
};

TEST_F(DrawingPaths, ALineColourIsTheDeepestSetOneWithTheInheritedFlag)
{
  m_layer->Qry_Style().SetLineColor(kRed, std::int16_t{0});
  const DWORD plain = Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  const DWORD blue = Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  Member(*m_layer, blue).Qry_Style().SetLineColor(kBlue, std::int16_t{0});

  viColor colour;
  bool inherited = false;
  m_drawing.Qry_PathLineColor(colour, PathTo(plain), inherited);
  EXPECT_EQ(colour.Qry_RGB(), kRed);
  EXPECT_TRUE(inherited);
  m_drawing.Qry_PathLineColor(colour, PathTo(blue), inherited);
  EXPECT_EQ(colour.Qry_RGB(), kBlue);
  EXPECT_FALSE(inherited);
  // No member has the identifier 999, so the walk ends at the layer and its colour is the deepest
  // one found.
  m_drawing.Qry_PathLineColor(colour, PathTo(999), inherited);
  EXPECT_EQ(colour.Qry_RGB(), kRed) << "a missing member falls back to its layer";
}

TEST_F(DrawingPaths, WithoutAnAnswerTheDefaultsComeBackMarkedInherited)
{
  const Path path = PathTo(Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0))));
  bool inherited = false;
  viColor colour;
  m_drawing.Qry_PathLineColor(colour, path, inherited);
  EXPECT_EQ(colour.Qry_RGB(), 0u);
  EXPECT_TRUE(inherited);
  // Fill colours report inheritance twice, through the flag and through a mark on the colour
  // itself; both are checked here and again after the member gets its own fill.
  m_drawing.Qry_PathFillColor(colour, path, inherited);
  EXPECT_EQ(colour.Qry_RGB(), 0xFFFFFFu);
  EXPECT_TRUE(colour.Qry_IsInherited());
  m_drawing.Qry_PathFillPatternColor(colour, path, inherited);
  EXPECT_EQ(colour.Qry_RGB(), 0x1000000u);
  EXPECT_TRUE(colour.Qry_IsInherited());
  EXPECT_EQ(m_drawing.Qry_PathFillType(path, inherited), 1);
  EXPECT_EQ(m_drawing.Qry_PathProfile(path, inherited), 0);
  EXPECT_EQ(m_drawing.Qry_PathLinePattern(path, inherited), 0);
  LOGFONT font;
  m_drawing.Qry_TextFont(font, path, inherited);
  // This is the default font height; no level of the path has a text component yet.
  EXPECT_EQ(font.lfHeight, -240);
  EXPECT_EQ(font.lfCharSet, 1);

  Member(*m_layer, path[1]).Qry_Style().SetFill(kRed, 1, std::int16_t{0});
  m_drawing.Qry_PathFillColor(colour, path, inherited);
  EXPECT_EQ(colour.Qry_RGB(), kRed);
  EXPECT_FALSE(inherited);
  EXPECT_FALSE(colour.Qry_IsInherited()) << "an own fill colour is not marked";
}

TEST_F(DrawingPaths, TheMergedTextStyleTakesEachValueFromTheDeepestAndTheTextOnlyAtFullDepth)
{
  // The levels are given different values on purpose: the colour comes from the drawing, the font
  // from the layer, and the alignment from the member, whose 3 beats the layer's 2.
  TextOf(m_drawing).SetTextColor(viColor(kBlue));
  LOGFONT layerFont;
  layerFont.lfHeight = 100;
  TextOf(*m_layer).SetFont(layerFont);
  TextOf(*m_layer).SetHorzAlign(2);
  TextOf(*m_layer).SetText("layer text");
  const DWORD id = Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  ksText& own = TextOf(Member(*m_layer, id));
  own.SetHorzAlign(3);
  own.SetText("member text");
  own.SetMargin(7);

  ksText merged;
  ASSERT_TRUE(m_drawing.Qry_TextStyle(PathTo(id), merged));
  viColor colour;
  BYTE align = 0;
  LOGFONT font;
  ASSERT_TRUE(merged.Qry_TextColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), kBlue);
  ASSERT_TRUE(merged.Qry_HorzAlign(align));
  EXPECT_EQ(align, 3);
  ASSERT_TRUE(merged.Qry_Font(font));
  EXPECT_EQ(font.lfHeight, 100);
  // No level sets a vertical alignment, so the merged style must report it as missing instead of
  // supplying a default.
  EXPECT_FALSE(merged.Qry_VertAlign(align));
  EXPECT_EQ(merged.Qry_String(), "member text");
  EXPECT_EQ(merged.Qry_Margin(), 7);

  // A member without a text component still inherits the layer's font, but not its string: a
  // string belongs to one object, while a font is style.
  const DWORD bare = Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  ksText fromLayer;
  ASSERT_TRUE(m_drawing.Qry_TextStyle(PathTo(bare), fromLayer));
  EXPECT_EQ(fromLayer.Qry_String(), "") << "the layer's text is not the member's";
  bool inherited = false;
  m_drawing.Qry_TextFont(font, PathTo(bare), inherited);
  EXPECT_EQ(font.lfHeight, 100);
  EXPECT_TRUE(inherited);

  // With no text component on the drawing and an empty path there is nothing to merge, and the
  // call says so by returning false.
  kDrawing empty;
  ksText nothing;
  EXPECT_FALSE(empty.Qry_TextStyle({}, nothing));
}

TEST_F(DrawingPaths, TheStyleSummaryKeepsTheFirstValuesAndClearsWhereShapesDifferOrSetTheirOwn)
{
  const DWORD red = Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  const DWORD blue = Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  Member(*m_layer, red).Qry_Style().SetFill(kRed, 1, std::int16_t{0});
  Member(*m_layer, blue).Qry_Style().SetFill(kBlue, 1, std::int16_t{0});
  kMultShapePath paths;
  paths.AddPath(PathTo(red));
  paths.AddPath(PathTo(blue));
  kDrawing::StyleSummary summary;
  m_drawing.Qry_StyleSummary(paths, summary);
  // 511 has the nine lowest bits set. Both shapes set their own fill and the fills differ, so bit
  // 8 is cleared in both masks, leaving 503.
  EXPECT_EQ(summary.uniform, 511u & ~0x8u);
  EXPECT_EQ(summary.own, 511u & ~0x8u);
  EXPECT_EQ(summary.fillColour.Qry_RGB(), kRed) << "the first path's value";

  const DWORD plainA = Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  const DWORD plainB = Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  // Set after the two plain members were added: inheritance is worked out when the summary is
  // asked for, not when a member joins the layer.
  m_layer->Qry_Style().SetFill(kRed, 1, std::int16_t{0});
  kMultShapePath inheriting;
  inheriting.AddPath(PathTo(plainA));
  // A path whose member is missing stands between two good ones and must not disturb either mask.
  inheriting.AddPath({m_layer->Qry_Id(), 999});
  inheriting.AddPath(PathTo(plainB));
  m_drawing.Qry_StyleSummary(inheriting, summary);
  EXPECT_EQ(summary.uniform, 511u);
  EXPECT_EQ(summary.own, 511u) << "inherited fills keep bit 8 of the own mask";
  EXPECT_EQ(summary.fillColour.Qry_RGB(), kRed) << "the layer's fill";

  kMultShapePath noLayer;
  noLayer.AddPath({999, red});
  // Spoilt beforehand, so the check proves that the call resets the mask even when no path leads
  // to a layer.
  summary.uniform = 0;
  m_drawing.Qry_StyleSummary(noLayer, summary);
  EXPECT_EQ(summary.uniform, 511u);
}

TEST_F(DrawingPaths, OnlyAPathOfTwoIdentifiersCanBeSelected)
{
  const DWORD id = Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)), true);
  EXPECT_TRUE(m_drawing.Qry_IsPathSelected(PathTo(id)));
  // The first two identifiers name a selected member, yet the third makes the path too deep to
  // count as selected.
  EXPECT_FALSE(m_drawing.Qry_IsPathSelected(Path{m_layer->Qry_Id(), id, 1}));
  EXPECT_FALSE(m_drawing.Qry_IsPathSelected(Path{m_layer->Qry_Id()}));
  EXPECT_EQ(m_drawing.Qry_ShapeByPath(m_layer->Qry_Id(), id), &Member(*m_layer, id));
  EXPECT_EQ(m_drawing.Qry_ShapeByPath(999, id), nullptr);
}

TEST_F(DrawingPaths, OnlyTheActiveLayersSelectionCounts)
{
  kLayer* other = m_drawing.Exec_AddLayer("Other");
  // The selected member sits on the other layer and an unselected one on the first, so the answer
  // must change with activation alone.
  Add(*other, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)), true);
  Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  m_drawing.Exec_ActivateLayer("Layer");
  EXPECT_FALSE(m_drawing.Qry_HasSelection()) << "another layer's selection";
  m_drawing.Exec_ActivateLayer("Other");
  EXPECT_TRUE(m_drawing.Qry_HasSelection());
  kDrawing empty;
  EXPECT_FALSE(empty.Qry_HasSelection()) << "no active layer";
}

TEST_F(DrawingPaths, AStartBeyondThePathFindsNothingInsteadOfFailing)
{
  const DWORD id = Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0)));
  const Path path = PathTo(id);
  // The arguments are the path, the index to start from and the path's length. With nothing left
  // to follow, the drawing itself is the answer.
  EXPECT_EQ(m_drawing.Qry_FindById(path.data(), 0, 0), &m_drawing);
  EXPECT_EQ(m_drawing.Qry_FindById(path.data(), 5, 2), nullptr);
  EXPECT_EQ(m_drawing.Qry_FindById(path.data(), -1, 2), nullptr);
  EXPECT_EQ(m_layer->Qry_FindByIdDeep(path.data(), 3, 2), nullptr);
  // A layer starts at index 1, because index 0 holds its own identifier; a start of 3 lies past
  // the length of 2.
  EXPECT_EQ(m_layer->Qry_FindByIdDeep(path.data(), 1, 2), &Member(*m_layer, id));
}

TEST_F(DrawingPaths, TheLabelFallsBackToTheFormTemplateThenTheName)
{
  // The steps go from the weakest source to the strongest: the name, then property 1003, then
  // property 18, each one hiding those before it.
  EXPECT_EQ(m_drawing.Qry_DisplayLabel(), "Scene");
  m_drawing.SetProperty(1003, "Template");
  EXPECT_EQ(m_drawing.Qry_DisplayLabel(), "Template");
  m_drawing.SetProperty(18, "Label");
  EXPECT_EQ(m_drawing.Qry_DisplayLabel(), "Label");
}

TEST_F(DrawingPaths, NamesAreQualifiedByTheLabelUnlessTheyHoldTwoBars)
{
  // The location is the prefix expected in front of a result. With fewer than two bars the
  // drawing's label is appended; with two the name is already complete.
  struct Case {
    const char* name;
    const char* location;
  };
  const Case cases[] = {
      {"Case", "Case|Scene"},
      {"Case|Page", "Case|Page|Scene"},
      {"Case|Page|Item", "Case|Page|Item"},
  };
  TextOf(Member(*m_layer, Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0))))).SetText("Skid mark");
  // The texts differ in case and length, so a count of 2 shows that the search ignores case,
  // accepts part of a text and covers both layers.
  kLayer* second = m_drawing.Exec_AddLayer("Second");
  TextOf(Member(*second, Add(*second, std::make_unique<FakeMember>(SRect(0, 1, 1, 0))))).SetText("skid");
  for (const Case& c : cases) {
    // A new request for each case, since the results gather in it and the size is checked below.
    kSearchRequest request;
    request.searchText = "skid";
    EXPECT_EQ(m_drawing.Qry_MatchCount(request, c.name), 2) << c.name;
    ASSERT_EQ(request.results.size(), 2u);
    // Calling rfind with position 0 tests for a prefix: it yields 0 if the result starts with the
    // location, and npos otherwise.
    EXPECT_EQ(request.results[0].rfind(std::string(c.location) + "|", 0), 0u) << request.results[0];
  }
}

TEST_F(DrawingPaths, AFormPageIsSearchedInItsFormEntryLayerOnly)
{
  m_drawing.SetProperty(82, "1");
  kSearchRequest request;
  request.searchText = "skid";
  // This text matches but lies on an ordinary layer, so it must stay uncounted both before and
  // after the form layer exists.
  TextOf(Member(*m_layer, Add(*m_layer, std::make_unique<FakeMember>(SRect(0, 1, 1, 0))))).SetText("Skid mark");
  EXPECT_EQ(m_drawing.Qry_MatchCount(request, "Case"), 0) << "no Form Entry layer";
  kLayer* entry = m_drawing.Exec_AddLayer("Form Entry");
  TextOf(Member(*entry, Add(*entry, std::make_unique<FakeMember>(SRect(0, 1, 1, 0))))).SetText("skid");
  EXPECT_EQ(m_drawing.Qry_MatchCount(request, "Case"), 1);
  EXPECT_TRUE(m_drawing.Qry_MatchName(request, "Case"));
}

TEST_F(DrawingPaths, DependentsAreTheOtherMembersOverTheShapeOnEveryLayer)
{
  // A Target, so that the near test answers by its bounds. The member around (50, 50) lies within
  // it, the one starting at x = 140 does not, and the one on the second layer does. The shape
  // itself must not be listed.
  auto target = std::make_unique<Target>(SRect(0, 100, 100, 0));
  const kShape& shape = *target;
  Add(*m_layer, std::move(target));
  const DWORD over = Add(*m_layer, std::make_unique<FakeMember>(SRect(40, 60, 60, 40)));
  Add(*m_layer, std::make_unique<FakeMember>(SRect(140, 60, 160, 40)));
  kLayer* second = m_drawing.Exec_AddLayer("Second");
  const DWORD alsoOver = Add(*second, std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
  std::vector<Path> paths;
  m_drawing.Exec_CollectDependents(shape, paths);
  EXPECT_EQ(paths, (std::vector<Path>{PathTo(over), {second->Qry_Id(), alsoOver}}));
}

TEST_F(DrawingPaths, EvidenceLinksAreTaggedWithTheDrawingsIdentifier)
{
  LayerShapeServices services;
  // Puts the three values it receives into the link's path, so the check at the end can read back
  // which drawing and layer were passed.
  services.evidLink = [](const kShape& shape, int drawingIndex, DWORD layerId) {
    return std::make_unique<kEvidLink>("link",
                                       kShapePath(static_cast<DWORD>(drawingIndex), layerId, shape.Qry_Id(), 0));
  };
  const LayerShapeServices previous = SetLayerShapeServices(services);
  m_drawing.SetId(42);
  const DWORD id = Add(*m_layer, std::make_unique<kLinkSymb>());
  std::vector<std::unique_ptr<kEvidLink>> links;
  m_drawing.Qry_EvidenceLinks(links);
  // The services are shared by the whole process. They are put back before the assertions, because
  // a failing ASSERT leaves the test at once and would skip the restoring.
  SetLayerShapeServices(previous);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]->Qry_Path(), kShapePath(42, m_layer->Qry_Id(), id, 0));
}
}  // namespace
}  // namespace drawing_paths_test
