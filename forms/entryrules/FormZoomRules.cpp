/*
 * Turns zoom commands, form names and stored values into plain answers, without touching a window
 * or the profile itself. A command and form name give a route, and the caller carries it out. A
 * stored command passes through Qry_OpeningZoom, which narrows it to one of three width zooms. No
 * state is kept, so the calls need no order.
 */
#include "forms/entryrules/FormZoomRules.h"

#include "core/commands/DrawingCommands.h"

#include <algorithm>
#include <cctype>

namespace form_zoom {

namespace {

constexpr const char* kAttachmentMetadata = "Attachment Metadata";
constexpr const char* kImageMetadata = "Image Metadata";

}  // namespace

ZoomRoute Qry_ZoomRoute(UINT command, const std::string& formName)
{
  using Kind = ZoomRoute::Kind;
  switch (command) {
  case Commands::kZoomIn:
  case Commands::kZoomOut:
    if (formName == kAttachmentMetadata)
      return {Kind::kIgnore, command, false};
    if (formName == kImageMetadata)
      return {Kind::kImageMetadata, command, false};
    return {Kind::kRun, command, false};
  case Commands::kZoomToFit:
    // The route names another command than the one asked for, so a caller must run the route's
    // command, not its own.
    if (formName == kAttachmentMetadata)
      return {Kind::kRun, Commands::kZoomToWidth, true};
    if (formName == kImageMetadata)
      return {Kind::kImageMetadata, command, false};
    return {Kind::kRun, command, false};
  case Commands::kZoomToWidth:
  case Commands::kZoomThreeQuarterWidth:
  case Commands::kZoomHalfWidth:
    return {Kind::kRun, command, true};
  case Commands::kZoomActual:
    return {Kind::kRun, command, false};
  default:
    return {};
  }
}

std::string Qry_ZoomKey(const std::string& masterFile)
{
  std::string key = "ZoomCmd_" + masterFile;
  // Starts after the eight characters of "ZoomCmd_", so the prefix keeps its capitals. The
  // unsigned char parameter keeps bytes above 127 from reaching tolower as negative values, which
  // would be undefined.
  std::transform(key.begin() + 8, key.end(), key.begin() + 8,
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

UINT Qry_OpeningZoom(int stored)
{
  if (stored == static_cast<int>(Commands::kZoomThreeQuarterWidth) ||
      stored == static_cast<int>(Commands::kZoomHalfWidth))
    return static_cast<UINT>(stored);
  return Commands::kZoomToWidth;
}

}  // namespace form_zoom
