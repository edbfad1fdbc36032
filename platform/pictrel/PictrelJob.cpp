#include "pictrel/PictrelJob.h"

#include <pugixml.hpp>
#include <utility>

namespace pictrel {
namespace {

// The element's text when the element is there, else what the field holds already.
void Take(const pugi::xml_node& parent, const char* name, std::string& field)
{
  if (const pugi::xml_node child = parent.child(name))
    field = child.text().as_string();
}

bool IsTrue(const pugi::xml_node& node, bool otherwise)
{
  if (!node)
    return otherwise;
  const std::string_view text = node.text().as_string();
  return text == "1" || text == "true" || text == "True" || text == "TRUE";
}

// The frame's side from its Location; false for a location that is none of the four.
bool SideOf(std::string_view location, Side& side)
{
  constexpr std::pair<std::string_view, Side> kSides[] = {
      {"Top", Side::kTop}, {"Bottom", Side::kBottom}, {"Left", Side::kLeft}, {"Right", Side::kRight}};
  for (const auto& [name, which] : kSides)
    if (location == name) {
      side = which;
      return true;
    }
  return false;
}

FrameJob ReadFrame(const pugi::xml_node& node)
{
  FrameJob frame;
  frame.present = true;
  Take(node, "GraphicFilepathIn", frame.graphicPath);
  Take(node, "GraphicPosition", frame.graphicPosition);
  Take(node, "BkgndColor", frame.background);
  Take(node, "LineMax", frame.lineMax);
  Take(node, "SizePct", frame.sizePct);
  Take(node, "TruncType", frame.truncType);
  Take(node, "Text", frame.text);
  Take(node, "MarginPct", frame.marginPct);
  Take(node, "TextColor", frame.textColour);
  Take(node, "HorizOrientation", frame.horizontal);
  Take(node, "VertOrientation", frame.vertical);
  return frame;
}

ImageJob ReadImage(const pugi::xml_node& node)
{
  ImageJob image;
  Take(node, "ImageFilepathIn", image.input);
  Take(node, "ImageFilepathOut", image.output);
  image.outputIsFolder = IsTrue(node.child("FilepathUsesImageName"), false);
  Take(node, "WriteMode", image.writeMode);
  Take(node, "TargetWidth", image.targetWidth);
  Take(node, "TargetHeight", image.targetHeight);
  Take(node, "ScaleStrategy", image.scaleStrategy);
  Take(node, "ScaleDirection", image.scaleDirection);
  image.scaleIncludesFrame = IsTrue(node.child("ScaleIncludesFrame"), true);
  Take(node, "DPI", image.dpi);
  Take(node, "BkgndColor", image.background);
  // A frame at a side the job names twice is the last one.
  for (const pugi::xml_node& frame : node.children("Frame")) {
    Side side{};
    if (SideOf(frame.child("Location").text().as_string(), side))
      image.frames[static_cast<std::size_t>(side)] = ReadFrame(frame);
  }
  return image;
}

}  // namespace

std::vector<ImageJob> ReadJob(std::string_view text)
{
  pugi::xml_document doc;
  // Values reach the job escaped, so the reader decodes entities; blanks inside values are kept as they
  // are (a frame text of blanks alone is still that text).
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
    return {};
  std::vector<ImageJob> images;
  for (const pugi::xml_node& image : doc.child("Pictrel").child("ImageList").children("Image"))
    images.push_back(ReadImage(image));
  return images;
}

}  // namespace pictrel
