// Template icons from the catalogue's cache: the Base64 text of a BMP file, decoded, checked and read
// into the selection dialog's picture. The first byte chooses the mirrored form; the rest is the BMP
// file, which also goes in as the text itself.

#include "markup/Base64.h"
#include "templates/selection/TemplateIconPicture.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const bool mirror = (data[0] & 1) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  DecodeTemplateIcon(markup::EncodeBase64(bytes), mirror);
  DecodeTemplateIcon(bytes, mirror);
  return 0;
}
