#pragma once
// The paper codes of stored printer setups (the Windows device mode's vocabulary) and their sizes.

#include <optional>

inline constexpr double kMillimetresPerInch = 25.4;

// Width and height in inches of a paper code; an unknown code gives 8.5 x 11. Orientation 2
// (landscape) swaps the two afterwards.
void GetPaperSizeInches(int code, int orientation, double& width, double& height);

// The first known paper code whose portrait size lies within 1 mm of the size in millimetres;
// nothing when none does.
std::optional<int> PaperCodeOfSize(double widthMm, double heightMm);

// Whether a paper of widthMm x heightMm is the code's paper, turned either way (within 1 mm).
bool PaperCodeFits(int code, double widthMm, double heightMm);
