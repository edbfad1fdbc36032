#pragma once
// Members for the shape command tests: a box whose contents are its bounds and which logs the
// notices and changes commands send it, stand-ins named like the street and structure classes the
// commands recognise by name, a custom list collection keyed by identifiers, and a window that
// logs what is posted to it.

#include "afx/CArchive.h"
#include "core/seams/ICustomListColl.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/LayerFakes.h"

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
};

// Stand-ins for the street and structure classes, known to the commands by their names. A street
// holds parts found along identifier paths.
class kStrt : public BoxMember {
  DECLARE_SERIAL(kStrt)

public:
  kStrt() = default;
  explicit kStrt(const SRect& bounds, CallLog* log = nullptr) : BoxMember(bounds, log) {}
  BoxMember& AddPart(DWORD id, const SRect& bounds);
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override;

  std::vector<std::unique_ptr<BoxMember>> parts;
};

class scStructure : public BoxMember {
  DECLARE_SERIAL(scStructure)

public:
  scStructure() = default;
  explicit scStructure(const SRect& bounds, CallLog* log = nullptr) : BoxMember(bounds, log) {}
};

// Entries keyed by (drawing, layer, shape) identifiers, each a text; removal hands them back as a
// block of the texts joined by '|'.
class KeyedLists : public ICustomListColl {
public:
  using Key = std::tuple<DWORD, DWORD, DWORD>;

  void Serialize(CArchive&) override {}
  void RemoveAll() override { entries.clear(); }
  int Merge(ICustomListColl&) override { return 0; }
  GlobalBlock Exec_RemoveEntries(DWORD drawingId, DWORD layerId, DWORD shapeId) override;
  void Exec_RestoreEntries(const GlobalBlock& block) override;

  std::multimap<Key, std::string> entries;
};

// A window that logs the messages posted to it as "post <message> <wParam> <lParam>".
class PostingWindow : public LoggingWindow {
public:
  using LoggingWindow::LoggingWindow;
  bool PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  CallLog posts;
  bool accepts = true;
};
