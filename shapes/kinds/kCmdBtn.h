#pragma once
// The command button: a closed-figure shape drawn as a push button, a bevelled frame three pixels
// outside its rectangle around a silver face and its text. While selected it looks pressed: bold
// text on silver. It never turns.

#include "shapes/kinds/kCfWrap.h"

class kCmdBtn : public kCfWrap {
  DECLARE_SERIAL(kCmdBtn)

public:
  // The member schema of the archive form; the class schema written with the class record is 1.
  static constexpr BYTE kSchema = 1;
  static constexpr COLORREF kFaceColour = 0xC0C0C0;
  static constexpr WORD kSolidFill = 1;
  static constexpr LONG kPressedWeight = 700;

  // No figure.
  kCmdBtn();
  // A rectangle of those bounds without outline (transparent line) and with a solid silver fill.
  explicit kCmdBtn(const SRect& rect);

  // Member schema 1, then the closed-figure form. Loading ignores the schema.
  void Serialize(CArchive& ar) override;

  // A new silver button without outline, text or rounded corners on the figure's bounding
  // rectangle, so that the copy covers what this one covers; null without a figure.
  std::unique_ptr<kShape> Clone() const override;
  bool Qry_RotateEnabled() const override;
  // Both do nothing: a button never turns.
  void Exec_Rotate(double radians) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;

  // The button frame, then the closed-figure paint.
  void Draw(SDC& dc) override;
  // The pressed look: the closed-figure paint with bold text on a silver face, painted from a copy
  // of the style, so that painting the selection never changes the stored fill or font.
  void Draw_Handles(SDC& dc) override;
};
