#pragma once
// What a video file's header says: its container and, where the header gives one, the frame size.
// Only recognised containers are embedded: a path from a data file may name any readable file, whose
// bytes would travel inside the presentation.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace office {

enum class VideoContainer {
  Mp4,
  QuickTime,
  Asf,
  Avi,
};

struct VideoFacts {
  VideoContainer container = VideoContainer::Mp4;
  // The frame size in pixels; 0 when the header gives none.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The facts of the bytes; none for bytes of no recognised container. Reads any bytes without fault.
std::optional<VideoFacts> ReadVideoHeader(std::span<const std::uint8_t> bytes);

// The part extension and content type of a container.
std::string VideoExtension(VideoContainer container);
std::string VideoContentType(VideoContainer container);

}  // namespace office
