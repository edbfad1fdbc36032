/*
 * Runs the shape property sheet for the drawing commands. Installing wraps whatever property sheet
 * was set before in a RunSheet, which on each request either runs the modal sheet here or passes
 * the request to that earlier one. A run builds the pages the request asks for, adds them to a
 * sheet and reports whether it closed with OK.
 */
#include "attributes/ui/shapepages/ShapePropertySheet.h"

#include "attributes/ui/shapepages/CPgShapePropGrid.h"
#include "attributes/ui/shapepages/CPgShapePropInterior.h"
#include "attributes/ui/shapepages/CPgShapePropLine.h"
#include "attributes/ui/shapepages/CPgShapePropText.h"
#include "core/ui/CMFCPropertySheet.h"
#include "drawing/drawings/DrawingDialogs.h"

#include <functional>
#include <utility>
#include <wx/app.h>
#include <wx/thread.h>
#include <wx/window.h>

namespace shape_property_sheet {

constexpr UINT kInteriorPage = 1020;
constexpr UINT kLinePage = 1021;
constexpr UINT kTextPage = 1022;
constexpr UINT kSettingsPage = 1025;

// A window on its way out would take the sheet, its child, with it while it runs.
wxWindow* Lasting(wxWindow* window)
{
  if (window == nullptr || window->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(window))
    return nullptr;
  return window;
}

// The window the sheet stands over: the active window, else the application's main window.
wxWindow* Owner()
{
  // The main window is tried only when there is no lasting active window; if the active window's
  // top-level parent is closing, the result is null.
  if (wxWindow* active = Lasting(wxGetActiveWindow()))
    return Lasting(wxGetTopLevelParent(active));
  return Lasting(wxTheApp->GetTopWindow());
}

struct RunSheet {
  std::function<bool(PropertySheetRequest&)> before;

  bool operator()(PropertySheetRequest& request) const
  {
    // Windows may be used only on the main thread of a running application; elsewhere the earlier
    // handler answers, or false when there was none.
    if (wxTheApp == nullptr || !wxIsMainThread())
      return before && before(request);
    return RunShapePropertySheet(request);
  }
};

}  // namespace shape_property_sheet

using namespace shape_property_sheet;

std::vector<std::unique_ptr<CMFCPropertyPage>> MakeShapePages(PropertySheetRequest& request)
{
  std::vector<std::unique_ptr<CMFCPropertyPage>> pages;
  for (UINT number : request.pages) {
    switch (number) {
    case kInteriorPage:
      pages.push_back(std::make_unique<CPgShapePropInterior>(request.preview, request.previewPath, request.textZoom));
      break;
    case kLinePage:
      pages.push_back(std::make_unique<CPgShapePropLine>(request.preview, request.previewPath, request.lineCaption,
                                                         request.textZoom));
      break;
    case kTextPage:
      pages.push_back(std::make_unique<CPgShapePropText>(request.preview, request.previewPath, request.textZoom));
      break;
    case kSettingsPage:
      pages.push_back(std::make_unique<CPgShapePropGrid>(std::string(), request.preview, request.previewPath));
      break;
    default:
      break;
    }
  }
  return pages;
}

bool RunShapePropertySheet(PropertySheetRequest& request)
{
  // The pages outlive the sheet's window, which lets go of them when it goes.
  std::vector<std::unique_ptr<CMFCPropertyPage>> pages = MakeShapePages(request);
  CMFCPropertySheet sheet(request.caption);
  for (const auto& page : pages)
    sheet.AddPage(page.get());
  return sheet.DoModal(Owner()) == wxID_OK;
}

void InstallShapePropertySheet()
{
  // Setting an empty set returns the current one, which is how it is read here, so it must be put
  // back afterwards.
  DrawingDialogs dialogs = SetDrawingDialogs({});
  // A second install nests one RunSheet in another; the outer one still answers, and the fallback
  // passes down the chain.
  dialogs.propertySheet = RunSheet{std::move(dialogs.propertySheet)};
  SetDrawingDialogs(std::move(dialogs));
}

bool IsShapePropertySheetInstalled()
{
  DrawingDialogs dialogs = SetDrawingDialogs({});
  // The target call matches the exact stored type, so wrapping a RunSheet in another callable
  // makes this answer false.
  const bool installed = dialogs.propertySheet.target<RunSheet>() != nullptr;
  SetDrawingDialogs(std::move(dialogs));
  return installed;
}
