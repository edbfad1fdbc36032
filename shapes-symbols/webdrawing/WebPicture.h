#pragma once
// The picture of a web editor drawing: Base64 text that the casebook or the web editor hands in, and
// so untrusted. It is read only as one of the fixed raster formats the imaging library judges by
// content, never by a type the library would guess from other hints (those may select readers that
// open other files or run helper programs).

#include "geometry/SRect.h"

#include <memory>
#include <string>

class kShape;

namespace web_picture {

// Whether the image type code is one a picture may have: the PNG, JPEG, GIF and BMP members.
bool IsAllowedType(int typeCode);

// The frame of a picture of width x height pixels: that rectangle, its height downwards from (0, 0),
// fitted about the middle of the box (0, 0) to (box, -box) keeping the aspect ratio.
SRect FittedFrame(int width, int height, std::int32_t box);

// The image shape of the picture text fitted into the box: the text decoded from Base64, its type
// judged by content, the picture read with that decoder under the imaging library's pixel cap, then
// the image shape loaded from the bytes with that type. Null when the text is empty, does not decode
// to an allowed picture with a width, or the image shape cannot load it.
std::unique_ptr<kShape> MakeImage(const std::string& pictureText, std::int32_t box);

}  // namespace web_picture
