#pragma once
// A marker point of a triangulation net: evidence located by its distances in metres from two of
// the net's reference points and the side of the line between them it lies on. It stores only those
// values; its position is computed from the net whenever it is painted, bounded or searched.

#include "shapes/shape/kShape.h"

#include <cstdint>
#include <string>

class kTriangNet;

class kMarkerTrPt : public kShape {
  DECLARE_SERIAL(kMarkerTrPt)

public:
  static constexpr BYTE kSchema = 1;
  // The class's own flag set and its shaded bit: the point lies left of the directed line from the
  // first reference point to the second.
  static constexpr int kFlagSet = 9;
  static constexpr DWORD kShaded = 1;

  kMarkerTrPt() = default;
  // Marker flags 0.
  kMarkerTrPt(DWORD firstRef, double firstDistance, DWORD secondRef, double secondDistance, std::string name,
              std::string description);

  DWORD Qry_FirstRef() const { return m_firstRef; }
  DWORD Qry_SecondRef() const { return m_secondRef; }
  double Qry_FirstDistance() const { return m_firstDistance; }
  double Qry_SecondDistance() const { return m_secondDistance; }
  bool Qry_Shaded() const { return (m_flags & kShaded) != 0; }
  std::string GetName() const override { return m_name; }
  const std::string& GetDescription() const { return m_description; }

  // Where the point lies in the net: the crossing of the circles of the two distances about the two
  // reference points, on the side the shaded flag names. False when a reference point is missing,
  // the net's unit scale is not above 0 or the circles do not cross.
  bool Locate(const kTriangNet& net, SPoint& position) const;

  // The cached boxes of the last paint; empty until painted, after any change and when the point
  // cannot be located.
  const SRect& Qry_MarkerBox() const { return m_markerBox; }
  const SRect& Qry_LabelBox() const { return m_labelBox; }
  // Locates the point: the marker box ± size and the label box of the name when located, both
  // cleared otherwise.
  void Exec_CalcBoxes(const kTriangNet& net, SDC& dc, int size);
  // Boxes when the marker box is empty; then, when located, a plus through the box's centre and,
  // with labels and a name, the name with its leader and underline.
  void Draw(const kTriangNet& net, SDC& dc, int size, bool labels);
  using kShape::Draw;
  // The point lies in the marker box or the label box.
  bool Qry_IsHit(const SPoint& point) const;

  // --- kShape ---
  // Schema byte 1, the marker flags (presence byte and word), the kShape part, both reference
  // identifiers, both distances, name, description.
  void Serialize(CArchive& ar) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_ResetHandles() override;
  std::unique_ptr<kShape> Clone() const override;
  int Qry_FlagSet(DWORD*& word) override;

private:
  void Exec_ClearBoxes();

  DWORD m_firstRef = 0;
  DWORD m_secondRef = 0;
  double m_firstDistance = 0.0;
  double m_secondDistance = 0.0;
  DWORD m_flags = 0;
  std::string m_name;
  std::string m_description;
  SRect m_markerBox;
  SRect m_labelBox;
};
