/*
 * Lets figure code draw, save state and track the mouse without a real window. Drawing calls are
 * added in order to one list of text that a test can compare, while queries answer from public
 * fields the test sets beforehand. The window is tied to its own recording context, so what a
 * figure draws through the window can be read from that context.
 */
#pragma once
// Fakes of the services figures use: a recording drawing context (the geometry tests' recorder over
// the figures' interface, adding pens, device shapes, paths and states), a drawing window, and a
// tracker.

#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/figure/DrawTracker.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/kDgmScale.h"
#include "geometry/tests/RecordingDrawContext.h"

#include <string>
#include <vector>

class FakeFigureContext : public RecordingDrawContextOf<FigureDrawContext> {
public:
  CRgn pathRegion;  // what PathToRegion answers
  std::vector<DrawStyle> appliedStyles;
  // Saves less restores, so a figure that balances its calls leaves 0; openClips works the same
  // way for clips.
  int openStates = 0;
  int openClips = 0;
  int lineWidth = 0;  // what Qry_LineWidth answers
  COLORREF penColour = 0;
  kDgmScale scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100};

  // Red, width 2, in pixels with flat ends is recorded as "Pen 255,0,0 2px flat". Selecting a pen
  // does not touch lineWidth or penColour, so the queries below keep answering what the test set.
  void SelectPen(COLORREF colour, int width, bool inPixels, bool flatEnds) override
  {
    calls.push_back("Pen " + std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
                    std::to_string(GetBValue(colour)) + " " + std::to_string(width) + (inPixels ? "px" : "lu") +
                    (flatEnds ? " flat" : ""));
  }
  int Qry_LineWidth() const override { return lineWidth; }
  COLORREF Qry_PenColor() const override { return penColour; }
  // Arcs by their start, end and type, enough to tell which arc was drawn.
  void Arc(const olArc& arc) override { calls.push_back("Arc" + ArcText(arc)); }
  // The arcs share one entry, which tells a single PolyArc from several Arc calls. Each pointer is
  // dereferenced, so none may be null.
  void PolyArc(const std::vector<std::unique_ptr<olArc>>& arcs) override
  {
    std::string text = "PolyArc";
    for (const auto& arc : arcs)
      text += ArcText(*arc);
    calls.push_back(text);
  }
  static std::string ArcText(const olArc& arc)
  {
    return " " + Text(arc.Qry_Start()) + " " + Text(arc.Qry_End()) + " " + std::to_string(arc.Qry_Type());
  }
  void DeviceRectangle(const RECT& r) override { calls.push_back("DeviceRectangle " + Text(r)); }
  void DeviceEllipse(const RECT& r) override { calls.push_back("DeviceEllipse " + Text(r)); }
  void DeviceLine(const POINT& a, const POINT& b) override { calls.push_back("DeviceLine " + Text(a) + " " + Text(b)); }
  // BeginPath and EndPath both report success, so a figure's handling of a failed path is not
  // reached through this fake.
  bool BeginPath() override
  {
    calls.push_back("BeginPath");
    return true;
  }
  bool EndPath() override
  {
    calls.push_back("EndPath");
    return true;
  }
  CRgn PathToRegion() override
  {
    calls.push_back("PathToRegion");
    return pathRegion;
  }
  // The token is the nesting depth: 1 for the first clip, 2 for one inside it. Restoring records
  // the token without checking it, so a wrong order shows only in the recorded text.
  int Exec_ClipToRegion(const CRgn&) override
  {
    calls.push_back("ClipToRegion");
    return ++openClips;
  }
  void Exec_RestoreClip(int token) override
  {
    calls.push_back("RestoreClip " + std::to_string(token));
    --openClips;
  }
  const kDgmScale& Qry_Scale() const override { return scale; }
  int SaveState() override
  {
    calls.push_back("SaveState");
    return ++openStates;
  }
  void RestoreState(int token) override
  {
    calls.push_back("RestoreState " + std::to_string(token));
    --openStates;
  }
  // The text holds no details of the style; the nth "ApplyStyle" entry belongs to the nth element
  // of appliedStyles.
  void ApplyStyle(const DrawStyle& style) override
  {
    calls.push_back("ApplyStyle");
    appliedStyles.push_back(style);
  }
};

class FakeWindow : public kDrawWndContext {
public:
  // Members are constructed before this body runs, so the address of dc is already valid here;
  // there is no real window handle.
  FakeWindow() { SetWindow(nullptr, &dc); }

  FakeFigureContext dc;
  // Captures and releases are counted apart, so a repeated or unmatched call stays visible.
  int captures = 0;
  int releases = 0;

  void CaptureMouse() override { ++captures; }
  void ReleaseMouse() override { ++releases; }
};

// Plain state behind the tracker interface: tests may write the fields directly or let a figure
// change them through the calls. No method clears active, so a test that needs the tracker idle
// again resets the field itself.
class FakeTracker : public DrawTracker {
public:
  SPoint start;
  SPoint current;
  bool active = false;
  bool wantsSnap = false;
  bool constrain = false;

  SPoint Qry_Start() const override { return start; }
  SPoint Qry_Current() const override { return current; }
  bool Qry_IsActive() const override { return active; }
  void Start(const SPoint& p) override
  {
    start = current = p;
    active = true;
  }
  // Unlike Start, this leaves the current point and active as they are.
  void SetStart(const SPoint& p) override { start = p; }
  void SetCurrent(const SPoint& p) override { current = p; }
  bool Qry_WantsSnap() const override { return wantsSnap; }
  bool Qry_Constrain() const override { return constrain; }
};
