#pragma once
// Dialogs, menus, icons, cursors, bitmaps and accelerator tables from a language resource library, by
// number. Like the toolkit's own loaders these answer a null pointer or an object that is not IsOk()
// when the library has no such resource or its bytes do not decode, so window code can test and go on.
// Each has a form for the current library (CurrentResourceLibrary), which answers the same way when no
// library is current. Main thread only.
//
// Controls and menu items in the layouts are named by their numbers, and the toolkit keeps a numeric
// name as the identifier: the edit field named "4857" has the identifier 4857, the menu item "33246"
// sends command 33246.

#include "reslib/ResourceLibrary.h"

#include <cstdint>
#include <memory>
#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/image.h>

class wxDialog;
class wxMenu;
class wxPanel;
class wxMenuBar;
class wxWindow;

using ResourceLibraryPtr = std::shared_ptr<const ResourceLibrary>;

// A new dialog built from layout `number`; null when it cannot be built.
wxDialog* LoadDialog(wxWindow* parent, std::uint32_t number, const ResourceLibraryPtr& library);
wxDialog* LoadDialog(wxWindow* parent, std::uint32_t number);

// Builds layout `number` into `dialog`, a dialog class of ours that has not been created yet.
bool LoadDialog(wxDialog& dialog, wxWindow* parent, std::uint32_t number, const ResourceLibraryPtr& library);
bool LoadDialog(wxDialog& dialog, wxWindow* parent, std::uint32_t number);

// Builds panel layout `number` into `panel`, a panel class of ours that has not been created yet
// (the pages of a property sheet).
bool LoadPanel(wxPanel& panel, wxWindow* parent, std::uint32_t number, const ResourceLibraryPtr& library);
bool LoadPanel(wxPanel& panel, wxWindow* parent, std::uint32_t number);

// The window identifier of control `number` of a layout: the number itself, or for numbers from
// 0x7FFF up, which the toolkit's identifiers do not reach, the one of the name "control-<number>".
int LayoutControlId(std::uint32_t number);

// The label of the control named `control` in dialog layout `number`, as the layout writes it (no
// mnemonic conversion); empty when the library has no such layout or control or it has no label.
wxString LoadControlLabel(std::uint32_t number, std::uint32_t control, const ResourceLibraryPtr& library);
wxString LoadControlLabel(std::uint32_t number, std::uint32_t control);

// A new menu or menu bar from layout `number`, owned by the caller; null when it cannot be built.
wxMenu* LoadMenu(std::uint32_t number, const ResourceLibraryPtr& library);
wxMenu* LoadMenu(std::uint32_t number);
wxMenuBar* LoadMenuBar(std::uint32_t number, const ResourceLibraryPtr& library);
wxMenuBar* LoadMenuBar(std::uint32_t number);

wxIcon LoadIcon(std::uint32_t number, const ResourceLibraryPtr& library);
wxIcon LoadIcon(std::uint32_t number);
wxBitmap LoadBitmap(std::uint32_t number, const ResourceLibraryPtr& library);
wxBitmap LoadBitmap(std::uint32_t number);
// Ribbon and toolbar images.
wxBitmap LoadImage(std::uint32_t number, const ResourceLibraryPtr& library);
wxBitmap LoadImage(std::uint32_t number);

// The cursor image with its hot spot in the options wxIMAGE_OPTION_CUR_HOTSPOT_X and _Y.
wxImage LoadCursorImage(std::uint32_t number, const ResourceLibraryPtr& library);
wxImage LoadCursorImage(std::uint32_t number);
wxCursor LoadCursor(std::uint32_t number, const ResourceLibraryPtr& library);
wxCursor LoadCursor(std::uint32_t number);

// An entry whose key text the toolkit cannot read is left out of the table.
wxAcceleratorTable LoadAccelerators(std::uint32_t number, const ResourceLibraryPtr& library);
wxAcceleratorTable LoadAccelerators(std::uint32_t number);

// One entry of an accelerator table; not IsOk() when the toolkit cannot read the key text.
wxAcceleratorEntry ToAcceleratorEntry(const AcceleratorEntry& entry);
