#pragma once
// What "Acquire Map" and the map image do for the map acquisition panel, apart from its window: the
// position from an address (geocoded through the configured service) or from coordinates, the checks
// of the configured map service, the map layer options sent to the frame (1884), the map image made
// into the drawing's map capture command (1888) and the loading state of the map page (1891).

#include "afx/WinTypes.h"
#include "images/mapacquire/MapAcquireRules.h"

#include <string>

class CCasebookDoc;

// What the panel asks of the drawing window it serves and of that window's frame.
class IMapAcquireHost {
public:
  virtual ~IMapAcquireHost() = default;
  virtual bool HasDrawing() const = 0;
  // The casebook of the drawing window; null without one.
  virtual CCasebookDoc* Document() const = 0;
  // Puts the keyboard focus on a control of the panel.
  virtual void Focus(UINT control) = 0;
  // The drawing's options sheet at the "Map" page, as "Configure" opens it.
  virtual void OpenMapOptions() = 0;
  // Sends a message to the drawing window's frame.
  virtual LRESULT SendToFrame(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Executes the command on the drawing; true when it was executed.
  virtual bool ExecuteCommand(const map_acquire::MapImageCommand& command) = 0;
  // "Zoom to Fit" (33422) posted to the drawing window.
  virtual void ZoomToFit() = 0;
  virtual void LayOut() = 0;
};

class MapAcquisition {
public:
  // The controls of the panel.
  static constexpr UINT kAddressEditId = 40638;
  static constexpr UINT kMapSizeEditId = 40604;

  explicit MapAcquisition(IMapAcquireHost& host) : m_host(host) {}

  // The values the panel's controls hold: mode 0 uses the address, mode 1 the coordinates.
  int mode = 0;
  std::string address;
  std::string latitude;
  std::string longitude;
  int mapSize = 0;

  // The panel is set up: the position starts at the casebook's, once the casebook has brought it up
  // to date, and a casebook only viewed cannot acquire maps; a frame whose map page still loads
  // (`mapPageLoading`, its loading bits) disables acquiring until the page reports it has loaded.
  void Initialise(int mapPageLoading);
  // "Acquire Map": nonzero when the options went to the frame or there is no drawing to serve.
  int SendMapProps();
  // The map image (1888): the extent and the image data the map view delivered.
  void OnMapImage(const std::string& extent, const std::string& image);
  // The map page's loading state (1891): 0 while it loads.
  void OnLoadingState(WPARAM notLoading);
  bool IsAcquireEnabled() const { return m_acquireEnabled; }
  const std::string& AcquireText() const { return m_acquireText; }

private:
  bool Geocode();
  // The service checks before sending; false when one failed (told and answered).
  bool CheckService(const CefListValue& options);
  void Resolve(const std::string& question);

  IMapAcquireHost& m_host;
  bool m_acquireEnabled = true;
  std::string m_acquireText = "Acquire Map";
};
