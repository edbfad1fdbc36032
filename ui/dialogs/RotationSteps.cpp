/*
 * Steps an angle by a fixed amount and puts it into a numbered message.
 */
#include "ui/dialogs/RotationSteps.h"

#include "core/language/MessageTexts.h"

namespace {
constexpr int kFullTurn = 360;
constexpr unsigned kStrRotation = 5600;
}  // namespace

int TurnedAngle(int angle, bool up)
{
  // 355 up gives 360 % 360 = 0, while 0 down gives -5, not 355.
  return (angle + (up ? kRotationStep : -kRotationStep)) % kFullTurn;
}

std::string RotationText(int angle)
{
  std::string text;
  FormatMessageNumber(text, kStrRotation, angle);
  return text;
}
