/*
 * Supplies passive fakes whose answers come from public fields or constructor arguments, so a test
 * sets them up, runs the code and compares one CallLog. The log is held by reference and must
 * outlive every fake that writes to it. The fake drawing does keep real state, since saving,
 * loading and rescaling have to round-trip for undo tests. RecordingCmdKinds works on the shared
 * registry of makers, so while it lives a request for one of its kinds yields a FakeCmd and leaves
 * a record.
 */
#pragma once
// Stand-ins for the drawing model around the command machine: a drawing object with members found
// along identifier paths, a drawing behind ICmdDrawing whose snapshots hold its bounds and scale, a
// command with a chosen result, a window and an editor frame. They write what they are asked into
// one shared log, so a test reads the order of everything a machine did.

#include "afx/GlobalBlock.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/commands/kCmd.h"
#include "drawing/commands/kCmdKinds.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/kDgmScale.h"
#include "shapes/shape/kShape.h"
#include "tests/support/CallRecorder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using CallLog = std::vector<std::string>;

// Goes through RECT so that the drawing's bounds and the window's rectangles read the same in the
// log.
inline std::string RectText(const SRect& r)
{
  return CallRecorder::Text(RECT{r.left, r.top, r.right, r.bottom});
}

// An object with bounds and members, found along identifier paths like the model's containers.
class FakeObject : public kShape {
public:
  FakeObject() = default;
  explicit FakeObject(DWORD id, const std::string& name = {}) : name(name) { SetId(id); }

  // Returns the new member and not this object, so chained calls nest: Add(1).Add(2) puts 2 inside
  // 1, at path {1, 2}. The reference survives later adds because the vector holds pointers.
  FakeObject& Add(DWORD id, const std::string& memberName = {})
  {
    members.push_back(std::make_unique<FakeObject>(id, memberName));
    return *members.back();
  }
  // Each level uses up one identifier. For path {1, 2} with count 2, this object looks for 1, that
  // member looks for 2 at index 1, and the last one sees index 2 and answers itself. A count of 0
  // answers the starting object, and an unknown identifier gives null.
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override
  {
    // Must come before path[index] is read, since at this point index is one past the end.
    if (index == count)
      return this;
    for (const auto& member : members)
      if (member->Qry_Id() == path[index])
        return member->Qry_FindByIdDeep(path, index + 1, count);
    return nullptr;
  }
  SRect Qry_Bounds() const override { return bounds; }
  // Moves this object's own bounds; members stay where they are.
  void Exec_Offset(const SPoint& delta) override { bounds.Offset(delta); }
  std::string GetName() const override { return name; }
  kLayer* Qry_AsLayer() override { return asLayer; }
  int Qry_FlagSet(DWORD*& word) override
  {
    // Hands out the address of the field, so a caller changes drawingFlags directly and a test can
    // read it afterwards.
    word = &drawingFlags;
    return 2;
  }

  SRect bounds;
  std::string name;
  // Set by a test that needs this object to pass for a layer; it is not owned here.
  kLayer* asLayer = nullptr;
  DWORD drawingFlags = 0;
  std::vector<std::unique_ptr<FakeObject>> members;
};

// A drawing whose state is its bounds and its scale's resolution; layers it appends scale with it.
class FakeCmdDrawing : public ICmdDrawing {
public:
  explicit FakeCmdDrawing(CallLog& log) : m_log(log) {}

  SRect Qry_Bounds() const override { return object.bounds; }
  const kDgmScale& Qry_Scale() const override { return scale; }
  kShape& Qry_Object() override { return object; }
  IDrawing* Qry_CoreDrawing() override { return nullptr; }
  // Any other identifier gets null, and so does the default 0 until a test sets editingLayer.
  IEditingLayer* Qry_EditingLayer(DWORD id) override { return id == editingLayerId ? editingLayer : nullptr; }
  std::string Qry_ActiveLayerName() const override { return activeLayer; }
  void Exec_ActivateLayer(const std::string& name) override
  {
    m_log.push_back("activate " + name);
    activeLayer = name;
  }
  GlobalBlock SaveToGlobalMem() override
  {
    m_log.push_back("save " + RectText(object.bounds));
    // Five 32-bit values in a fixed order. LoadFromGlobalMem reads them back by position, so both
    // must change together.
    const std::int32_t state[5] = {object.bounds.left, object.bounds.top, object.bounds.right, object.bounds.bottom,
                                   scale.Qry_Resolution()};
    return GlobalBlock(state, sizeof state);
  }
  void LoadFromGlobalMem(const GlobalBlock& block) override
  {
    std::int32_t state[5] = {};
    // Copies 20 bytes whatever the block's size, so the block has to be one that SaveToGlobalMem
    // made.
    std::memcpy(state, block.Data(), sizeof state);
    object.bounds = SRect(state[0], state[1], state[2], state[3]);
    // The resolution passes through 16 bits here, so a test's value must fit in them to survive
    // the round trip.
    scale.SetResolution(static_cast<std::int16_t>(state[4]));
    // The snapshot holds no layer name. This fixed text lets a test see whether the active layer
    // was set again after the load.
    activeLayer = "after load";
    m_log.push_back("load " + RectText(object.bounds));
  }
  kShape* Exec_AppendRectLayer(const std::string& name, const SRect& rect) override
  {
    m_log.push_back("append " + name + " " + RectText(rect));
    // Appended layers all get identifier 99, so they are told apart by pointer or name.
    auto layer = std::make_unique<FakeObject>(99, name);
    layer->bounds = rect;
    layers.push_back(std::move(layer));
    // The layer stays owned by the list, and the pointer is good until Exec_DeleteLayer is called
    // with it.
    return layers.back().get();
  }
  void Exec_DeleteLayer(kShape* layer) override
  {
    // The name is read before the erase, which destroys the layer.
    m_log.push_back("delete layer " + layer->GetName());
    std::erase_if(layers, [layer](const auto& held) { return held.get() == layer; });
  }
  void Exec_SetScale(const kDgmScale& newScale) override
  {
    m_log.push_back("set resolution " + std::to_string(newScale.Qry_Resolution()));
    // Taken before scale is replaced below. Going from resolution 1000 to 500 gives 0.5, and the
    // casts cut towards zero, so an edge at 101 moves to 50. The cast to double keeps the division
    // from being done in whole numbers.
    const double factor = static_cast<double>(newScale.Qry_Resolution()) / scale.Qry_Resolution();
    const auto rescale = [factor](SRect& b) {
      b = SRect(static_cast<std::int32_t>(b.left * factor), static_cast<std::int32_t>(b.top * factor),
                static_cast<std::int32_t>(b.right * factor), static_cast<std::int32_t>(b.bottom * factor));
    };
    rescale(object.bounds);
    for (const auto& layer : layers)
      rescale(layer->bounds);
    scale = newScale;
  }
  int Exec_Command(event_cmd& event) override
  {
    // The log tells only whether all five texts are empty, not what they hold.
    m_log.push_back("command " + std::to_string(event.command) +
                    (event.texts == std::array<std::string, 5>{} ? std::string(" empty") : std::string(" texts")));
    return 0;
  }
  void Exec_ApplyTextSize() override { m_log.push_back("apply text size"); }
  void Exec_SetDrViewImages(const kParentResources&, const SRect& changed) override
  {
    m_log.push_back("form items " + RectText(changed));
  }
  void Exec_DeselectAll(kDrawWndContext&) override { m_log.push_back("deselect all"); }
  void Exec_SelectOnly(const std::vector<DWORD>& path, kDrawWndContext&) override
  {
    // Logs the length of the path, so the identifiers themselves can't be checked from the log.
    m_log.push_back("select only " + std::to_string(path.size()));
  }

  FakeObject object;
  kDgmScale scale{kDgmScale::kPageInch, kDgmScale::kFoot, 1.0, 1000};
  std::string activeLayer = "Layer 1";
  std::vector<std::unique_ptr<FakeObject>> layers;
  DWORD editingLayerId = 0;
  IEditingLayer* editingLayer = nullptr;  // what Qry_EditingLayer answers for editingLayerId

private:
  CallLog& m_log;
};

// A command that logs its runs under its name and answers the result it was given.
class FakeCmd : public kCmd {
public:
  FakeCmd(CallLog& log, std::string name, int result = 1, int recalc = 0, ICmdDrawing* drawing = nullptr,
          std::vector<DWORD> path = {})
      : kCmd(drawing, std::move(path), 0, name), m_log(log), m_name(std::move(name)), m_result(result), m_recalc(recalc)
  {}

  int Exec_Do(kDrawWndContext&) override
  {
    m_log.push_back("do " + m_name);
    return m_result;
  }
  void Exec_Undo(kDrawWndContext&) override { m_log.push_back("undo " + m_name); }
  // The same answer for whichever command follows. The field is public, so a test can change it
  // between runs.
  int Qry_CanMerge(kCmd&) override { return canMerge; }
  int Qry_IsRecalc() const override { return m_recalc; }
  void Exec_Merge(kCmd& following) override
  {
    // The following command is known only as a kCmd, so its description stands for its name:
    // "merge b into a".
    m_log.push_back("merge " + following.Qry_Description() + " into " + m_name);
  }

  int canMerge = 0;

private:
  CallLog& m_log;
  std::string m_name;
  int m_result;
  int m_recalc;
};

// Logs repaints, posts, freezes and grid notices; scrolling, mouse capture and cursor changes pass
// silently.
class LoggingWindow : public IDrawingWindow {
public:
  explicit LoggingWindow(CallLog& log) : m_log(log) {}

  void ScrollWindow(int, int) override {}
  void RefreshRect(const RECT& r, bool) override { m_log.push_back("refresh " + CallRecorder::Text(r)); }
  void Update() override { m_log.push_back("update"); }
  bool PostMessage(UINT msg, WPARAM wParam, LPARAM) override
  {
    // The third message value is left out of the text, and the post is reported as successful
    // without anything being delivered.
    m_log.push_back("post " + std::to_string(msg) + " " + std::to_string(wParam));
    return true;
  }
  bool PostToParentFrame(UINT, WPARAM, LPARAM) override { return true; }
  // Answers the same rectangle as the client area, so the two queries always agree.
  RECT Qry_WindowRectInClient() const override { return client; }
  RECT Qry_ClientRect() const override { return client; }
  void Freeze() override { m_log.push_back("freeze"); }
  void Thaw() override { m_log.push_back("thaw"); }
  void CaptureMouse() override {}
  void ReleaseMouse() override {}
  void SetCursor(int) override {}
  int Qry_HScrollBarHeight() const override { return 17; }
  void Exec_NotifyGrid(int code) override { m_log.push_back("grid " + std::to_string(code)); }

  RECT client{0, 0, 400, 300};

private:
  CallLog& m_log;
};

// An editor frame that logs message 1726 with the bounds it carries and each printer request.
class LoggingFrame : public IEditorFrame {
public:
  explicit LoggingFrame(CallLog& log) : m_log(log) {}

  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return nullptr; }
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    // A nonzero lParam is read as a pointer to a RECT whatever the message, so senders must pass
    // one or 0. With wParam 1 and no bounds, the entry is "1726 1 0".
    const auto* bounds = reinterpret_cast<const RECT*>(lParam);
    m_log.push_back(std::to_string(msg) + " " + std::to_string(wParam) + " " +
                    (bounds != nullptr ? CallRecorder::Text(*bounds) : std::string("0")));
  }
  void SendMessageToDescendants(UINT msg, WPARAM, LPARAM) override
  {
    m_log.push_back("descendants " + std::to_string(msg));
  }
  PrintDevice* Qry_Printer() override
  {
    // Logged even when the answer is null, which it is until a test sets printer.
    m_log.push_back("printer");
    return printer;
  }

  PrintDevice* printer = nullptr;

private:
  CallLog& m_log;
};

// The command-kind maker for the kinds given: each request is recorded, and the command made for it is
// a FakeCmd named after the kind that logs its runs and undos (a recalculation kind when listed as
// one). The kinds' earlier makers come back once the recorder is gone.
class RecordingCmdKinds {
public:
  struct Request {
    std::string kind;
    std::vector<DWORD> path;
    UINT title = 0;
    double angle = 0.0;
    SPoint centre;
    std::vector<UINT> pages;
    UINT command = 0;
    std::map<std::string, std::string> settings;
    std::unique_ptr<kShape> made;  // taken from the request
    // Not owned. When made is filled with the same shape, this stays valid as long as the record
    // is kept.
    kShape* shape = nullptr;
    int inserted = 0;
    int select = 0;
  };

  RecordingCmdKinds(CallLog& log, std::vector<std::string> kinds, std::vector<std::string> recalcKinds = {})
      : m_log(log), m_kinds(std::move(kinds))
  {
    for (const std::string& kind : m_kinds) {
      // Read before the registration below replaces it. Each kind should be listed once, since a
      // second entry would save this object's own maker as the earlier one.
      m_previous.push_back(Qry_CmdKind(kind));
      // A recalculation kind must also be in kinds, because only those are registered.
      const int recalc = std::find(recalcKinds.begin(), recalcKinds.end(), kind) != recalcKinds.end() ? 1 : 0;
      RegisterCmdKind(kind, [this, kind, recalc](ICmdDrawing* drawing, CmdRequest& request) {
        // Filled by position, so the order here must follow the fields of Request. Moving made out
        // leaves the caller's request without its shape.
        requests.push_back({request.kind, request.path, request.title, request.angle, request.centre, request.pages,
                            request.command, request.settings, std::move(request.made), request.shape, request.inserted,
                            request.select});
        // result is read when a command is made, so changing it affects later commands and not
        // those already handed out.
        return std::make_unique<FakeCmd>(m_log, kind, result, recalc, drawing, request.path);
      });
    }
  }
  ~RecordingCmdKinds()
  {
    for (std::size_t index = 0; index < m_kinds.size(); ++index)
      RegisterCmdKind(m_kinds[index], m_previous[index]);
  }
  // The registered makers hold a pointer to this object, so a copy would restore the registry
  // while they were still in use.
  RecordingCmdKinds(const RecordingCmdKinds&) = delete;
  RecordingCmdKinds& operator=(const RecordingCmdKinds&) = delete;

  // The kinds requested, in order.
  std::vector<std::string> Kinds() const
  {
    std::vector<std::string> kinds;
    for (const Request& request : requests)
      kinds.push_back(request.kind);
    return kinds;
  }

  std::vector<Request> requests;
  int result = 1;  // what the commands made from now on answer to Exec_Do

private:
  CallLog& m_log;
  std::vector<std::string> m_kinds;
  std::vector<kCmdMaker> m_previous;
};
