#pragma once
// The map acquisition panel: a child panel beside one drawing window where the user gives an address
// or a latitude and longitude (and for a WMS service the map size), acquires the map through the
// frame's map view, saves or cancels it there, and then fades the map image with the "Map Visibility"
// slider. Acquiring and the map image are MapAcquisition's; the panel lays its controls out for the
// frame's view, scrolls them and turns the toolkit's events into those rules.

#include "images/mapacquire/MapAcquisition.h"
#include "images/ui/tools/SliderThumbRule.h"
#include "ui/controls/kScrollHelper.h"

#include <memory>
#include <wx/panel.h>

class IMapPanelWindow;
class kDrawingEditWnd;
class MessageEvent;
class wxScrollEvent;
class wxShowEvent;
class wxSpinEvent;

class kDlgMapAcquire : public wxPanel, private IMapAcquireHost {
public:
  static constexpr unsigned kLayout = 131;
  // The panel's controls.
  static constexpr UINT kModeFrameBox = 40726;
  static constexpr UINT kAddressModeButton = 40639;
  static constexpr UINT kCoordinatesModeButton = 40640;
  static constexpr UINT kMapSizeLabelId = 40760;
  static constexpr UINT kAddressLabelId = 40643;
  static constexpr UINT kLatitudeLabelId = 40584;
  static constexpr UINT kLongitudeLabelId = 40585;
  static constexpr UINT kAcquireButton = 40699;
  static constexpr UINT kConfigureButton = 40720;
  static constexpr UINT kSaveButton = 40710;
  static constexpr UINT kCancelButton = 40718;
  static constexpr UINT kVisibilityBox = 40857;
  static constexpr UINT kVisibilitySliderId = 5060;
  static constexpr UINT kVisibilitySpinId = 5061;
  static constexpr UINT kVisibilityLabelId = 5062;
  static constexpr UINT kHiddenLabelId = 4977;

  // Makes the panel window at once from its layout, as a child of `parent`, serving the drawing
  // window.
  kDlgMapAcquire(wxWindow* parent, kDrawingEditWnd& drawingWindow);
  // The same over any view of a drawing window (tests give their own).
  kDlgMapAcquire(wxWindow* parent, IMapPanelWindow& window);

  // False when the layout could not be loaded or lacks a control.
  bool IsMade() const { return m_made; }
  // The control of that number; null without one.
  wxWindow* Control(UINT control) const;
  const kScrollHelper& Scroller() const { return m_scroller; }
  // Places the controls for the frame's view and tells the scroller the content's size.
  void LayOut() override;

private:
  // IMapAcquireHost
  bool HasDrawing() const override;
  CCasebookDoc* Document() const override;
  void Focus(UINT control) override;
  void OpenMapOptions() override;
  LRESULT SendToFrame(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool ExecuteCommand(const map_acquire::MapImageCommand& command) override;
  void ZoomToFit() override;

  kDlgMapAcquire(wxWindow* parent, std::unique_ptr<IMapPanelWindow> window);
  void Make(wxWindow* parent);
  void Initialise();
  // The controls take the values, and the values the controls.
  void ShowValues();
  void ReadValues();
  void ShowAcquireButton();
  // The visibility of the first image of the drawing's active layer; 0 without one.
  int CurrentVisibility() const;
  // Applies the visibility to the active layer's first shape and shows it.
  void ApplyVisibility(int value, int phase);
  void ShowVisibility(int slider, int spin, int label);

  void OnButton(wxCommandEvent& event);
  void OnRadio(wxCommandEvent& event);
  void OnMessage(MessageEvent& event);
  void OnSlider(wxScrollEvent& event);
  void OnSpin(wxSpinEvent& event);
  void OnShow(wxShowEvent& event);
  void OnIdleUpdate();

  std::unique_ptr<IMapPanelWindow> m_ownedWindow;
  IMapPanelWindow& m_window;
  MapAcquisition m_acquisition{*this};
  SliderThumbRule m_visibility;
  kScrollHelper m_scroller;
  bool m_made = false;
};
