/*
 * Builds linear and centre gradients as triangle meshes inside an SDC, reads them back with
 * Qry_Gradient and checks vertex counts, positions, colours and indices. The SDC holds one current
 * mesh: a build replaces it, clearing removes it, painting draws it, and a mesh read out earlier
 * can be handed back. The tests share a placement 100 wide and 40 high centred on (100, 100), so
 * its edges lie at x 50 and 150 and y 80 and 120.
 */
#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempProfile.h"

#include <cstring>
#include <gtest/gtest.h>

namespace sdc_gradient_test {
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x00FF00;

class SdcGradient : public testing::Test {
protected:
  SdcGradient() { m_dc.FillSolidRect(0, 0, 200, 200, 0xFFFFFF); }

  std::vector<GradientTransition> Stops(std::initializer_list<std::pair<double, COLORREF>> stops)
  {
    // Stops keep the order in which they are listed; nothing here sorts them by position.
    std::vector<GradientTransition> out;
    for (const auto& [position, colour] : stops)
      out.emplace_back(0, position, viColor(colour));
    return out;
  }

  TempProfile m_profile;
  CBitmap m_bitmap{200, 200, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_dc, kDgmScale(), false};
  kRect m_placement{SPoint(100, 100), 100, 40, 0.0};
};

TEST_F(SdcGradient, LinearMeshHasTwoTrianglesPerBand)
{
  const struct {
    const char* name;
    std::vector<GradientTransition> stops;
    // Neighbouring stops form a band with four vertices and two triangles of its own, so n stops
    // give n - 1 bands: three stops make two bands, 8 vertices and 4 triangles. Fewer than two
    // stops leave no band to build, and the builder answers 0.
    std::size_t vertices;
    std::size_t triangles;
    bool built;
  } cases[] = {
      {"none", {}, 0, 0, false},
      {"one stop", Stops({{0.0, kRed}}), 0, 0, false},
      {"two stops", Stops({{0.0, kRed}, {1.0, kBlue}}), 4, 2, true},
      {"three stops", Stops({{0.0, kRed}, {0.5, kGreen}, {1.0, kBlue}}), 8, 4, true},
  };
  // The cases run on one SDC. The last one expects 8 vertices and not 12, so a build must replace
  // the earlier mesh and not add to it.
  for (const auto& c : cases) {
    EXPECT_EQ(m_sdc.Exec_BuildLinearGradient(m_placement, c.stops) != 0, c.built) << c.name;
    kRect rect;
    std::vector<TRIVERTEX> vertices;
    std::vector<GRADIENT_TRIANGLE> triangles;
    m_sdc.Qry_Gradient(rect, vertices, triangles);
    EXPECT_EQ(vertices.size(), c.vertices) << c.name;
    EXPECT_EQ(triangles.size(), c.triangles) << c.name;
  }
}

TEST_F(SdcGradient, LinearBandsRunAcrossTheGrownPlacement)
{
  ASSERT_NE(m_sdc.Exec_BuildLinearGradient(m_placement, Stops({{0.0, kRed}, {0.5, kGreen}, {1.0, kBlue}})), 0);
  kRect rect;
  std::vector<TRIVERTEX> vertices;
  std::vector<GRADIENT_TRIANGLE> triangles;
  m_sdc.Qry_Gradient(rect, vertices, triangles);
  // One unit per pixel: three units taller.
  EXPECT_EQ(rect.Qry_Height(), 43);
  EXPECT_EQ(rect.Qry_Width(), 100);
  const auto& corners = rect.Qry_Corners();
  // Top edge from corner 0 to 3, bottom edge from corner 1 to 2; the middle stop halfway.
  EXPECT_EQ(vertices[0].x, corners[0].x);
  EXPECT_EQ(vertices[0].y, corners[0].y);
  EXPECT_EQ(vertices[1].x, corners[1].x);
  EXPECT_EQ(vertices[1].y, corners[1].y);
  // Bands do not share vertices: the first owns 0 to 3 and the second 4 to 7, with the middle stop
  // stored in both. Vertices 2 and 3 are the far end of the first band, halfway between x 50 and
  // 150.
  EXPECT_EQ(vertices[3].x, 100);
  EXPECT_EQ(vertices[7].x, corners[3].x);
  // TRIVERTEX channels are 16 bits wide with the 8-bit colour in the high byte, so 0xFF becomes
  // 0xFF00.
  EXPECT_EQ(vertices[0].Red, 0xFF00);
  EXPECT_EQ(vertices[0].Blue, 0);
  EXPECT_EQ(vertices[2].Green, 0xFF00);
  EXPECT_EQ(vertices[6].Blue, 0xFF00);
  EXPECT_EQ(vertices[6].Alpha, 0);
  // Indices count from the start of the whole mesh, so the last triangle, the second of the second
  // band, starts at 4 and not at 0.
  EXPECT_EQ(triangles[3].Vertex1, 4u);
  EXPECT_EQ(triangles[3].Vertex2, 6u);
  EXPECT_EQ(triangles[3].Vertex3, 7u);
}

TEST_F(SdcGradient, LinearPlacementGrowsByThreePixels)
{
  SDC::Mapping mapping;
  mapping.mode = MM_ANISOTROPIC;
  mapping.windowExt = {5, 5};
  // Five world units over two pixels make 2.5 units per pixel, a fraction that forces the growth
  // to be rounded.
  mapping.viewportExt = {2, 2};
  m_sdc.Exec_SetMapping(mapping);
  ASSERT_DOUBLE_EQ(m_sdc.Qry_WorldUnitsPerPixel(), 2.5);
  m_sdc.Exec_BuildLinearGradient(m_placement, Stops({{0.0, kRed}, {1.0, kBlue}}));
  kRect rect;
  std::vector<TRIVERTEX> vertices;
  std::vector<GRADIENT_TRIANGLE> triangles;
  m_sdc.Qry_Gradient(rect, vertices, triangles);
  // ceil(3 x 2.5) = 8.
  EXPECT_EQ(rect.Qry_Height(), 48);
}

TEST_F(SdcGradient, CentreGradientSegmentsFollowTheClampedStep)
{
  const struct {
    double step;
    // A full turn divided by the step, rounded up, gives the segments: 6.283 / 0.5 is 12.57, hence
    // 13, and 6.283 / 3.0 is 2.09, hence 3. A step of 0.1 would need 63 but is held at 45, and a
    // negative step ends at the same limit.
    std::size_t segments;
  } cases[] = {{0.1, 45}, {-0.1, 45}, {3.0, 3}, {0.5, 13}};
  for (const auto& c : cases) {
    ASSERT_NE(m_sdc.Exec_BuildCentreGradient(m_placement, 0.5, 0.0, kRed, kBlue, c.step), 0) << c.step;
    kRect rect;
    std::vector<TRIVERTEX> vertices;
    std::vector<GRADIENT_TRIANGLE> triangles;
    m_sdc.Qry_Gradient(rect, vertices, triangles);
    // One rim vertex per segment, then the centre as the last vertex, whose index therefore equals
    // the number of segments.
    EXPECT_EQ(vertices.size(), c.segments + 1) << c.step;
    ASSERT_EQ(triangles.size(), c.segments) << c.step;
    // The last triangle closes the fan at the centre vertex.
    EXPECT_EQ(triangles.back().Vertex2, 0u) << c.step;
    EXPECT_EQ(triangles.back().Vertex3, c.segments) << c.step;
    // The first colour argument belongs to the centre and the second to the rim.
    EXPECT_EQ(vertices.back().Red, 0xFF00) << c.step;
    EXPECT_EQ(vertices.front().Blue, 0xFF00) << c.step;
  }
}

TEST_F(SdcGradient, CentrePointLiesAlongTheMiddleLineAndToItsLeft)
{
  // The second fraction is measured against half the height: 0.5 x 20 is 10 units off the middle
  // line.
  m_sdc.Exec_BuildCentreGradient(m_placement, 0.25, 0.5, kRed, kBlue, 0.5);
  kRect rect;
  std::vector<TRIVERTEX> vertices;
  std::vector<GRADIENT_TRIANGLE> triangles;
  m_sdc.Qry_Gradient(rect, vertices, triangles);
  // A quarter along the 100 units from x 50, and a quarter height (10 units) off the line.
  EXPECT_EQ(vertices.back().x, 75);
  EXPECT_EQ(std::abs(vertices.back().y - 100), 10);
}

TEST_F(SdcGradient, EmptyPlacementBuildsNoCentreGradient)
{
  // A placement of zero width is refused with 0 and leaves no mesh behind.
  EXPECT_EQ(m_sdc.Exec_BuildCentreGradient(kRect(SPoint(5, 5), 0, 10, 0.0), 0.5, 0.0, kRed, kBlue, 0.5), 0);
  EXPECT_FALSE(m_sdc.Qry_HasGradient());
}

TEST_F(SdcGradient, PaintsTheMeshAndNothingWithoutOne)
{
  EXPECT_EQ(m_sdc.Exec_PaintGradient(), 0);
  m_sdc.Exec_BuildLinearGradient(m_placement, Stops({{0.0, kRed}, {1.0, kBlue}}));
  EXPECT_NE(m_sdc.Exec_PaintGradient(), 0);
  // x 55 is 5 of 100 units along, so red is still near 242 and blue near 13; x 145 mirrors this.
  // The limits of 200 and 55 leave room for rounding and for the grown placement.
  const COLORREF left = m_dc.GetPixel(55, 100);
  const COLORREF right = m_dc.GetPixel(145, 100);
  EXPECT_GT(GetRValue(left), 200);
  EXPECT_LT(GetBValue(left), 55);
  EXPECT_GT(GetBValue(right), 200);
  EXPECT_LT(GetRValue(right), 55);
  EXPECT_EQ(m_dc.GetPixel(20, 20), 0xFFFFFFu);
}

TEST_F(SdcGradient, TakenGradientComesBackAsGiven)
{
  m_sdc.Exec_BuildLinearGradient(m_placement, Stops({{0.0, kRed}, {1.0, kBlue}}));
  kRect rect;
  std::vector<TRIVERTEX> vertices;
  std::vector<GRADIENT_TRIANGLE> triangles;
  m_sdc.Qry_Gradient(rect, vertices, triangles);
  // Clearing first means that what is read back below can come only from the mesh handed in.
  m_sdc.Exec_ClearGradient();
  EXPECT_FALSE(m_sdc.Qry_HasGradient());
  m_sdc.Exec_TakeGradient(rect, vertices, triangles);
  kRect again;
  std::vector<TRIVERTEX> againVertices;
  std::vector<GRADIENT_TRIANGLE> againTriangles;
  m_sdc.Qry_Gradient(again, againVertices, againTriangles);
  EXPECT_EQ(again, rect);
  // The sizes must agree before memcmp, which reads the same number of bytes from both arrays.
  ASSERT_EQ(againVertices.size(), vertices.size());
  EXPECT_EQ(std::memcmp(againVertices.data(), vertices.data(), vertices.size() * sizeof(TRIVERTEX)), 0);
  ASSERT_EQ(againTriangles.size(), triangles.size());
  EXPECT_EQ(againTriangles[1].Vertex3, triangles[1].Vertex3);
}
}  // namespace sdc_gradient_test
