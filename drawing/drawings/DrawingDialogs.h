#pragma once
// The dialogs the drawing model shows, which the window layer installs at start-up. Headless (nothing
// installed) no dialog is shown and the model carries on without one.

#include "afx/WinTypes.h"
#include "core/seams/desktop/IProgressDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IDrawingWindow;
class SRect;
class kDrawWndContext;
class kDrawing;
class kShape;
struct ExportOptionTexts;
struct imageColorBits;

// How the image export dialog opens: the file-type filter text, the filter entry chosen first
// (1-based; 0 for none), the folder it starts in (empty: the dialog's own) and the area to export
// (null: the whole drawing).
struct ExportDialogStart {
  std::string filter;
  int filterIndex = 0;
  std::string folder;
  const SRect* area = nullptr;
};

// What the property sheet of the style and shape commands is given: its caption, the pages in order
// (1025 grid, 1020 fill, 1021 line, 1022 text), the caption string of the line page, the preview
// drawing with the id path of the object the pages edit (empty: the preview drawing itself) and the
// window's text zoom. The pages change the preview; the command copies it into the real object on OK.
struct PropertySheetRequest {
  std::string caption;
  std::vector<UINT> pages;
  UINT lineCaption = 0;
  kDrawing* preview = nullptr;
  std::vector<DWORD> previewPath;
  double* textZoom = nullptr;
};

// What the template selection dialog (CTemplateSelectDlg) gives after OK: the chosen template
// file (empty for none), the scene type of a blank drawing and the conform flag, which the template
// drawing conforms with (kDrawing::Exec_Conform).
struct TemplateChoice {
  std::string path;
  int sceneType = 0;
  std::int16_t conform = 0;
};

struct DrawingDialogs {
  // Creates and shows the progress dialog with the caption string (0: the default caption).
  std::function<std::unique_ptr<IProgressDialog>(IDrawingWindow* owner, UINT caption)> progress;
  // Runs the image export dialog modally; the dialog exports the drawing itself.
  std::function<void(kDrawing& drawing, const ExportDialogStart& start)> exportImage;
  // The image export options dialog (1091) over the owner (a toolkit window, or null), its fields filled
  // from the texts and its palette list from the palettes; true with the texts as left on OK.
  std::function<bool(void* owner, ExportOptionTexts& texts, const std::vector<imageColorBits>& palettes)> exportOptions;
  // A modal file-open dialog for an existing file, with the filter ("name|patterns|...||"), the
  // default extension text and the title; true with the chosen path, false when cancelled.
  std::function<bool(IDrawingWindow* owner, const std::string& filter, const std::string& defaultExtension,
                     const std::string& title, std::string& path)>
      openFile;
  // Runs the options property sheet modally with the caption over the parent, for the drawing and
  // its window context, opening at the page (0: the sheet's default); true when closed with OK.
  std::function<bool(IDrawingWindow* parent, const std::string& caption, kDrawWndContext* context, kDrawing& drawing,
                     UINT firstPage)>
      optionsSheet;
  // The one-line command dialog (kCommandDlg) with the prompt; true with the typed text on OK, false
  // when cancelled.
  std::function<bool(IDrawingWindow* owner, const std::string& prompt, std::string& text)> askCommand;
  // Runs the property sheet (CKVProperty with the shape pages) modally; true when closed with OK.
  std::function<bool(PropertySheetRequest& request)> propertySheet;
  // The simple text dialog (kEditShapeTextDlg) of the shape at the path of the drawing, which edits
  // the shape's style live; true on OK.
  std::function<bool(kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path)> editShapeText;
  // The formatting text dialog (kEditTextDlg) of the shape at the path of the drawing, shown at the
  // window's text zoom (null: 1), editing the shape's style live; true on OK.
  std::function<bool(kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path, double* textZoom)> editText;
  // The template selection dialog for the window context and the drawing, modal; true with the
  // choice on OK, false when cancelled.
  std::function<bool(kDrawWndContext& context, kDrawing& drawing, TemplateChoice& choice)> selectTemplate;
};

// Installs the dialogs and returns the ones they replace.
DrawingDialogs SetDrawingDialogs(DrawingDialogs dialogs);
// The installed dialogs.
DrawingDialogs GetDrawingDialogs();
// A progress dialog, or null when none is installed.
std::unique_ptr<IProgressDialog> CreateProgressDialog(IDrawingWindow* owner, UINT caption);
// Runs the image export dialog; nothing when none is installed.
void RunExportImageDialog(kDrawing& drawing, const ExportDialogStart& start);
// Whether the image export options dialog was closed with OK; false when none is installed.
bool RunExportOptionsDialog(void* owner, ExportOptionTexts& texts, const std::vector<imageColorBits>& palettes);
// The file-open dialog's choice; false when cancelled or when no dialog is installed.
bool AskOpenFile(IDrawingWindow* owner, const std::string& filter, const std::string& defaultExtension,
                 const std::string& title, std::string& path);
// Whether the options sheet was closed with OK; false when none is installed.
bool RunOptionsSheet(IDrawingWindow* parent, const std::string& caption, kDrawWndContext* context, kDrawing& drawing,
                     UINT firstPage);
// The command dialog's text; false when cancelled or when no dialog is installed.
bool AskCommand(IDrawingWindow* owner, const std::string& prompt, std::string& text);
// Whether the dialog was closed with OK; false when none is installed.
bool RunPropertySheet(PropertySheetRequest& request);
bool RunEditShapeTextDialog(kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path);
bool RunEditTextDialog(kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path, double* textZoom);
// The template selection dialog's choice; false when cancelled or when no dialog is installed.
bool RunSelectTemplateDialog(kDrawWndContext& context, kDrawing& drawing, TemplateChoice& choice);
