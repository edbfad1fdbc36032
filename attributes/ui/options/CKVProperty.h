#pragma once
// The program's options dialog: a tree-navigated sheet whose categories "General", "Output",
// "Drawing" and "Regional" hold the option pages. It reads every option it manages from app.ini when
// it is built, lets the pages edit them and writes them back when the active page's OK saves it.

#include "attributes/ui/options/COptionPage.h"
#include "attributes/ui/options/OptionSettings.h"
#include "core/ui/CMFCPropertySheet.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class IDrawingWindow;
class kDrawWndContext;
class kDrawing;

class CKVProperty : public CMFCPropertySheet {
public:
  // Builds the pages, the title (string 5417 with the product's short name), the tree and its
  // shown pages, then loads the options. `store` null reads and writes app.ini. The context and the
  // drawing may be null; `startPage` is the template number of the page to open first (0: the first).
  CKVProperty(const std::string& caption, IDrawingWindow* parent, kDrawWndContext* context, kDrawing* drawing,
              UINT startPage, OptionsEnvironment environment, IOptionsStore* store = nullptr);
  ~CKVProperty() override;

  void LoadOptions();
  // Writes every option back; called once per OK by the active page.
  void SaveOptions();

  OptionFields& Fields() { return m_settings.Fields(); }
  bool IsMetric() const { return m_settings.IsMetric(); }
  void SetMetric(bool metric) { m_settings.SetMetric(metric); }
  // The program's answers and side effects the pages use too (message boxes, the product name).
  const OptionsEnvironment& Environment() const { return m_settings.Environment(); }
  kDrawWndContext* GetContext() const { return m_context; }
  kDrawing* GetDrawing() const { return m_drawing; }
  IDrawingWindow* GetParentWindow() const { return m_parent; }
  UINT GetStartPage() const { return m_startPage; }
  // Set at the end of the window's initialisation; the pages save only then.
  bool IsInitialised() const { return m_initialised; }
  // The page object of that template number, shown or not; null for another number.
  COptionPage* GetOptionPage(UINT templateId) const;

  // Adds the page under the category of that caption: the current category when the caption equals
  // its caption ignoring case, else a new one; a page with an empty caption goes under none.
  void AddPageToCategory(COptionPage* page, const std::string& category);

protected:
  void OnInitDialog() override;
  void OnDrawPageHeader(wxDC& dc, int page, const wxRect& rect) override;

private:
  void AddShownPages();

  std::unique_ptr<IOptionsStore> m_ownStore;
  OptionSettings m_settings;
  std::vector<std::unique_ptr<COptionPage>> m_pages;
  IDrawingWindow* m_parent;
  kDrawWndContext* m_context;
  kDrawing* m_drawing;
  UINT m_startPage;
  Category m_currentCategory = kNoCategory;
  std::string m_currentCategoryCaption;
  bool m_initialised = false;
};

// The band above each page of the sheet: a gradient from the desktop's inactive caption colour into
// the colour around it, with the page's caption on its left in whichever of black or white reads
// better there, since themes make that caption colour anything from dark blue to light grey.

// Black or white, whichever has the greater contrast with the colour.
wxColour CaptionTextOn(const wxColour& band);

// Fills the band from `from` on its left to `to` on its right and writes the caption on one line,
// cut with an ellipsis where the band ends.
void DrawPageCaptionBand(wxDC& dc, const wxRect& band, const wxString& caption, const wxColour& from,
                         const wxColour& to);
