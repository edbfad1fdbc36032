#pragma once
// What the editor frame decides on its first activation: whether it picks the first page itself or
// leaves that to the case start, whether it opens maximised, and which page it shows first, prepared
// for first use.

class CCasebookDoc;
class kDrawing;
class kWrkBk;
class ZerurizCache;

namespace FrameActivation {

// The zeruriz whose casebooks open on their first diagram rather than on a form page.
inline constexpr const char* kBasicDiagramZeruriz = "Basic Diagram.brfs";

// The application's zeruriz list; null while the globals hold none.
ZerurizCache* Zerurizs();

// [ZerurizCustomSettings] HideCaseWizard, on by default when exactly one zeruriz is loaded. Loads the
// application's zeruriz list when it is empty.
bool IsCaseWizardHidden();

// [Visual] StartMaximized, else [Server] MaximizeEditorWindow (both on by default).
bool OpensMaximised();

struct FirstPage {
  // Null when the case start decides or the workbook has no drawing.
  kDrawing* drawing = nullptr;
  bool isType9 = false;
};

// The page the first activation shows: with the wizard hidden the first diagram for the basic diagram
// zeruriz, else the first drawing; nothing for a new casebook while the wizard is on. A saved zeruriz
// master hears "ZERURIZ_ED_PREACTIVATE"; a saved casebook with forms gets its zeruriz's custom
// settings and its form pages recalculated.
FirstPage PrepareFirstPage(CCasebookDoc& document, bool caseWizardHidden);

// A saved document readied for its first page: a zeruriz master hears "ZERURIZ_ED_PREACTIVATE", a
// casebook with forms gets its zeruriz's custom settings and its form pages recalculated.
void PrepareSavedDocument(CCasebookDoc& document, kWrkBk& workbook);

}  // namespace FrameActivation
