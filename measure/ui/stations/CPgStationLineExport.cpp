/*
 * Sets up the sheet's export page and forwards its two buttons. Create loads the layout, puts the
 * product's name into the text and binds the buttons; the handlers then pass the same line, scale
 * and unit flag to the export functions. The line is held by reference, so a press exports its
 * points as they stand at that moment.
 */
#include "measure/ui/stations/CPgStationLineExport.h"

#include "core/base/ProductIdentity.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "measure/stations/StationLineDocument.h"
#include "wx/WxResources.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace {
// The width the layout wraps the text to.
constexpr int kDocumentTextWidth = 320;
}  // namespace

CPgStationLineExport::CPgStationLineExport(kStationLn& line, const kDgmScale& scale, bool metric)
    : m_line(line), m_scale(scale), m_metric(metric)
{}

bool CPgStationLineExport::Create(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, kLayout) || FindWindow(wxXmlResource::GetXRCID(kCopyButton)) == nullptr ||
      FindWindow(kViewButton) == nullptr)
    return false;
  // The text is optional: without it the page still opens, whereas an absent button makes Create
  // fail.
  if (auto* text = dynamic_cast<wxStaticText*>(FindWindow(kDocumentText))) {
    // "%1%" and its blank read as the product's name and a blank.
    const kGlobals* globals = GetCurrentGlobals();
    const std::string product = globals != nullptr ? globals->GetProductName() : std::string(kProductName);
    wxString label = text->GetLabel();
    label.Replace("%1%", wxString::FromUTF8(product));
    text->SetLabel(label);
    // Wrapping comes after SetLabel because it breaks the current text into lines; a later
    // SetLabel would drop those breaks.
    text->Wrap(FromDIP(kDocumentTextWidth));
  }
  Bind(wxEVT_BUTTON, &CPgStationLineExport::OnCopyToClipboard, this, wxXmlResource::GetXRCID(kCopyButton));
  Bind(wxEVT_BUTTON, &CPgStationLineExport::OnViewAsDocument, this, kViewButton);
  return true;
}

void CPgStationLineExport::OnCopyToClipboard(wxCommandEvent&)
{
  CopyStationLineToClipboard(m_line, m_scale, m_metric);
}

void CPgStationLineExport::OnViewAsDocument(wxCommandEvent&)
{
  ViewStationLineAsDocument(m_line, m_scale, m_metric);
}
