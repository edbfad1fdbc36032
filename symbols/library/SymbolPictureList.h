#pragma once
// The pictures of the symbols as the browser shows them: 56 by 32 pixel images, RGBA, black taken as
// the transparent colour, in one list shared by every symbol list. Index 0 is a blank default, the
// picture of a symbol whose own has not been loaded yet. The list is filled without any window
// toolkit (on the loader thread, too); the list control builds its toolkit's image list from it and
// keeps the indexes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class SymbolPictureList {
public:
  static constexpr int kWidth = 56;
  static constexpr int kHeight = 32;
  static constexpr std::size_t kPixelCount = static_cast<std::size_t>(kWidth) * kHeight;
  // Room reserved at first and added each time the list is full.
  static constexpr std::size_t kInitialCapacity = 500;
  static constexpr std::size_t kGrowth = 100;

  // Four bytes per pixel, red, green, blue and alpha, row by row from the top.
  using Picture = std::vector<std::uint8_t>;

  // Holds the blank default at index 0.
  SymbolPictureList();

  // Adds a picture of 56 by 32 pixels given as three bytes per pixel (red, green, blue, row by row
  // from the top); black pixels become transparent. Answers its index, or -1 (nothing added) when the
  // size is not that of 56 by 32 pixels.
  int Add(std::span<const std::uint8_t> rgb);
  // Empties the list down to the default picture at index 0.
  void Reset();

  std::size_t GetCount() const { return m_pictures.size(); }
  std::size_t GetCapacity() const { return m_pictures.capacity(); }
  // The picture at the index; the default for an index past the end.
  const Picture& Get(std::size_t index) const;

private:
  std::vector<Picture> m_pictures;
};
