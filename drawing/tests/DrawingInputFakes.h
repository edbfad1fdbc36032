#pragma once
// Stand-ins for the drawing's entry point tests: a layer that logs each event it is handed with the
// machine's path and queues one edit for it, members that offer a field measurement point or queue an
// edit for an attribute event, a marker of a custom list, and stand-ins named like the classes of
// later subsystems that the model recognises by name (the street's is ShapeCmdFakes.h's).

#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/ShapeCmdFakes.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IFieldSnapSource.h"
#include "shapes/seams/IListMarker.h"

#include <string>
#include <vector>

inline std::string IdPathText(const std::vector<DWORD>& path)
{
  std::string text = "[";
  for (std::size_t index = 0; index < path.size(); ++index)
    text += (index == 0 ? "" : ",") + std::to_string(path[index]);
  return text + "]";
}

// The edit a stand-in queues: a command of this kind on the machine's path.
inline constexpr char kTestEditKind[] = "kCmdTestEdit";

class RecordingLayer : public kLayer {
public:
  RecordingLayer(const std::string& name, CallLog& log) : kLayer(name), m_log(log) {}

  void Ntfy_event(event_mouse&, ICmdMachine& machine) override { Note("mouse", machine); }
  void Ntfy_event(event_keyboard&, ICmdMachine& machine) override { Note("keyboard", machine); }
  void Ntfy_event(event_OLEDrag&, ICmdMachine& machine) override { Note("drag", machine); }
  void Ntfy_event(event_cmd&, ICmdMachine& machine) override { Note("command", machine); }
  using kLayer::Ntfy_event;
  bool Qry_CollectIds(std::vector<DWORD>& ids) const override
  {
    if (!shortPath)
      return kLayer::Qry_CollectIds(ids);
    ids.push_back(Qry_Id());
    return true;
  }

  bool Qry_CommandEnabled(UINT, std::string&) override { return enablesCommands; }

  bool shortPath = false;  // the single selection's path holds the layer's identifier only
  bool enablesCommands = true;

private:
  void Note(const std::string& what, ICmdMachine& machine)
  {
    m_log.push_back(Qry_Name() + " " + what + " " + IdPathText(machine.Qry_IdPath()));
    machine.Exec_AddCmd(machine.MakeRequest(kTestEditKind, 0));
  }

  CallLog& m_log;
};

// A member that offers one field measurement point.
class SnapSource : public FakeMember, public IFieldSnapSource {
public:
  explicit SnapSource(const SPoint& offered)
      : FakeMember(SRect(offered.x, offered.y, offered.x, offered.y)), offered(offered)
  {}
  bool Qry_SnapPoint(const SPoint&, SPoint& nearest) const override
  {
    nearest = offered;
    return true;
  }

  SPoint offered;
};

// A member that queues one edit for an attribute event.
class AttribMember : public FakeMember {
public:
  explicit AttribMember(const SRect& bounds) : FakeMember(bounds) {}
  void Ntfy_event(event_shapeAttrib&, ICmdMachine& machine) override
  {
    machine.Exec_AddCmd(machine.MakeRequest(kTestEditKind, 0));
  }
  using FakeMember::Ntfy_event;
};

// A shape that refers to another member of its layer.
class ReferringMember : public FakeMember {
public:
  ReferringMember(const SRect& bounds, DWORD referenced) : FakeMember(bounds) { SetReferencedShapeId(referenced); }
};

class ListMarker : public FakeMember, public IListMarker {
public:
  ListMarker() : FakeMember(SRect(0, 1, 1, 0)) {}
  void SetItemRect(const SRect& rect) override { itemRect = rect; }
  std::string Qry_CalloutId() const override { return calloutId; }

  std::string calloutId;

  SRect itemRect;
};

// Stand-ins named like the field measurement point and the street layer.
class kFMPt : public FakeMember {
  DECLARE_DYNAMIC(kFMPt)

public:
  using FakeMember::FakeMember;
};

class kStrtLayer : public kLayer {
  DECLARE_DYNAMIC(kStrtLayer)

public:
  using kLayer::kLayer;
};

// While it lives, "Streets" layers are made as the street layer stand-in, and the street layer
// operations of the drawing note the layers they reach: "end <name>" and "lanes <name> <world unit>".
class ScopedStreetLayers {
public:
  ScopedStreetLayers();
  ~ScopedStreetLayers();
  ScopedStreetLayers(const ScopedStreetLayers&) = delete;
  ScopedStreetLayers& operator=(const ScopedStreetLayers&) = delete;

  std::vector<std::string> calls;

private:
  StreetLayerServices m_previous;
};
