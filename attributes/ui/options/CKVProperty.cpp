/*
 * Builds the options sheet and links its pages to one set of settings. The constructor makes all
 * pages, adds those that suit the environment to the category tree and loads the settings.
 * OnInitDialog opens the sheet on the wanted page, and SaveOptions gives the settings a callback
 * through which they have a page store its controls. The free functions at the end draw the
 * caption band above the shown page.
 */
#include "attributes/ui/options/CKVProperty.h"

#include "afx/TextUtil.h"
#include "attributes/ui/options/OptionPageFactory.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/base/GlobalUtil.h"
#include "core/language/MessageTexts.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/treectrl.h>

namespace kv_property {

constexpr UINT kTitleText = 5417;
// The tree's width, widened so that the longest captions fit.
constexpr int kNavigationWidth = 180 + 25;
constexpr int kPageHeaderHeight = 20;
// The header band's rim inside the header, and the colour when gradients fail.
constexpr int kBandTopInset = 3;

// The store of the sheet: the one given, else app.ini.
IOptionsStore& StoreOf(IOptionsStore* given, std::unique_ptr<IOptionsStore>& own)
{
  if (given != nullptr)
    return *given;
  // The caller's pointer keeps this store alive. As m_settings is initialised with the reference,
  // m_ownStore has to be declared before it in the class.
  own = std::make_unique<ProfileOptionsStore>();
  return *own;
}

}  // namespace kv_property

using namespace kv_property;

CKVProperty::CKVProperty(const std::string& caption, IDrawingWindow* parent, kDrawWndContext* context,
                         kDrawing* drawing, UINT startPage, OptionsEnvironment environment, IOptionsStore* store)
    : CMFCPropertySheet(caption),
      m_settings(StoreOf(store, m_ownStore), std::move(environment)),
      m_parent(parent),
      m_context(context),
      m_drawing(drawing),
      m_startPage(startPage)
{
  // Pages that will not be shown are made as well, so GetOptionPage finds every id of
  // kAllOptionPages.
  for (const UINT templateId : kAllOptionPages) {
    m_pages.push_back(MakeOptionPage(templateId));
    m_pages.back()->SetOptionsSheet(this);
  }
  const OptionsEnvironment& env = m_settings.Environment();
  SetCaption(FormatNumberedMessage(kTitleText, {env.productShortName ? env.productShortName() : std::string()}));
  SetLook(Look::kTree, kNavigationWidth);
  EnablePageHeader(kPageHeaderHeight);
  AddShownPages();
  LoadOptions();
}

CKVProperty::~CKVProperty()
{
  // The members, and the pages with them, are destroyed before the base class's destructor runs,
  // so the pages are released here while they still exist.
  ReleasePages();
}

void CKVProperty::AddShownPages()
{
  const OptionsEnvironment& env = m_settings.Environment();
  // The page is used without a null test, so each id added below must be in kAllOptionPages.
  const auto add = [this](UINT templateId) {
    COptionPage* page = GetOptionPage(templateId);
    AddPageToCategory(page, page->GetCategory());
  };
  if (!GlobalUtil::IsProtectedModeProcess())
    add(kFoldersPageId);
  add(kZerurizCustomizeTextPageId);
  if (env.showTouchScreenPage && env.showTouchScreenPage())
    add(kTouchscreenPageId);
  // The order here is the order in the tree. Pages of one category must follow each other, because
  // AddPageToCategory remembers only the latest category.
  for (const UINT templateId : {kPrintLogoPageId, kPrintToScalePageId, kPrintFmPageId, kEditorPageId, kExportPageId,
                                kTextPageId, kStreetsPageId, kTemplatesPageId, kSymbolCollectionsPageId})
    add(templateId);
  if (env.languageCount && env.languageCount() > 1)
    add(kLanguagePageId);
}

void CKVProperty::AddPageToCategory(COptionPage* page, const std::string& category)
{
  if (category.empty()) {
    AddPage(page);
    return;
  }
  // A new category starts whenever the caption differs from the last one, ignoring case. Pages in
  // the order A, A, B give two categories; A, B, A would give three. A page without a category
  // leaves the remembered one in place.
  if (m_currentCategory == kNoCategory || !TextUtil::EqualsNoCase(category, m_currentCategoryCaption)) {
    m_currentCategory = AddTreeCategory(category);
    m_currentCategoryCaption = category;
  }
  AddPageToTree(m_currentCategory, page);
}

COptionPage* CKVProperty::GetOptionPage(UINT templateId) const
{
  for (const std::unique_ptr<COptionPage>& page : m_pages)
    if (page->GetTemplateId() == templateId)
      return page.get();
  return nullptr;
}

void CKVProperty::LoadOptions()
{
  m_settings.LoadOptions();
}

void CKVProperty::SaveOptions()
{
  m_settings.SaveOptions([this](UINT templateId) {
    COptionPage* page = GetOptionPage(templateId);
    // A page without a window has no controls to read, so its fields keep the values they have.
    if (page != nullptr && page->GetWindow() != nullptr)
      page->StoreControls();
  });
}

void CKVProperty::OnInitDialog()
{
  const OptionsEnvironment& env = m_settings.Environment();
  if (env.rightToLeft && env.rightToLeft())
    SetLayoutDirection(wxLayout_RightToLeft);
  ExpandCategories();
  int start = 0;
  // A start page that was not added, such as the language page with a single language, matches
  // nothing, and the sheet opens on the first page.
  for (int index = 0; index < GetPageCount(); ++index)
    if (static_cast<COptionPage*>(GetPage(index))->GetTemplateId() == m_startPage)
      start = index;
  SetActivePage(start);
  // OK and Cancel only: every change is applied by OK.
  ShowButton(kApplyButton, false);
  ShowButton(kHelpButton, false);
  // When the first page is active, the tree is scrolled to its topmost item, which is the
  // category's heading if that page has a category.
  if (wxTreeCtrl* tree = GetNavigationTree(); tree != nullptr && start == 0) {
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
    if (first.IsOk())
      tree->ScrollTo(first);
  }
  Fit();
  Centre();
  m_initialised = true;
}

void CKVProperty::OnDrawPageHeader(wxDC& dc, int page, const wxRect& rect)
{
  wxRect band = rect;
  // The top moves down and the height shrinks by the same amount, so the lower edge stays: a
  // header 20 high gets a band of 17.
  band.y += kBandTopInset;
  band.height -= kBandTopInset;
  const CMFCPropertyPage* shown = GetPage(page);
  // From the inactive caption colour into the colour around the band.
  DrawPageCaptionBand(dc, band, shown ? wxString::FromUTF8(shown->GetCaption()) : wxString(),
                      wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION),
                      wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

wxColour CaptionTextOn(const wxColour& band)
{
  // The contrast of text on a ground as readers judge it: the ratio of the two luminances, each
  // lifted by 0.05 so that black still counts.
  const double ground = band.GetLuminance() + 0.05;
  // White has luminance 1 and black 0. For a ground of 0.5 white gives 1.05 / 0.55, about 1.9, and
  // black 0.55 / 0.05, which is 11, so black is chosen. The two break even at a luminance of about
  // 0.18; darker grounds get white.
  const double onWhite = (wxWHITE->GetLuminance() + 0.05) / ground;
  const double onBlack = ground / (wxBLACK->GetLuminance() + 0.05);
  return onWhite >= onBlack ? *wxWHITE : *wxBLACK;
}

void DrawPageCaptionBand(wxDC& dc, const wxRect& band, const wxString& caption, const wxColour& from,
                         const wxColour& to)
{
  dc.GradientFillLinear(band, from, to, wxEAST);
  // The margin grows with the band: a height of 17 gives 4, by integer division, and the caption
  // gets the width less 8 before it is cut with an ellipsis.
  const int inset = band.height / 4;
  const wxString shown = wxControl::Ellipsize(caption, dc, wxELLIPSIZE_END, band.width - 2 * inset);
  // The caption stands at the band's left, on the `from` colour.
  dc.SetTextForeground(CaptionTextOn(from));
  // Without this the text could be drawn on a solid box that hides the gradient.
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The shortened text is measured, in the font the caller has set. In a band of 17 a text 13 high
  // starts 2 below the top.
  const wxSize extent = dc.GetTextExtent(shown);
  dc.DrawText(shown, band.x + inset, band.y + (band.height - extent.y) / 2);
}
