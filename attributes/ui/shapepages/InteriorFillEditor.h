#pragma once
// The decisions of the interior page: which fill the object shows (pattern, two colours with their
// brightness, blend rotation), what choosing a pattern, a colour, a brightness or a rotation step
// does to those values, and how they become the object's fill component. The page's controls only
// show what this answers; every change goes to the preview copy at once.

#include "attributes/ui/shapepages/ShapePageTarget.h"
#include "core/display/viColor.h"

#include <string>

class InteriorFillEditor {
public:
  // The pickers by their notification numbers.
  static constexpr int kFirstPicker = 0;
  static constexpr int kSecondPicker = 3;
  static constexpr WORD kSolid = 1;
  static constexpr WORD kFirstHatch = 102;

  explicit InteriorFillEditor(ShapePageTarget& target);

  // The parent's effective fill colour is kept, then the current fill read. False when the path
  // no longer finds the object (the page then leaves its controls alone).
  bool Exec_Init();
  // Reads type, colours and rotation from the object's fill, else from the effective values.
  void Exec_Read();
  // A pattern chosen from the list: the colours and the rotation are prepared for it, then applied.
  void Exec_SelectPattern(WORD pattern);
  // A picker's chosen colour (transparent as -1).
  void Exec_PickColour(int picker, COLORREF rgb);
  // A brightness control moved (which: 0 the first colour, 1 the second).
  void Exec_SetBrightness(int which, int brightness);
  // The rotation arrows: five degrees up or down.
  void Exec_StepRotation(bool up);
  // Writes the current values into the object's fill.
  void Exec_Apply();
  // Drops the object's own fill, taking the parent's fill inheritance, and reads the fill again.
  void Exec_RestoreDefaults();

  WORD Qry_Type() const { return m_type; }
  const viColor& Qry_First() const { return m_first; }
  const viColor& Qry_Second() const { return m_second; }
  int Qry_Angle() const { return m_angle; }
  const viColor& Qry_ParentFill() const { return m_parentFill; }
  BlendOffers Qry_Offers() const;

  // The group captions of the two colours for the current pattern.
  UINT Qry_FirstCaption() const;
  UINT Qry_SecondCaption() const;
  bool Qry_SecondEnabled() const;
  bool Qry_RotationVisible() const;
  // "Blend Rotation: 30°" or "Sweep Angle: 15°"; empty when the rotation is not shown.
  std::string Qry_RotationText() const;
  // A colour's brightness controls: only for a real colour other than black and white.
  bool Qry_BrightnessEnabled(int which) const;
  // What a colour's brightness controls show: its brightness, 0 while they are disabled.
  int Qry_BrightnessShown(int which) const;

  static bool IsBorderBlend(WORD type) { return type >= 5 && type <= 7; }
  static bool IsFocusBlend(WORD type) { return type == 21 || type == 22; }
  static bool IsHatch(WORD type) { return type >= kFirstHatch; }

private:
  void PrepareSolid();
  void PrepareBlend(WORD pattern);
  void PrepareHatch();
  void ApplyBorderBlend();
  void ApplyFocusBlend();
  viColor& ColourOf(int which) { return which == 0 ? m_first : m_second; }
  const viColor& ColourOf(int which) const { return which == 0 ? m_first : m_second; }

  ShapePageTarget& m_target;
  WORD m_type = kSolid;
  viColor m_first;
  viColor m_second;
  int m_angle = 0;
  viColor m_parentFill;
};
