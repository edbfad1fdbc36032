#pragma once
// Members for the shape command tests: a box whose contents are its bounds and which logs the
// notices and changes commands send it, stand-ins named like the street and structure classes the
// commands recognise by name, a custom list collection keyed by identifiers, and a window that
// logs what is posted to it.

#include "afx/CArchive.h"
#include "core/seams/casebook/ICustomListColl.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/LayerFakes.h"
#include "shapes/seams/ICmdMachine.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

// A box whose contents (the snapshot of geometric edits) are its bounds; turning moves it right by
// a tenth of the angle's degrees, any transformation moves it 7 units down.
class BoxMember : public FakeMember {
  DECLARE_SERIAL(BoxMember)

public:
  BoxMember() = default;
  explicit BoxMember(const SRect& bounds, CallLog* log = nullptr) : FakeMember(bounds, log) {}

  std::unique_ptr<kShape> Clone() const override;
  void SerializeContents(CArchive& ar) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Ntfy_figureChanged(CObject* command, CObject* layer) override;
  void Ntfy_added(kDrawWndContext& context, int& linkCounter, const kShapePath& path) override;
  void Ntfy_deleted(kDrawWndContext& context, int& linkCounter, const kShapePath& path) override;
  void Ntfy_reinserted(kDrawWndContext& context, int& linkCounter, const kShapePath& path) override;

  // --- What the layer's input handlers ask ---
  // 0 inside the bounds, else the distance to them.
  double Qry_Distance(const SPoint& point) const override;
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  void Ntfy_event(event_drawWndState& event) override;
  void Ntfy_selected(kDrawWndContext& context) override;
  void Ntfy_editCancel(kDrawWndContext& context) override;
  // Answers `grip` for a point inside the bounds.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  CHandlePoint* Qry_HitHandle(const SPoint& point, kDrawWndContext& context) override;
  void Exec_DropHandleCache() override;
  void Draw_Tracking(SDC& dc) override;
  using kShape::Ntfy_event;

  bool grip = false;
};

// Stand-ins for the street and structure classes, known to the commands by their names. A street
// holds parts found along identifier paths.
class kStrt : public BoxMember {
  DECLARE_SERIAL(kStrt)

public:
  kStrt() = default;
  explicit kStrt(const SRect& bounds, CallLog* log = nullptr) : BoxMember(bounds, log) {}
  // A street of the same bounds, without parts.
  std::unique_ptr<kShape> Clone() const override;
  BoxMember& AddPart(DWORD id, const SRect& bounds);
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override;

  std::vector<std::unique_ptr<BoxMember>> parts;
};

class scStructure : public BoxMember {
  DECLARE_SERIAL(scStructure)

public:
  scStructure() = default;
  explicit scStructure(const SRect& bounds, CallLog* log = nullptr) : BoxMember(bounds, log) {}
  std::unique_ptr<kShape> Clone() const override;
  bool Qry_IsStructure() const override { return true; }
};

// A form item whose flag set 6 holds MouseResponsive (0x10) when `responsive`, near inside its
// bounds, logging what reaches it.
class ResponsiveItem : public formItem {
  DECLARE_SERIAL(ResponsiveItem)

public:
  ResponsiveItem() = default;
  ResponsiveItem(const SRect& bounds, CallLog* log, bool responsive) : formItem(bounds, log)
  {
    formFlags = responsive ? 0x10 : 0;
  }
  double Qry_Distance(const SPoint& point) const override;
  int Qry_FlagSet(DWORD*& word) override
  {
    word = &formFlags;
    return 6;
  }
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  void Ntfy_selected(kDrawWndContext& context) override;
  using kShape::Ntfy_event;

  DWORD formFlags = 0;
};

// A shape being created: its creation ends at once when `ends`, and finishing it answers
// `finishes`; it tells `destroyed` when it dies.
class ScriptedPending : public BoxMember {
public:
  ScriptedPending(const SRect& bounds, CallLog* log, bool* destroyed) : BoxMember(bounds, log), m_destroyed(destroyed)
  {}
  ~ScriptedPending() override
  {
    if (m_destroyed != nullptr)
      *m_destroyed = true;
  }
  bool Exec_CreateStep(event_mouse&, ICmdMachine&) override { return ends; }
  bool Exec_FinishCreate(event_mouse&, ICmdMachine&, int flag) override
  {
    Note("finish " + std::to_string(flag));
    return finishes;
  }

  bool ends = true;
  bool finishes = true;

private:
  bool* m_destroyed;
};

// Records each request as "<kind> <title>", keeps the objects that adding requests hand over, and
// answers a drawing of its own for the scene type.
class RecordingMachine : public ICmdMachine {
public:
  std::vector<DWORD>& Qry_IdPath() override { return path; }
  IDrawing* Qry_Drawing() override { return &drawing; }
  IEditingLayer* Qry_PathLayer() override { return nullptr; }
  void Exec_AddCmd(CmdRequest request) override;
  std::vector<std::string> Kinds() const;

  std::vector<DWORD> path;
  FakeDrawing drawing{"Scene"};
  std::vector<CmdRequest> requests;
  std::vector<std::unique_ptr<kShape>> handedOver;
};

// Entries keyed by (drawing, layer, shape) identifiers, each a text; removal hands them back as a
// block of one line per entry, its key and text joined by '|'.
class KeyedLists : public ICustomListColl {
public:
  using Key = std::tuple<DWORD, DWORD, DWORD>;

  void Serialize(CArchive&) override {}
  void RemoveAll() override { entries.clear(); }
  std::size_t Qry_ListCount() const override { return 0; }
  int Merge(ICustomListColl&) override { return 0; }
  GlobalBlock Exec_RemoveEntries(DWORD drawingId, DWORD layerId, DWORD shapeId) override;
  // The entries whose text is the callout id, keys and all.
  GlobalBlock Exec_RemoveCalloutEntries(const std::string& calloutId) override;
  void Exec_RestoreEntries(const GlobalBlock& block) override;

  std::multimap<Key, std::string> entries;
};

// A window that logs the messages posted to it as "post <message> <wParam> <lParam>".
class PostingWindow : public LoggingWindow {
public:
  using LoggingWindow::LoggingWindow;
  bool PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  void SetKeyboardFocus() override { posts.push_back("focus"); }
  bool Qry_CursorPos(POINT& point) const override
  {
    point = cursor;
    return true;
  }
  void Update() override { posts.push_back("update"); }
  void CaptureMouse() override { posts.push_back("capture"); }
  void ReleaseMouse() override { posts.push_back("release"); }

  CallLog posts;
  bool accepts = true;
  LPARAM lastLParam = 0;
  POINT cursor{};
};
