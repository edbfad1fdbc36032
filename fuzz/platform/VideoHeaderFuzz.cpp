// Video files a data file names for a media shape: any bytes read as a video header. A frame size is
// whole or none, and the container's part name and content type are always known.

#include "office/presentation/VideoHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const auto facts = office::ReadVideoHeader(std::span(data, size));
  if (!facts)
    return 0;
  if ((facts->width == 0) != (facts->height == 0))
    std::abort();
  if (office::VideoExtension(facts->container).empty() || office::VideoContentType(facts->container).empty())
    std::abort();
  return 0;
}
