#pragma once
// The station line: a measured base line from which field measurements are taken as station
// points. It draws its baseline with the zero point, the arrowhead and the compass letters and its
// measured points, keeps them through drags and transforms, formats stations, imports rangefinder
// raw files and offers its nearest point to snap to.

#include "shapes/seams/IFieldSnapSource.h"
#include "shapes/shape/kShape.h"
#include "shapes/stations/kStationPt.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class XmlCursor;
class kDgmScale;
class olLn;

class kStationLn : public kShape, public IFieldSnapSource {
  DECLARE_SERIAL(kStationLn)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr std::int32_t kNewForwardLength = 5500;
  static constexpr std::int32_t kNewBackwardLength = 500;
  static constexpr WORD kNewIncrement = 100;
  // The station line's context menu and property sheet.
  static constexpr UINT kMenu = 2553;
  static constexpr UINT kPropertyDialog = 1163;
  static constexpr UINT kTypeName = 5591;
  // Print bits: the baseline with its letters, the station points.
  static constexpr BYTE kPrintBaseline = 2;
  static constexpr BYTE kPrintPoints = 4;
  // Drag kinds of the grips: the length ahead, the length behind, the turn about the zero point.
  static constexpr std::int32_t kMoveDrag = 1;
  static constexpr std::int32_t kForwardDrag = 2;
  static constexpr std::int32_t kBackwardDrag = 3;
  static constexpr std::int32_t kTurnDrag = 14;
  // An angle this close to 0 or to the full turn becomes 0.
  static constexpr double kAngleTolerance = 0.0087266465;
  // A dragged end keeps at least this length.
  static constexpr std::int32_t kShortestLength = 25;

  using StationPoints = std::vector<std::unique_ptr<kStationPt>>;

  // Origin (0, 0), angle 0, second value 0.
  kStationLn();
  // The angle is in radians, counter-clockwise from +x with y up, as stored angles are.
  kStationLn(const SPoint& origin, double angle, double secondValue);
  // The kShape default followed by the assignment.
  kStationLn(const kStationLn& other);
  // Style, flags and properties, the geometry, letters, increment and print bits, and clones of the
  // other line's points in place of its own.
  kStationLn& operator=(const kStationLn& other);
  // Deletes every station point, then the list.
  ~kStationLn() override;

  const SPoint& Qry_Origin() const { return m_origin; }
  double Qry_Angle() const { return m_angle; }
  double Qry_SecondValue() const { return m_secondValue; }
  BYTE Qry_PrintOptions() const { return m_printOptions; }
  std::int32_t Qry_ForwardLength() const { return m_forwardLength; }
  std::int32_t Qry_BackwardLength() const { return m_backwardLength; }
  char Qry_ForwardLetter() const { return m_forwardLetter; }
  char Qry_BackwardLetter() const { return m_backwardLetter; }
  char Qry_LeftLetter() const { return m_leftLetter; }
  char Qry_RightLetter() const { return m_rightLetter; }
  WORD Qry_Increment() const { return m_increment; }
  std::int32_t Qry_MarkSize() const { return m_markSize; }
  void SetIncrement(WORD increment) { m_increment = increment; }
  // The print bits as stored; the print suppression stays as it is.
  void SetPrintOptions(BYTE options) { m_printOptions = options; }
  void SetLengths(std::int32_t forward, std::int32_t backward);
  void SetLetters(char forward, char backward, char left, char right);
  // The points in list order; the line owns them.
  StationPoints& Qry_StationPoints() { return m_points; }
  const StationPoints& Qry_StationPoints() const { return m_points; }
  void DeleteAllPoints();

  // --- Geometry ---
  // The baseline from the ahead end to the behind end, straightened onto the zero point's axis at
  // 0, 90, 180, 270 and 360 whole degrees.
  olLn Qry_Baseline() const;
  SPoint Qry_BackwardEnd() const;
  SPoint Qry_ForwardEnd() const;
  // Where the point lies in the world.
  SPoint Qry_PointPosition(const kStationPt& point) const;
  // The position and display text of the point nearest to `point`, the first on ties; false
  // without points.
  bool Qry_NearestPoint(const SPoint& point, SPoint& position, std::string& text) const;
  // "Left (N)" and "Right (S)" with the side letters' texts.
  void Qry_SideTexts(std::vector<std::string>& texts) const;

  // --- Field measurement ---
  // The station as "N+M" (N increments and the rest), or as a plain distance with an increment
  // below 2.
  void FormatStation(std::string& text, std::int32_t station, const kDgmScale& scale, bool metric,
                     bool withUnits) const;
  // Appends a point for every "PT" line of the rangefinder raw file with X and Y values; true when
  // at least one was added. A file that cannot be opened gives false and the error text.
  bool ImportLtiFile(const std::string& path, const kDgmScale& scale, std::string& error);
  // The same over the file's bytes.
  bool ImportLtiText(std::string_view text, const kDgmScale& scale);
  // --- Exports (tables of the points in list order, lines and records ending in CR LF) ---
  // Tab-separated text in UTF-8: the increment line, a blank line, the column titles, then per point
  // identifier, description, station, side and distance texts.
  std::string ExportText(const kDgmScale& scale, bool metric) const;
  // SYLK in Windows-1252 (a character outside it as "?"): the increment in row 1, the titles in row 2,
  // a point per row from row 3, five columns.
  std::string ExportSylk(const kDgmScale& scale, bool metric) const;
  // A 7-bit RTF document: the title, the increment line unless the increment is 0, then a table of
  // the titles and the points.
  std::string ExportRtf(const kDgmScale& scale, const std::string& title, bool metric) const;
  // Adds a "StationLine" element after the writer's main position holding "MarkerPoints" with a
  // "MarkerPt" per point (ID, Description, Station and Distance in metres, Direction "L" or "R"),
  // and leaves the writer on it.
  void ExportXml(XmlCursor& writer, const kDgmScale& scale) const;

  // Print bits 1 and 2 from [PrintMeasurements] InclFmMarkers, and the print suppression when both
  // are clear.
  void Exec_ApplyPrintSetting();
  // The print bits as the layer's drop sets them, and the suppression with them.
  void SetMarkers(bool on);

  // --- IFieldSnapSource ---
  bool Qry_SnapPoint(const SPoint& point, SPoint& nearest) const override;

  // --- kShape ---
  void Serialize(CArchive& ar) override;
  void SerializeContents(CArchive& ar) override;
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_Rotate(double radians) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Exec_ResetHandles() override;
  void Draw_Tracking(SDC& dc) override;
  void Draw_Print(SDC& dc) override;
  void Draw_Export(SDC& dc) override;
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  UINT Qry_ContextMenuId() const override;
  SRect Qry_DeviceBounds(SDC& dc) const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Exec_UnionInvalidBounds(SDC& dc, int flag, SRect& bounds) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  // The zero point, not the centre of the bounds: the rotate commands turn the line about it.
  SPoint Qry_Center() const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  UINT Qry_TypeNameId() const override;
  // False: a station line that depends on a structure stays where it is when the structure moves.
  bool Qry_FollowsStructure() const override;

  // The area painted for the context: the baseline's box grown by half the line width plus 1, with
  // the decoration the zero box and the letters' squares, with the points their boxes.
  SRect Qry_PaintArea(SDC& dc, bool decoration, bool points) const;

private:
  // The baseline's ends before straightening.
  void Qry_Ends(SPoint& forward, SPoint& behind) const;
  // Half the style's line width plus 1 (the width counting 0 without a line).
  std::int32_t Qry_LineMargin() const;
  // The 3-point marker size for the context, cached.
  int Qry_CachedMarkSize(SDC& dc) const;
  // The cross tick through the zero point, 4s to each side.
  olLn Qry_CrossTick(int size) const;
  // The letter extent: the larger side of "W".
  static int Qry_LetterExtent(SDC& dc);
  // The four letter positions: ahead, behind, right, left.
  void Qry_LetterPoints(int size, int extent, SPoint points[4]) const;
  void Exec_DrawBaseline(SDC& dc) const;
  void Exec_DrawLetters(SDC& dc) const;
  void Exec_DrawPoints(SDC& dc, bool labels);
  void Exec_SetAngle(double angle);
  // The five cells of the point in the text tables: identifier, description, station, side and
  // distance texts.
  std::vector<std::string> Qry_ExportCells(const kStationPt& point, const std::vector<std::string>& sideTexts,
                                           const kDgmScale& scale, bool metric) const;

  BYTE m_printOptions = 0;
  SPoint m_origin;
  double m_angle = 0.0;
  double m_secondValue = 0.0;
  std::int32_t m_forwardLength = kNewForwardLength;
  std::int32_t m_backwardLength = kNewBackwardLength;
  char m_forwardLetter = 'E';
  char m_backwardLetter = 'W';
  char m_leftLetter = 'N';
  char m_rightLetter = 'S';
  WORD m_increment = kNewIncrement;
  StationPoints m_points;
  mutable std::int32_t m_markSize = 0;
};

// The label font height in twips (negative for the font record): [StationLine] FontHeightPts x 20,
// in device-size mode through the context's twips factors.
int GetStationLineFontHeight(const SDC& dc);
