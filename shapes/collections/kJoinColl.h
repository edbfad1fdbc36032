#pragma once
// The member collection of a compound made of line members with elements placed along them
// (structures, circuits, form layouts): typed views, bounds, one style for all, the geometric undo
// snapshot of all members, and the join. The rejoin recomputes which ends of the line members meet
// other line members, the corner mitres of walls and the elements kept on their members; the drag
// join makes the line members that meet a dragged one follow it. scShapeColl, ceColl and feColl
// are this one design with the rules of their kinds (JoinKind).
//
// Line members implement IJoinLine and elements IJoinElement beside kShape; the width of a line
// member is its style's line profile, half of it that width shifted right by one bit.

#include "shapes/collections/kShapeManager.h"

#include <cstdint>
#include <vector>

class IJoinElement;
class IJoinLine;
class olLn;

// The rules of one kind of line member.
struct JoinKind {
  int flagSet;
  DWORD startBit;
  DWORD endBit;
  // Walls: corners join first, and only ends they left unflagged are tested for lying on another
  // member, by the distance alone. Otherwise every end is tested and must also lie at least the
  // other member's full width from both its ends.
  bool wallRules;
  // The properties that name the member an end lies on (the start's, the end's); 0 for none.
  WORD startHostProperty;
  WORD endHostProperty;
  // The join properties the rejoin removes first.
  std::vector<WORD> joinProperties;
};

class kJoinColl : public kShapeManager {
public:
  struct Line {
    kShape* shape;
    IJoinLine* line;
  };
  struct Element {
    kShape* shape;
    IJoinElement* element;
  };

  // Byte 1, then the kShapeManager form; loading reads the byte and ignores it. A load leaves the
  // selection empty.
  void Serialize(CArchive& ar) override;
  // The geometric undo snapshot of all members: the member count (32-bit), then each member's
  // SerializeContents in list order. Loading ignores the count and lets each current member read
  // its own contents, so a snapshot goes back into the list it was taken from.
  void SerializeMemberContents(CArchive& ar);
  // Refreshes every element from its line member, in the line members' list order.
  void Exec_SyncElements();
  // Empties the list, then copies the source's line members in list order, each followed by copies
  // of its elements in the order the drag join walks them, moved onto the line member's copy.
  // Members that make no copy are left out.
  void CopyMembersFrom(const kJoinColl& source);

protected:
  explicit kJoinColl(const JoinKind& kind) : m_kind(&kind) {}

  // The line members in list order.
  std::vector<Line> Lines() const;
  // The elements in list order.
  std::vector<Element> Elements() const;
  // The elements on the line member, sorted by position; equal positions stay in list order.
  std::vector<Element> ElementsByPosition(DWORD host) const;
  // Each appends the shapes of those lists.
  void AppendLineShapes(std::vector<kShape*>& shapes) const;
  void AppendElementShapes(std::vector<kShape*>& shapes) const;
  void AppendElementsByPosition(DWORD host, std::vector<kShape*>& shapes) const;
  // The union of the line members' frame bounds, all-zero rectangles left out.
  SRect LineBounds() const;
  // Maps a point of the frame of the reference lines, turned by the angle, back to the frame of
  // the centre lines; the point itself for angle 0.
  SPoint UnrotatedPoint(const SPoint& point, double angle) const;
  // Reference lines turned by the angle, the join flags and properties reset and found again,
  // then the elements refreshed.
  void RejoinAll(double angle);
  // The drag join of the moved member over its centre line as it lay before the move.
  void DragJoin(kShape& moved, const olLn& before);
  // Restyles each line member, then its elements with the line member's resulting style.
  void SetStyleAll(const kStyle& style);
  // Every line member through its drawing with the owner, then every element over them.
  void DrawMembers(SDC& dc, kShape& owner);

  // The elements the refresh and the restyle walk; structures refresh their centre on the way.
  virtual std::vector<Element> GatherElements();
  // The elements of a line member that the drag join moves along, in their order.
  virtual std::vector<Element> ElementsOfHost(DWORD host) const;
  // Makes the element follow its line member; the base gives it the reference line.
  virtual void FollowHost(const Element& element, const Line& host);
  // The corner step of the rejoin; only walls have one.
  virtual void JoinCorners(const std::vector<Line>& lines);
  // The first step of the rejoin: each reference line becomes its centre line turned by the angle.
  // The base turns about a far pivot in the integer steps the files of walls hold.
  virtual void TurnReferenceLines(const std::vector<Line>& lines, double angle);

  const JoinKind& Kind() const { return *m_kind; }

private:
  // Sets the start or end bit of the ends that lie on another line member.
  void JoinEnds(const std::vector<Line>& lines);

  const JoinKind* m_kind;
};

// The width of a line member: its style's line profile.
std::int32_t JoinWidth(const kShape& member);
