#pragma once
// An image surface of 220 x 120 pixels for the form items' painting tests, with globals whose profile
// the test writes, and the pixel counts the tests compare.

#include "core/testing/GlobalsFixture.h"
#include "forms/tests/PaintSurface.h"
#include "shapes/dc/SDC.h"

class PaintSurfaceFixture : public GlobalsFixture, protected PaintSurface {
protected:
  static constexpr int kWidth = 220;
  static constexpr int kHeight = 120;
  PaintSurfaceFixture() : PaintSurface(kWidth, kHeight) {}
  SDC dc{&device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000), false};
};
