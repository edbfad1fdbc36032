#pragma once
// The fill component of a style chain: a fill type with a map of colours by role and a map of
// numeric parameters, from which solid fills, pattern fills, linear gradients (two colours, a middle
// colour, intermediate stops) and centre gradients are derived.
//
// Types: 0 none; 1 solid (colour 0); 5 two-colour, 6 mirrored about a middle colour, 7 with stops
// (linear gradients); 21, 22 centre gradients of segments; 102 and above a pattern of that number;
// the others are kept as stored. Colour keys: 0 fill, 1 pattern colour (-1 a transparent pattern
// background), 2 start or ring, 3 end, 4 middle or centre, 101 upwards the stops of type 7.
// Parameter keys: 4 middle position or centre x, 5 centre y (both x 10000), 6 angle in 1/60
// degree, 101 upwards the stop positions (x 10000).

#include "geometry/kRect.h"
#include "shapes/styles/kBaseStyle.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class XmlCursor;
class GradientTransition;
class SPoint;
class kShape;
struct kBroadcastResources;

class ksFill : public kBaseStyle {
  DECLARE_SERIAL(ksFill)

public:
  static constexpr BYTE kSchema = 3;
  using ColourMap = std::map<WORD, viColor>;
  using ParameterMap = std::map<WORD, std::int16_t>;

  enum ColourKey : WORD { kFillColour = 0, kPatternColour = 1, kStartColour = 2, kEndColour = 3, kMiddleColour = 4 };
  enum ParameterKey : WORD { kMiddlePosition = 4, kCentreX = 4, kCentreY = 5, kAngle = 6 };
  // The first key of the intermediate stops of type 7, in both maps.
  static constexpr WORD kFirstStopKey = 101;

  // Solid black.
  ksFill();

  // Type 0, both maps empty; the placement stays.
  kBaseStyle* ClearFill() override;
  // Transparent clears the fill. A gradient set again with its own type is recoloured in place:
  // every colour equal to the fill colour's rgb takes the new rgb (brightness kept); when that
  // turns the whole gradient into the new colour, the fill becomes solid instead. Otherwise the
  // maps start again with the colour as fill colour; a pattern fill keeps its pattern colour, and a
  // solid fill keeps a transparent pattern colour unless the new colour is black or white.
  kBaseStyle* SetFill(viColor colour, WORD type) override;
  kBaseStyle* SetFill(COLORREF rgb, WORD type, std::int16_t brightness) override;
  // Not set removes the pattern colour; pattern fills take any colour, solid fills only transparent.
  kBaseStyle* SetFillPatternColor(COLORREF rgb, std::int16_t brightness) override;
  // 0 removes the angle. Linear gradients store the angle in 1/60 degree (a full turn as 0);
  // centre gradients first clamp it to 15 to 120 degrees; other types ignore it.
  kBaseStyle* SetFillAngle(double radians) override;
  // Colour 0, else colour 2; a type-0 fill without either answers transparent.
  bool Qry_FillColor(viColor& colour) const override;
  // Always answers.
  bool Qry_FillType(WORD& type) const override;
  bool Qry_FillPatternColor(viColor& colour) const override;
  // The stored angle; without one 15 degrees for centre gradients and 0 for the rest.
  double Qry_FillAngle() const override;
  using kBaseStyle::Qry_Fill;
  const ksFill* Qry_Fill() const override { return this; }
  void Exec_ApplyToDC(kDCStateGuard& guard) const override;
  // Gives the target a fill component (through its setters when it has none) holding exactly this
  // component's type, FlagBits, maps and placement, then forwards.
  void Exec_CopyTo(kBaseStyle& target) const override;
  // Every colour marked as inherited takes the rgb of `colour`; brightness and mark stay.
  virtual void ApplyInheritedColour(const viColor& colour);

  // Kind 5: start and end colour. Kind 6: start and middle colour at `position` (0..1). Other
  // kinds change nothing.
  void SetShadedGradient(const viColor& start, const viColor& second, double position, WORD kind);
  // Empties both maps and starts a gradient of type `kind` at `colour`.
  void BeginGradient(const viColor& colour, WORD kind);
  // Type 5: the end colour. Type 6: the middle colour at `position`. Type 7: the end colour at
  // position 1.0, else a new stop under the first free key from 101. Other types: nothing.
  void AddGradientStop(const viColor& colour, double position);
  // Linear gradients only: the position of the stop under `key`.
  void SetStopPosition(WORD key, double position);
  // Empties both maps and makes a type-21 gradient from the ring colour to the centre colour about
  // the centre (x, y) of the placement, at the angle (clamped as SetFillAngle does).
  void SetCentreGradient(double x, double y, double angle, const viColor& ring, const viColor& centre);
  // Centre gradients only: x across the placement's width from the middle of its side 0, y in half
  // heights.
  void SetGradientCentre(double x, double y);
  // Centre gradients only: the centre from a world point over the shape's gradient fill area
  // (kShape::Qry_FillRect), turned back by the area's rotation about its centre: x from the middle
  // of side 0 in widths, y in half heights. Nothing when the area has no width or height.
  void SetGradientCentreFromPoint(const kShape& shape, const SPoint& point);
  // The world point of the stored centre over the shape's gradient fill area: along the line from
  // the middle of side 0 to the middle of side 2 and across it (positive to the left). False
  // without the gradient's colours and centre or without an area.
  bool Qry_GradientCentrePoint(const kShape& shape, SPoint& point) const;
  // One step of the angle in whole degrees (the angle rounded with 0.017453293 a degree, 360 as 0).
  // Linear gradients: one degree, 0 beyond 359 either way. Centre gradients above 17 degrees: one
  // segment fewer (increase) or more (decrease) of a full turn, 4 to 48 segments; at 17 degrees or
  // less one degree, not below 8 (the setter then clamps to at least 15). Other types: nothing.
  void Exec_IncreaseFillAngle();
  void Exec_DecreaseFillAngle();
  // Answers "SYMB_COLOR_INHERIT" only (true for it). A text "#RRGGBB" marks every colour of that
  // rgb not yet marked as inherited (brightness 0 for a transparent one). Whatever the text, the
  // gradient is shaded (Exec_ShadeGradient). Each change sets the record's changed flag.
  bool Exec_MarkInheritedColour(const std::string& name, const std::string& text, kBroadcastResources& record);
  // Gives a type 5 or 6 gradient or a centre gradient brightness -15 and 10 for its two colours unless
  // they have them, keeping position and angle; true when the fill changed.
  bool Exec_ShadeGradient();
  // Every inherited colour loses its mark; a transparent one also its brightness.
  void Exec_ClearInheritMarks();
  // The stops of a linear gradient in drawing order; false for other types or a missing colour.
  // Type 7 takes stops from key 101 while both a colour and a position exist, then the end colour.
  bool Qry_GradientStops(std::vector<GradientTransition>& stops) const;
  // Type 5: start, end and position 100.0. Type 6: start, middle and the middle's position.
  // False for other types or when a value is missing.
  bool Qry_LinearGradient(viColor& start, viColor& second, double& position, WORD& type) const;
  // Ring colour, centre colour and the centre; false when any of them is missing.
  bool Qry_GradientColors(viColor& ring, viColor& centre, double& x, double& y) const;
  // False when the placement's width or height is not positive.
  bool Qry_Placement(kRect& placement) const;
  // The rotated rectangle gradients are laid out over, given by the layer while it paints; kept in
  // memory only.
  void SetFillRect(const kRect& placement) { m_placement = placement; }

  WORD Qry_Type() const { return m_type; }
  // Types 5 to 7: gradients laid out along an axis.
  bool Qry_IsShadedGradient() const { return m_type >= 5 && m_type <= 7; }
  // Types 21 and 22: gradients about a centre.
  bool Qry_IsGradient() const { return m_type == 21 || m_type == 22; }
  const ColourMap& Qry_Colours() const { return m_colours; }
  const ParameterMap& Qry_Parameters() const { return m_parameters; }

  // Schema byte 3, type, the colour map and the parameter map (each an archive count, then key and
  // value per entry in ascending key order; any order loads), then the base part. Schema 2 holds
  // the parameters in older units; schema 1 a bare rgb, an older type code and a second colour.
  void Serialize(CArchive& ar) override;
  // The drawing XML component element (kBaseStyle::XmlWrite says how).
  void XmlWrite(XmlCursor& xml, bool storing) override;

private:
  void LoadSchema1(CArchive& ar);
  // Exec_IncreaseFillAngle (+1) and Exec_DecreaseFillAngle (-1).
  void StepFillAngle(int step);
  void LoadMaps(CArchive& ar);

  WORD m_type = 1;
  ColourMap m_colours;
  ParameterMap m_parameters;
  kRect m_placement;
};
