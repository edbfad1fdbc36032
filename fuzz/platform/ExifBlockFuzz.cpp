// A picture's camera blocks (an attachment's photograph, a thumbnail list's files): the EXIF GPS
// texts, single tags, the tag lists, the embedded thumbnail decoded as the thumbnail loader does, and
// the IPTC datasets of its APP13 block. Every input ends in texts or a failure.

#include "imaging/CISImageEx.h"
#include "imaging/ExifReader.h"
#include "imaging/ImageMemorySource.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::span<const BYTE> bytes(data, size);
  const GpsTextUnits units{"\xC2\xB0", "m"};
  std::string latitude, longitude, altitude, time, direction;
  ImageMemorySource source(bytes);
  ExifReadGpsInfo(latitude, longitude, altitude, time, direction, source, units);
  if (source.IsOpen())
    std::abort();  // the GPS reader closes its source in every case
  if (latitude.empty() && !(longitude + altitude + time + direction).empty())
    std::abort();  // nothing but the latitude is read without it

  const ExifReader reader(bytes);
  ExifGetString(reader, 0xA002, kExifOwnTags);
  ExifGetString(reader, 2, kExifGpsTags);
  reader.TagLists();
  if (const std::span<const BYTE> thumbnail = reader.Thumbnail(); !thumbnail.empty()) {
    CISImageEx image;
    ImageMemorySource embedded(thumbnail);
    image.LoadFromSource(0, embedded);
  }
  std::vector<std::string> iptc;
  if (GetIptcTagListOfBytes(bytes, iptc) != !iptc.empty())
    std::abort();
  return 0;
}
