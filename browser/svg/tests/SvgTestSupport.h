#pragma once
// What the SVG writer's tests share: the writers installed for the test's length, and the markup a
// write leaves.

#include "browser/svg/SvgWriters.h"
#include "core/seams/libraries/BrowserServices.h"
#include "markup/XmlCursor.h"
#include "shapes-symbols/artic/ArticSvgGroup.h"
#include "shapes/seams/ShapeSvgServices.h"
#include "streets/street/StreetSvgWriter.h"
#include "streets/stripes/StripeSvgWriter.h"
#include "tests/support/XmlLayout.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

// Installs the real writers and puts back what was installed before.
class SvgWritersTest : public ::testing::Test {
protected:
  void SetUp() override { InstallSvgWriters(); }
  void TearDown() override
  {
    SetShapeSvgServices(m_shapes);
    SetStripeSvgWriter(m_stripes);
    SetStreetSvgWriter(m_streets);
    SetArticSvgGroup(m_artic);
    InstallBrowserServices(m_browser);
  }

private:
  ShapeSvgServices m_shapes = GetShapeSvgServices();
  StripeSvgWriter m_stripes = GetStripeSvgWriter();
  StreetSvgWriter m_streets = GetStreetSvgWriter();
  ArticSvgGroup m_artic = GetArticSvgGroup();
  BrowserServices m_browser = GetBrowserServices();
};

// The markup a write leaves in an empty document, without layout.
inline std::string SvgOf(const std::function<void(XmlCursor&)>& write)
{
  XmlCursor svg;
  write(svg);
  return WithoutLayout(svg.Text());
}

// The markup a write leaves inside a "g" whose stroke width is given (none when empty), without the
// enclosing group.
inline std::string SvgInGroup(const std::string& strokeWidth, const std::function<void(XmlCursor&)>& write)
{
  XmlCursor svg;
  svg.AddElement("g");
  if (!strokeWidth.empty())
    svg.SetAttribute("stroke-width", strokeWidth);
  svg.Enter();
  write(svg);
  // The children alone: the text between the group's opening tag and its closing one.
  std::string text = WithoutLayout(svg.Text());
  const std::size_t open = text.find('>') + 1;
  const std::size_t close = text.rfind("</g>");
  return close == std::string::npos || close < open ? std::string() : text.substr(open, close - open);
}
