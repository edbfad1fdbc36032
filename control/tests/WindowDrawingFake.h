/*
 * Supplies two test doubles for the two sides of a drawing window: WindowDrawingFake is the
 * drawing the window talks to, and InputWindowFake is the window the input rules talk to. Both
 * keep their state in public fields. In the drawing, the answer fields are set before the window
 * is exercised and the record fields are read afterwards; the window only records. The small
 * Recorded structs copy the parts of an event a test compares, because the event itself belongs to
 * the caller.
 */
#pragma once
// A drawing that records what the drawing windows hand it and answers with what a test sets.

#include "afx/CObject.h"
#include "control/windows/IInputWindow.h"
#include "control/windows/IWindowDrawing.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"
#include "geometry/kDgmScale.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace control_test {

// One mouse event as it arrived; key flags and kind are kept as the raw numbers the event carried.
struct RecordedMouse {
  int kind = 0;
  unsigned keyFlags = 0;
  SPoint point;
  SPoint anchor;
};

struct RecordedKey {
  int kind = 0;
  unsigned code = 0;
};

struct RecordedDrag {
  int phase = 0;
  SPoint point;
  // Only the address is kept, so it serves to identify the shape and must not be followed once the
  // shape may be gone.
  kShape* shape = nullptr;
  // Holds what the event's Qry_Cmd returned.
  std::string keyword;
  std::array<std::string, 5> texts;
};

// One attribute change: value and mode take the event's integer1 and integer2, and path names the
// shape it was aimed at.
struct RecordedAttrib {
  std::string keyword;
  std::int32_t value = 0;
  std::int32_t mode = 0;
  std::vector<DWORD> path;
};

// One command with its texts and its point, copied so that later changes to the event do not show.
struct RecordedCommand {
  unsigned command = 0;
  std::array<std::string, 5> texts;
  SPoint point;
};

class WindowDrawingFake : public IWindowDrawing {
public:
  ~WindowDrawingFake() override
  {
    // Runs while the members are still alive, so the callback can copy the records. The reference
    // must not be kept past the call.
    if (destroyed)
      destroyed(*this);
  }

  IDrawing* Qry_CoreDrawing() override { return coreDrawing; }
  void Ntfy_inputEvent(event_mouse& event) override;
  void Ntfy_keyboardEvent(event_keyboard& event) override;
  int Exec_Command(event_cmd& event) override;
  bool Qry_CommandState(UINT command, std::string& text) override;
  bool Qry_ActiveTool(ActiveTool& tool) override;
  kShape* Qry_PendingShape() override { return pendingShape; }
  bool Qry_ActiveLayerIsStreetLayer() override { return streetLayer; }
  bool Qry_EraserActive() override { return eraserActive; }
  bool Qry_SelectionBounds(SRect& bounds) override;
  bool Qry_HasSelection() override { return hasSelection; }
  // Falls back to bounds, so a test that needs no separate fit rectangle sets just one field.
  SRect Qry_FitRect() override { return fitRect ? *fitRect : bounds; }
  SRect Qry_Bounds() override { return bounds; }
  // Takes the first that is set of paintedBounds and fitRect, and bounds when neither is. With
  // only fitRect set, this and Qry_FitRect give the same rectangle.
  SRect Qry_InvalidBounds(SDC&) override { return paintedBounds ? *paintedBounds : Qry_FitRect(); }
  void Qry_PageSize(double& width, double& height) override;
  int Qry_SceneType() override { return sceneType; }
  const kDgmScale& Qry_Scale() override { return scale; }
  DWORD Qry_Flag(int flagSet, DWORD mask) override;
  void SetFlag(int flagSet, DWORD mask, bool on) override;
  void Exec_ResetTextHeight() override { ++textHeightResets; }
  // Counts the call only; selection and hasSelection keep their values, so a test that needs them
  // cleared does it itself.
  void Exec_DeselectAll(kDrawWndContext&) override { ++deselections; }
  void Ntfy_activeLayer(event_drawWndState& event) override;
  void Exec_ActivateLayer(const std::string& name, kDrawWndContext&) override { activatedLayers.push_back(name); }
  // Records the index alone; neither activeLayer nor layers changes.
  void Exec_SelectLayerAt(int index, kDrawWndContext&) override { layerSelections.push_back(index); }
  void Exec_ApplyTextZoom(kDrawWndContext&) override { ++textZooms; }
  std::string Qry_MeasurementReadout(kDrawWndContext&) override { return readout; }
  SRect Qry_RenderExtent(int, int, int) override { return renderExtent; }
  int Ntfy_OLEDrag(event_OLEDrag& event) override;
  bool Exec_ApplyDropStyle(kShape& shape) override;
  std::unique_ptr<kShape> Exec_NewDimensionLine() override;
  StreetSnap Qry_StreetSnap(const std::vector<DWORD>& path, const SPoint& point) override;
  std::int16_t Qry_PathStyleShape(const std::vector<DWORD>&) override { return pathStyleValue; }
  kShape* Qry_ShapeByPath(DWORD layerId, DWORD shapeId) override;
  bool Qry_HasLayer(const std::string& name) override { return layers.count(name) != 0; }
  // The two lists are independent: an image put in activeImages does not show up in the full list
  // unless it is also added to images.
  std::vector<kShape*> Qry_Images(bool activeLayerOnly) override { return activeLayerOnly ? activeImages : images; }
  bool Qry_FirstShapePath(std::vector<DWORD>& path) override;
  int Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path) override;
  // Checks for the id before reading, so asking for an unset property gives an empty string and
  // adds no entry to properties.
  std::string Qry_Property(WORD id) override { return properties.count(id) != 0 ? properties.at(id) : std::string(); }
  void SetProperty(WORD id, const std::string& text) override { properties[id] = text; }
  void Exec_LayoutIcons(int width, int height, int columns, int cellSize, SDC& dc) override;
  void Qry_IconToolTips(std::vector<std::unique_ptr<kIconToolTip>>& tips) override;
  bool Qry_IconBounds(DWORD iconId, SRect& bounds) override;
  void Draw(SDC& dc) override;
  void Draw_IfVisible(SDC& dc, const SRect& clip) override;
  // Does nothing and records nothing, so painting of the selection leaves no trace in
  // paintedClips.
  void Draw_SelectedIfVisible(SDC&, const SRect&) override {}

  // Answers.
  IDrawing* coreDrawing = nullptr;
  // When set, each mouse event is given this as its snap point; when empty, the event's snap point
  // is left alone.
  std::optional<SPoint> snapTo;
  // The event kind that opens the menu. At -1 no event with a kind of zero or more does.
  int menuOnKind = -1;
  int menu = 0;
  int cursorOnEvent = 0;
  // A factory rather than an object, because the context takes ownership of what each mouse event
  // hands it.
  std::function<std::unique_ptr<CObject>()> highlight;
  // Drag data a mouse event leaves in the context.
  std::optional<kDrawWndContext::DragData> dragData;
  // By command: the state to return and the text to fill in.
  std::map<UINT, std::pair<bool, std::string>> commandStates;
  std::optional<ActiveTool> tool;
  kShape* pendingShape = nullptr;
  bool streetLayer = false;
  bool eraserActive = false;
  std::optional<SRect> selection;
  // Separate from selection above: setting the rectangle does not make Qry_HasSelection true, so a
  // test of both sets both.
  bool hasSelection = false;
  SRect bounds;
  std::optional<SRect> fitRect;
  std::optional<SRect> paintedBounds;
  double pageWidth = 8.5;
  double pageHeight = 11.0;
  int sceneType = 3;
  kDgmScale scale;
  // The bits of flag set 2, the one set that SetFlag changes and Qry_Flag reads.
  DWORD flags2 = 0;
  std::string readout;
  SRect renderExtent;
  // Drag and drop: whether there is an active layer, its style, what a drag event gets back, the
  // dimension line and the street.
  bool activeLayer = true;
  std::function<void(kShape&)> dropStyle;
  // Called after the drag is recorded, with the live event, so it can write the answer a drop
  // target would give.
  std::function<void(event_OLEDrag&)> onDrag;
  // Asked only while activeLayer is true; when it is empty, no dimension line is made.
  std::function<std::unique_ptr<kShape>()> dimensionLine;
  StreetSnap street;
  std::int16_t pathStyleValue = 0;
  // Shapes by layer and shape id.
  std::map<std::pair<DWORD, DWORD>, kShape*> shapesByPath;
  std::set<std::string> layers;
  // The image shapes of the drawing and of its active layer.
  std::vector<kShape*> images;
  std::vector<kShape*> activeImages;
  // The active layer's id and its first shape's; empty: no shape.
  std::vector<DWORD> firstShapePath;
  std::map<WORD, std::string> properties;
  // The icon layer's tips (text, world rectangle, id) and the first layer's icons by id.
  struct IconTip {
    std::string text;
    SRect rect;
    DWORD id = 0;
  };
  std::vector<IconTip> iconTips;
  // Bounds by icon id; Qry_IconBounds returns false for an id not listed here.
  std::map<DWORD, SRect> icons;
  // Called with the world rectangle Draw_IfVisible paints, or the bounds for Draw.
  std::function<void(SDC&, const SRect&)> paint;
  // Called as the owner deletes the fake, so a test can read its records afterwards.
  std::function<void(const WindowDrawingFake&)> destroyed;

  // Records.
  std::vector<RecordedMouse> mouse;
  std::vector<RecordedKey> keys;
  std::vector<RecordedCommand> commands;
  std::vector<RecordedAttrib> attribs;
  std::vector<RecordedDrag> drags;
  // Shapes that came to Exec_ApplyDropStyle while there was an active layer, in order; the
  // addresses are not owned.
  std::vector<kShape*> styled;
  std::vector<std::vector<DWORD>> streetPaths;
  std::vector<int> windowStates;
  std::vector<int> layerSelections;
  std::vector<std::string> activatedLayers;
  std::vector<SRect> paintedClips;
  // The arguments of one Exec_LayoutIcons call, apart from the device context.
  struct IconLayout {
    int width = 0;
    int height = 0;
    int columns = 0;
    int cellSize = 0;
    // Compares all four fields, which lets a test compare a whole list of layouts at once.
    friend bool operator==(const IconLayout&, const IconLayout&) = default;
  };
  std::vector<IconLayout> layouts;
  int tipQueries = 0;
  int textHeightResets = 0;
  int deselections = 0;
  int textZooms = 0;
};

// A window that records what the input rules ask of it.
class InputWindowFake : public IInputWindow {
public:
  // One context menu request: its number, the world point and the focus flag. The extra menu items
  // passed along are not kept.
  struct Menu {
    int menu = 0;
    SPoint point;
    bool focus = false;
  };

  void ApplyCursor(int cursor) override { cursors.push_back(cursor); }
  void ShowContextMenu(int menuNumber, const SPoint& world, const std::vector<kDrawWndContext::MenuItem>&,
                       bool focus) override
  {
    menus.push_back({menuNumber, world, focus});
  }
  // Keeps the address only. A test can match it against an entry in erased to see that the same
  // object was drawn and then removed.
  void DrawHighlight(CObject& shape) override { drawn.push_back(&shape); }
  void EraseHighlight(CObject& shape) override { erased.push_back(&shape); }
  void NotifyGrid(int code) override { gridCodes.push_back(code); }
  void StopAutoScroll() override { ++autoScrollStops; }
  void StartDrag(UINT format, const GlobalBlock& block) override { dragsStarted.push_back({format, block}); }

  std::vector<int> cursors;
  std::vector<Menu> menus;
  std::vector<CObject*> drawn;
  std::vector<CObject*> erased;
  std::vector<int> gridCodes;
  int autoScrollStops = 0;
  // The format and block of each drag started, in order.
  std::vector<kDrawWndContext::DragData> dragsStarted;
};

}  // namespace control_test
