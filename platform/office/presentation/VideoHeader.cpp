#include "office/presentation/VideoHeader.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace office {
namespace {

// The ASF header object's GUID, as stored.
constexpr std::array<std::uint8_t, 16> kAsfHeader{0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                                  0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
// Boxes a QuickTime or MP4 file may begin with.
constexpr std::array<std::string_view, 6> kFirstBoxes{"ftyp", "moov", "mdat", "free", "wide", "skip"};
// Boxes that hold the track header, from the file down: movie, track.
constexpr std::array<std::string_view, 2> kContainers{"moov", "trak"};
// Nesting deeper than files hold is not followed.
constexpr int kMaxDepth = 4;

std::uint32_t Big32(std::span<const std::uint8_t> bytes, std::size_t at)
{
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

std::uint32_t Little32(std::span<const std::uint8_t> bytes, std::size_t at)
{
  return static_cast<std::uint32_t>(bytes[at + 3]) << 24 | static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 1]) << 8 | bytes[at];
}

std::uint64_t Big64(std::span<const std::uint8_t> bytes, std::size_t at)
{
  return static_cast<std::uint64_t>(Big32(bytes, at)) << 32 | Big32(bytes, at + 4);
}

std::string_view TypeAt(std::span<const std::uint8_t> bytes, std::size_t at)
{
  return {reinterpret_cast<const char*>(bytes.data() + at), 4};
}

// The frame size of the first video track header (a track with a size) among the boxes; walks only
// the movie and track boxes.
void FindTrackSize(std::span<const std::uint8_t> boxes, int depth, VideoFacts& facts)
{
  std::size_t at = 0;
  while (facts.width == 0 && boxes.size() - at >= 8) {
    // A box: 32-bit size (1: a 64-bit size follows; 0: to the end), type, content.
    std::uint64_t size = Big32(boxes, at);
    std::size_t header = 8;
    if (size == 1) {
      if (boxes.size() - at < 16)
        return;
      size = Big64(boxes, at + 8);
      header = 16;
    } else if (size == 0) {
      size = boxes.size() - at;
    }
    if (size < header || size > boxes.size() - at)
      return;
    const auto type = TypeAt(boxes, at + 4);
    const auto content = boxes.subspan(at + header, static_cast<std::size_t>(size) - header);
    if (depth < kMaxDepth && std::ranges::find(kContainers, type) != kContainers.end())
      FindTrackSize(content, depth + 1, facts);
    else if (type == "tkhd" && !content.empty()) {
      // The track header ends with width and height, 16.16 fixed point; version 1 has 64-bit times.
      const std::size_t sizeAt = content[0] == 1 ? 88 : 76;
      if (content.size() >= sizeAt + 8) {
        const auto width = Big32(content, sizeAt) >> 16;
        const auto height = Big32(content, sizeAt + 4) >> 16;
        if (width > 0 && height > 0)
          facts = {facts.container, width, height};
      }
    }
    at += static_cast<std::size_t>(size);
  }
}

}  // namespace

std::optional<VideoFacts> ReadVideoHeader(std::span<const std::uint8_t> bytes)
{
  if (bytes.size() >= kAsfHeader.size() && std::ranges::equal(bytes.first(kAsfHeader.size()), kAsfHeader))
    return VideoFacts{VideoContainer::Asf};
  if (bytes.size() >= 12 && TypeAt(bytes, 0) == "RIFF" && TypeAt(bytes, 8) == "AVI ") {
    VideoFacts facts{VideoContainer::Avi};
    // The main header: "LIST" size "hdrl", then "avih" size and its fields from byte 32; width and
    // height are its ninth and tenth 32-bit fields.
    if (bytes.size() >= 72 && TypeAt(bytes, 12) == "LIST" && TypeAt(bytes, 20) == "hdrl" && TypeAt(bytes, 24) == "avih")
      facts = {VideoContainer::Avi, Little32(bytes, 64), Little32(bytes, 68)};
    if (facts.width == 0 || facts.height == 0)
      facts = {VideoContainer::Avi};
    return facts;
  }
  if (bytes.size() < 8 || std::ranges::find(kFirstBoxes, TypeAt(bytes, 4)) == kFirstBoxes.end())
    return std::nullopt;
  // An "ftyp" brand of "qt  " is QuickTime; any other box-structured file is MP4.
  const bool quickTime = TypeAt(bytes, 4) != "ftyp" || (bytes.size() >= 12 && TypeAt(bytes, 8) == "qt  ");
  VideoFacts facts{quickTime ? VideoContainer::QuickTime : VideoContainer::Mp4};
  FindTrackSize(bytes, 0, facts);
  return facts;
}

std::string VideoExtension(VideoContainer container)
{
  switch (container) {
  case VideoContainer::Mp4:
    return "mp4";
  case VideoContainer::QuickTime:
    return "mov";
  case VideoContainer::Asf:
    return "wmv";
  case VideoContainer::Avi:
    return "avi";
  }
  return "bin";
}

std::string VideoContentType(VideoContainer container)
{
  switch (container) {
  case VideoContainer::Mp4:
    return "video/mp4";
  case VideoContainer::QuickTime:
    return "video/quicktime";
  case VideoContainer::Asf:
    return "video/x-ms-wmv";
  case VideoContainer::Avi:
    return "video/x-msvideo";
  }
  return "application/octet-stream";
}

}  // namespace office
