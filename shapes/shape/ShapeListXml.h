#pragma once
// The member lists of the drawing XML (drawings, layers, shapes): a list element with the attribute
// "MaxShapeId" (the collection's last identifier, "%d") holding one member element per member, which
// holds an element named by the member's run-time class name, inside which the member's
// kShape::XmlWrite writes.
//
// Reading empties the collection, takes "MaxShapeId" (0 when empty or beyond the identifier range)
// and creates each member from its class element's name: only a registered class derived from `base`
// is created, any other member is skipped. A member read with a non-zero "Id" keeps it (raising the
// last identifier) unless a member already has it; any other gets the next identifier. Lists nest
// through their members (a layer's shapes in a drawing's layers); reading refuses the lists nested
// deeper than kMaxShapeListNesting (hostile input).

#include <functional>
#include <string_view>

class XmlCursor;
class kShape;
class kShapeColl;
struct CRuntimeClass;

constexpr int kMaxShapeListNesting = 16;

struct ShapeListXmlNames {
  std::string_view list;    // "ShapeList", "LayerList", "DrawingList"
  std::string_view member;  // "Shape", "Layer", "Drawing"
};

// Adds the list after the cursor's main element; members for which `skip` holds are left out.
void XmlWriteShapeList(XmlCursor& xml, ShapeListXmlNames names, kShapeColl& members,
                       const std::function<bool(const kShape&)>& skip = {});
// Reads the list among the children of the cursor's parent into the collection; an empty collection
// when the list is missing.
void XmlReadShapeList(XmlCursor& xml, ShapeListXmlNames names, kShapeColl& members, const CRuntimeClass* base);
