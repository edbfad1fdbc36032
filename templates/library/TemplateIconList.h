#pragma once
// The template catalogue's icon image list, as a record free of any window toolkit: the size and
// colour depth of its images and how much room it keeps. The catalogue puts no picture into it (the
// selection dialog keeps a list of its own); emptying the catalogue makes a new one.

#include <cstddef>

struct TemplateIconList {
  static constexpr int kWidth = 100;
  static constexpr int kHeight = 100;
  static constexpr int kBitsPerPixel = 24;
  // Room reserved at first and added each time the list is full.
  static constexpr std::size_t kInitialCapacity = 20;
  static constexpr std::size_t kGrowth = 10;
};
