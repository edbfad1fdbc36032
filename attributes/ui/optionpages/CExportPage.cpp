/*
 * Carries the image export options between the sheet's fields and the controls. OnInitDialog fills
 * the page and lists the formats the environment offers, OnSetActive commits the three length
 * fields again whenever the page comes to the front, and CheckControls stores only after the
 * lengths pass. Lengths travel as text in both directions. The format travels as a bare extension,
 * which is matched against the descriptions on the way in and cut out of the chosen one on the way
 * out.
 */
#include "attributes/ui/optionpages/CExportPage.h"

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/options/ProductNameText.h"

#include <wx/choice.h>

namespace export_page {

constexpr UINT kWidthField = 4091;
constexpr UINT kHeightField = 4092;
constexpr UINT kMarginField = 4093;
constexpr UINT kColorsList = 4047;
constexpr UINT kDpiListControl = 4286;
constexpr UINT kCompressBox = 4048;
constexpr UINT kFormatList = 4129;
constexpr UINT kAutoExportBox = 4969;
constexpr UINT kAutoExportHelp = 4249;
constexpr UINT kExportIntro = 4248;
// A format's extension is the last three characters of its description.
constexpr std::size_t kExtensionLength = 3;

// Pairs a length field with its arrows, so that one table serves both the binding and the commit
// on activation.
struct LengthRow {
  UINT field;
  UINT arrows;
};
// In the order they are checked.
constexpr LengthRow kLengthRows[] = {{kWidthField, 4135}, {kHeightField, 4131}, {kMarginField, 4133}};

}  // namespace export_page

using namespace export_page;

CExportPage::CExportPage() : COptionPage(kExportPageId) {}

void CExportPage::OnInitDialog()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  const ExportFields& fields = sheet->Fields().exportImage;
  ReplaceProductName(*this, kExportIntro);
  SetControlText(*this, kWidthField, fields.width);
  SetControlText(*this, kHeightField, fields.height);
  SetControlText(*this, kMarginField, fields.margin);
  SetControlSelection(*this, kColorsList, fields.colorPosition);
  SetControlSelection(*this, kDpiListControl, fields.dpiPosition);
  SetControlChecked(*this, kCompressBox, fields.compress);
  if (auto* formats = dynamic_cast<wxChoice*>(FindControl(kFormatList))) {
    const OptionsEnvironment& environment = sheet->Environment();
    // A stored "png" becomes "(*.png)", the form in which a description such as "PNG Image
    // (*.png)" names its extension.
    const std::string wanted = "(*." + fields.format + ")";
    if (environment.imageExportFormats)
      for (const std::string& description : environment.imageExportFormats()) {
        const int position = formats->Append(wxString::FromUTF8(description));
        // The first matching description wins, because a later one finds a selection already made.
        // An empty stored format selects nothing.
        if (!fields.format.empty() && description.find(wanted) != std::string::npos && formats->GetSelection() < 0)
          formats->SetSelection(position);
      }
  }
  // Exporting on save is not offered: the box is cleared and hidden with its help text.
  SetControlChecked(*this, kAutoExportBox, false);
  ShowControls(*this, {kAutoExportBox, kAutoExportHelp}, false);
  for (const LengthRow& row : kLengthRows)
    BindLengthField(*this, row.field, row.arrows);
}

bool CExportPage::OnSetActive()
{
  for (const LengthRow& row : kLengthRows)
    CommitLengthField(*this, row.field, nullptr);
  return true;
}

bool CExportPage::CheckControls()
{
  // A failed check returns before StoreControls, so the sheet keeps its former export values.
  if (!ValidateLengthFields(*this, LengthFamily::kPage, {kWidthField, kHeightField, kMarginField}, MB_ICONWARNING))
    return false;
  StoreControls();
  return true;
}

void CExportPage::StoreControls()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  ExportFields& fields = sheet->Fields().exportImage;
  fields.width = GetControlText(*this, kWidthField);
  fields.height = GetControlText(*this, kHeightField);
  fields.margin = GetControlText(*this, kMarginField);
  fields.colorPosition = GetControlSelection(*this, kColorsList);
  fields.dpiPosition = GetControlSelection(*this, kDpiListControl);
  fields.compress = IsControlChecked(*this, kCompressBox);
  // The box was cleared and hidden when the page opened, so this stores false even if the setting
  // was on before.
  fields.exportOnSave = IsControlChecked(*this, kAutoExportBox);
  // With no format chosen the stored extension stays as it was.
  if (auto* formats = dynamic_cast<wxChoice*>(FindControl(kFormatList)); formats && formats->GetSelection() >= 0) {
    // "PNG Image (*.png)" gives "png".
    const std::string text = TextUtil::TrimRight(formats->GetStringSelection().utf8_string(), ") ");
    // The size test keeps the subtraction from going below zero, which would wrap and make substr
    // throw; a text of three characters or fewer is taken whole.
    fields.format = text.size() > kExtensionLength ? text.substr(text.size() - kExtensionLength) : text;
  }
}
