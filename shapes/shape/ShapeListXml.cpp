#include "shapes/shape/ShapeListXml.h"

#include "afx/CRuntimeClass.h"
#include "core/xml/XmlExchange.h"
#include "markup/XmlCursor.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/shape/kShape.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace ShapeListXmlParts {
// How many lists the reading of this thread is inside.
thread_local int t_depth = 0;

struct DepthGuard {
  DepthGuard() { ++t_depth; }
  ~DepthGuard() { --t_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// "MaxShapeId" as an identifier: written with "%d", so -1 is the identifier 0xFFFFFFFF; any text
// beyond the range of either reading is 0.
DWORD LastIdOf(const std::string& text)
{
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || value < std::numeric_limits<std::int32_t>::min() ||
      value > static_cast<long long>(std::numeric_limits<DWORD>::max()))
    return 0;
  return static_cast<DWORD>(value);
}

// The member of the member element (main), entered and read; null when its class element names no
// registered class of the base.
std::unique_ptr<kShape> ReadMember(XmlCursor& xml, const CRuntimeClass* base)
{
  std::unique_ptr<kShape> shape;
  if (!xml.Enter())
    return shape;
  if (xml.FindNext()) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(xml.Name());
    if (cls && cls->IsDerivedFrom(base) && cls->IsDerivedFrom(RUNTIME_CLASS(kShape)) && xml.Enter()) {
      shape.reset(static_cast<kShape*>(cls->CreateObject()));
      if (shape)
        shape->XmlWrite(xml, false);
      xml.Leave();
    }
  }
  xml.Leave();
  return shape;
}
}  // namespace ShapeListXmlParts

void XmlWriteShapeList(XmlCursor& xml, ShapeListXmlNames names, kShapeColl& members,
                       const std::function<bool(const kShape&)>& skip)
{
  xml.AddElement(names.list);
  xml.SetAttribute("MaxShapeId", std::to_string(static_cast<std::int32_t>(members.Qry_LastId())));
  xml.Enter();
  for (const auto& member : members.Qry_Members()) {
    if (!member || (skip && skip(*member)))
      continue;
    xml.AddElement(names.member);
    xml.Enter();
    xml.AddElement(member->GetRuntimeClass()->m_lpszClassName);
    xml.Enter();
    member->XmlWrite(xml, true);
    xml.Leave();
    xml.Leave();
  }
  xml.Leave();
}

void XmlReadShapeList(XmlCursor& xml, ShapeListXmlNames names, kShapeColl& members, const CRuntimeClass* base)
{
  using namespace ShapeListXmlParts;
  members.RemoveAll();
  members.SetLastId(0);
  if (t_depth >= kMaxShapeListNesting || !XmlFindField(xml, names.list))
    return;
  const DepthGuard guard;
  members.SetLastId(LastIdOf(xml.Attribute("MaxShapeId")));
  if (!xml.Enter())
    return;
  while (xml.FindNext(names.member)) {
    std::unique_ptr<kShape> shape = ReadMember(xml, base);
    if (!shape)
      continue;
    // An identifier a member has already would make lookups find the wrong member.
    if (shape->Qry_Id() == 0 || members.Qry_HasId(shape->Qry_Id()))
      members.AddTail(std::move(shape));
    else
      members.MoveToPosition(shape, 0);
  }
  xml.Leave();
}
