#include "print/PaperSizes.h"

#include <cmath>
#include <utility>

namespace {

// How far a paper may differ from a code's size and still be that paper.
constexpr double kSizeToleranceMm = 1.0;

struct PaperSize {
  int code;
  double width;
  double height;
};

// Sizes in inches, looked up before the millimetre table; together they are also the order in
// which a size finds its code.
constexpr PaperSize kInchSizes[] = {{1, 8.5, 11},    {3, 11, 17},   {4, 17, 11},  {5, 8.5, 14},
                                    {7, 7.25, 10.5}, {14, 8.5, 13}, {16, 10, 14}, {17, 11, 17},
                                    {24, 17, 22},    {25, 22, 34},  {26, 34, 44}};
constexpr PaperSize kMillimetreSizes[] = {{8, 297, 420}, {9, 210, 297}, {11, 148, 210}, {12, 250, 354}, {13, 182, 257}};

// Visits every known code with its portrait size in inches, in lookup order, until the visit
// answers true; whether one did.
template <class Visit>
bool ForEachKnownSize(Visit visit)
{
  for (const PaperSize& size : kInchSizes)
    if (visit(size.code, size.width, size.height))
      return true;
  for (const PaperSize& size : kMillimetreSizes)
    if (visit(size.code, size.width / kMillimetresPerInch, size.height / kMillimetresPerInch))
      return true;
  return false;
}

// Whether a length in inches and one in millimetres are the same paper edge.
bool Near(double inches, double millimetres)
{
  return std::fabs(inches * kMillimetresPerInch - millimetres) <= kSizeToleranceMm;
}

}  // namespace

void GetPaperSizeInches(int code, int orientation, double& width, double& height)
{
  width = 8.5;
  height = 11;
  ForEachKnownSize([&](int known, double knownWidth, double knownHeight) {
    if (known != code)
      return false;
    width = knownWidth;
    height = knownHeight;
    return true;
  });
  if (orientation == 2)
    std::swap(width, height);
}

std::optional<int> PaperCodeOfSize(double widthMm, double heightMm)
{
  std::optional<int> found;
  ForEachKnownSize([&](int known, double knownWidth, double knownHeight) {
    if (Near(knownWidth, widthMm) && Near(knownHeight, heightMm))
      found = known;
    return found.has_value();
  });
  return found;
}

bool PaperCodeFits(int code, double widthMm, double heightMm)
{
  return ForEachKnownSize([&](int known, double w, double h) {
    return known == code && ((Near(w, widthMm) && Near(h, heightMm)) || (Near(w, heightMm) && Near(h, widthMm)));
  });
}
