#pragma once
// The keyword payload a structure member is dragged out as with Ctrl: a wall as "ADDWALL" at its
// angle, a door or window as its drop keyword with its width, so that dropping it elsewhere makes
// the same member again.

#include "core/display/DragRecord.h"

#include <optional>

class kDgmScale;
class kShape;
class SPoint;

// The wall's angle text: 2 pi less its direction, snapped to half degrees and kept below pi, in
// whole degrees; near level gives "0", near upright "90".
std::string WallPayloadAngle(double direction);
// An angle below a half turn as the payload's whole degrees: near level "0", near upright "90".
std::string PayloadDegrees(double angle);

// The record of a ruled line or wire dragged out with Ctrl: the keyword (also as cursor name) with
// the segment's counter-clockwise direction below a half turn, to half a degree, in whole degrees.
DragRecord LineDragPayload(const std::string& keyword, const SPoint& start, const SPoint& end);

// The record (keyword, first argument, cursor name) of the member; none for a member that no
// keyword makes.
std::optional<DragRecord> MemberPayload(const kShape& member, const kDgmScale& scale);
