#pragma once
// Videos embedded in a presentation: one media part per distinct content, named from the slide both as
// the video and as its media (as office suites write them), with a neutral poster picture.

#include "office/presentation/VideoHeader.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace office {

class Package;

struct EmbeddedVideo {
  VideoFacts facts;
  std::string videoRelationship;
  std::string mediaRelationship;
  std::string posterRelationship;
};

// Embeds the video file for `slidePart`. Throws PackageError for a file that cannot be read or holds no
// recognised video container (MP4, M4V, MOV, WMV, ASF, AVI).
EmbeddedVideo EmbedVideo(Package& package, const std::string& slidePart, const std::filesystem::path& file);

// The header facts of the video a relationship of `slidePart` names; none when it names no video.
std::optional<VideoFacts> VideoFactsOf(const Package& package, const std::string& slidePart,
                                       const std::string& relationshipId);

}  // namespace office
