/*
 * Turns figure geometry into SVG attributes and path text. SvgAddLine creates its own element,
 * whereas the SvgSet functions write to the cursor's current element, so the caller must add that
 * first.
 */
#include "geometry/figures/figure/SvgFigureText.h"

#include "core/base/MathUtil.h"
#include "geometry/SPoint.h"
#include "geometry/figures/outline/olArc.h"
#include "markup/XmlCursor.h"

#include <charconv>
#include <string>

void SvgSetInt(XmlCursor& svg, std::string_view name, std::int64_t value)
{
  svg.SetAttribute(name, std::to_string(value));
}

void SvgAddLine(XmlCursor& svg, const SPoint& start, const SPoint& end)
{
  svg.AddElement("line");
  SvgSetInt(svg, "x1", start.x);
  SvgSetInt(svg, "y1", start.y);
  SvgSetInt(svg, "x2", end.x);
  SvgSetInt(svg, "y2", end.y);
}

void SvgSetBox(XmlCursor& svg, const SPoint& centre, std::int32_t width, std::int32_t height)
{
  // Integer halves truncate toward zero, so an odd width puts the extra unit on the right.
  SvgSetInt(svg, "x", std::int64_t{centre.x} - width / 2);
  // Subtracting in 64 bits keeps a centre near the 32-bit limit from wrapping. A height of 5 about
  // y = 10 gives y = 8 and reaches 13.
  SvgSetInt(svg, "y", std::int64_t{centre.y} - height / 2);
  SvgSetInt(svg, "width", width);
  SvgSetInt(svg, "height", height);
}

void SvgSetRotation(XmlCursor& svg, double radians, const SPoint& centre)
{
  // Exactly zero leaves the attribute out; even a tiny angle writes it.
  if (radians == 0.0)
    return;
  // "%f": six decimals, never the locale's decimal comma.
  char degrees[64];
  const auto written = std::to_chars(degrees, degrees + sizeof degrees, RadToDeg(radians), std::chars_format::fixed, 6);
  // std::to_chars adds no terminating zero, so the end of the digits must come from written.ptr.
  svg.SetAttribute("transform", "rotate(" + std::string(degrees, written.ptr) + " " + std::to_string(centre.x) + " " +
                                    std::to_string(centre.y) + ")");
}

std::string SvgPathData(const std::vector<std::unique_ptr<olArc>>& segments)
{
  std::string data;
  bool first = true;
  for (const auto& segment : segments) {
    // Only the first segment receives true, which lets it begin the path differently from those
    // that continue it.
    data += segment->Qry_SvgPathData(first);
    data += ' ';
    first = false;
  }
  // Each segment left a blank behind it, and the last one goes. The test is needed because
  // pop_back on an empty string is undefined.
  if (!data.empty())
    data.pop_back();
  return data;
}
