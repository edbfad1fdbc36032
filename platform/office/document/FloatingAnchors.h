#pragma once
// The floating shapes of a story part as DrawingML anchors (wp:anchor): which count, the checks a part
// must pass before the model reads them, their ids and stacking, and the edit that keeps an office
// suite's alternative form (mc:AlternateContent's fallback) from showing stale content.

#include "office/document/AnchorFrames.h"

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office::docx {

class Document;

inline constexpr double kEmuPerPoint = 12700.0;

// Whether the node is in the alternative form of content a reader takes when it cannot read the choice.
bool InFallback(pugi::xml_node node);

// The anchors under the node in document order; those only in an alternative form a reader takes when
// it cannot read the choice are left out, and so are shapes in the old vector form only.
std::vector<pugi::xml_node> AnchorsIn(pugi::xml_node node);

// Throws PackageError naming the part for an anchor the model cannot read: one without wp:docPr or
// with an id, extent or offset that is no whole number.
void CheckAnchors(const pugi::xml_document& xml, const std::string& part);

// A drawing id no drawing of the document (body, headers, footers) has: the largest + 1.
int FreeDrawingId(Document& document);

// The anchor's stacking position (relativeHeight), read within the unsigned 32-bit range the format
// gives it, so that arithmetic on it cannot overflow.
long long StackingOf(pugi::xml_node anchor);

// Makes the anchor the only form of its content: an mc:AlternateContent holding it as its choice is
// replaced by the choice's content, its fallback dropped. The anchor node stays valid.
void DropFallback(pugi::xml_node anchor);

// The wrapping drawing's run: w:r > w:drawing > wp:anchor, or the alternate content's run.
pugi::xml_node RunOf(pugi::xml_node anchor);

// The anchor's frames as a new shape anchored beside it takes them.
AnchorFrames FramesOf(pugi::xml_node anchor);

// An offset or size in points as EMU; throws PackageError for one that is no finite number within the
// range a drawing can hold.
long long PointsToEmu(double points);

}  // namespace office::docx
