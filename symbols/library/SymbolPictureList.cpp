/*
 * Turns three-byte pixels into RGBA pictures and keeps them in one vector, whose position is the
 * index handed out. The constructor goes through Reset, so index 0 exists from the start and Get
 * can fall back on it.
 */
#include "symbols/library/SymbolPictureList.h"

SymbolPictureList::SymbolPictureList()
{
  Reset();
}

int SymbolPictureList::Add(std::span<const std::uint8_t> rgb)
{
  if (rgb.size() != kPixelCount * 3)
    return -1;
  // With 500 pictures in 500 places the next Add asks for 600; the move leaves references from Get
  // dangling, while indexes stay good.
  if (m_pictures.size() == m_pictures.capacity())
    m_pictures.reserve(m_pictures.capacity() + kGrowth);
  Picture picture(kPixelCount * 4);
  for (std::size_t pixel = 0; pixel < kPixelCount; ++pixel) {
    const std::uint8_t red = rgb[pixel * 3];
    const std::uint8_t green = rgb[pixel * 3 + 1];
    const std::uint8_t blue = rgb[pixel * 3 + 2];
    picture[pixel * 4] = red;
    picture[pixel * 4 + 1] = green;
    picture[pixel * 4 + 2] = blue;
    // Black is the mask colour: where the picture is black, whatever lies below shows.
    picture[pixel * 4 + 3] = (red | green | blue) == 0 ? 0 : 0xFF;
  }
  m_pictures.push_back(std::move(picture));
  return static_cast<int>(m_pictures.size() - 1);
}

void SymbolPictureList::Reset()
{
  m_pictures = {};
  m_pictures.reserve(kInitialCapacity);
  // The blank default: black everywhere, so wholly transparent.
  m_pictures.emplace_back(kPixelCount * 4, std::uint8_t{0});
}

const SymbolPictureList::Picture& SymbolPictureList::Get(std::size_t index) const
{
  return index < m_pictures.size() ? m_pictures[index] : m_pictures.front();
}
