/*
 * Walks the pairs that follow a polyline's opening pair and gathers its points in logical units.
 * An LWPOLYLINE has its coordinates among its own pairs, while a POLYLINE has them in later
 * records, which are gathered into a DxfRecord one at a time. Both walks add their points through
 * the same check for repeats.
 */
#include "exchange/dxf/DxfVertices.h"

#include "exchange/dxf/DxfRecord.h"

#include <limits>

namespace {

// A coordinate not yet given; a converted coordinate of exactly this value counts as not given too.
constexpr int kNotPending = std::numeric_limits<int>::max();
// VERTEX flags of a spline frame control point, which is no vertex of the drawn line.
constexpr int kFrameControlVertex = 16;

void AppendUnlessRepeated(SPointArray& vertices, const SPoint& vertex)
{
  // Only neighbours are compared: A, B, A keeps three points, A, A, B keeps two.
  if (vertices.GetSize() == 0 || vertices.Last() != vertex)
    vertices.Add(vertex);
}

}  // namespace

SPointArray CollectLwPolylineVertices(const std::vector<CDxfPair>& pairs, std::size_t start, double divisor)
{
  SPointArray vertices;
  int x = kNotPending;
  int y = kNotPending;
  for (std::size_t index = start; index < pairs.size() && pairs[index].GetCode() != 0; ++index) {
    const CDxfPair& pair = pairs[index];
    if (pair.GetCode() == 10)
      x = pair.ToLogicalReduced(divisor);
    else if (pair.GetCode() == 20)
      y = pair.ToLogicalReduced(divisor);
    if (x != kNotPending && y != kNotPending) {
      AppendUnlessRepeated(vertices, SPoint(x, y));
      // Both are cleared, so an x left without its y at the entity's end makes no vertex.
      x = kNotPending;
      y = kNotPending;
    }
  }
  return vertices;
}

SPointArray CollectPolylineVertices(const std::vector<CDxfPair>& pairs, std::size_t start, std::string_view endMarker,
                                    double divisor)
{
  SPointArray vertices;
  DxfRecord record;
  for (std::size_t index = start; index < pairs.size(); ++index) {
    const CDxfPair& pair = pairs[index];
    if (pair.GetCode() != 0)
      continue;
    const std::string& name = pair.GetValue();
    if (name == "SEQEND" || name == "EOF" || name == endMarker)
      break;
    if (name != "VERTEX")
      continue;
    // The index stays on the VERTEX pair; the loop then passes the gathered groups by, as none has
    // code 0.
    GatherDxfGroup(pairs, index + 1, record, 0);
    const SPoint vertex(GroupLogical(record, 10, divisor), GroupLogical(record, 20, divisor));
    if (GroupInt(record, 70, 0) != kFrameControlVertex)
      AppendUnlessRepeated(vertices, vertex);
  }
  return vertices;
}
