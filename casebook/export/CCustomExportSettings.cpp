/*
 * Builds the list of export targets for a casebook from XML text. The document hands its settings
 * text to a helper that parses it and constructs one record per element; when that yields no
 * record, the same helper runs on a fixed built-in text. The records share one cursor with the
 * loop that creates them, so a constructor may move it freely while reading but has to put it back
 * on its own element before returning. All nested lookups begin at one saved position, which makes
 * them independent of each other.
 */
#include "casebook/export/CCustomExportSettings.h"

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/language/LoadResString.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace custom_export_settings {

constexpr std::uint16_t kPropFsCustSettings = 9;
constexpr UINT kStrCreatePdf = 40011;
constexpr UINT kStrCreatePresentation = 40049;
constexpr const char* kStandardPdf = "GenericPdf";
constexpr const char* kStandardPresentation = "GenericPpt";
// What applies when the zeruriz declares no export target.
constexpr const char* kBuiltInTargets =
    "<Custom>\t\t<Export Standard=\"GenericPdf\" />\t\t<Export Standard=\"GenericPpt\" />\t\t</Custom>";
// The position just inside the "Export" element, where every lookup starts.
const std::string kInside = "CCustomExportSettings.inside";

// Walks from the position just inside the element along the first child of each name; true with the
// last one as main element.
bool FindFromInside(XmlCursor& xml, std::initializer_list<std::string_view> path)
{
  // Starting over from the saved position lets callers ask for paths in any order. After a false
  // result the cursor stays wherever the search ended, so nothing should be read from it.
  xml.RestorePosition(kInside);
  bool first = true;
  for (const std::string_view name : path) {
    // Entering is put off until a further name follows: for Delivery, Format the walk finds
    // Delivery, enters it and stops on Format without entering that.
    if (!first && !xml.Enter())
      return false;
    first = false;
    if (!xml.FindNext(name))
      return false;
  }
  return true;
}

std::string TextAt(XmlCursor& xml, std::initializer_list<std::string_view> path)
{
  // A missing path reads as empty text; the ExportKey fallback and the defaults of the two text
  // converters build on that.
  return FindFromInside(xml, path) ? xml.Data() : std::string();
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, since it would match at every
  // position and the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Appends one record per "Export" child of the text's first element; nothing when the text does not
// parse.
void AppendTargets(const std::string& text, std::vector<std::shared_ptr<CCustomExportSettings>>& settings)
{
  XmlCursor xml;
  // The outer element is accepted whatever its name; only the names of its children matter.
  if (text.empty() || !xml.Parse(text) || !xml.FindNext() || !xml.Enter())
    return;
  while (xml.FindNext("Export"))
    settings.push_back(std::make_shared<CCustomExportSettings>(xml));
}

}  // namespace custom_export_settings

CCustomExportSettings::CCustomExportSettings(XmlCursor& xml)
{
  const std::string standard = xml.Attribute("Standard");
  if (TextUtil::EqualsNoCase(standard, custom_export_settings::kStandardPdf)) {
    ExportKey = custom_export_settings::kStandardPdf;
    MenuText = LoadResString(custom_export_settings::kStrCreatePdf);
    PromptType = kPromptPdf;
    // Leaves before the cursor has been moved, so there is no position to restore on this path.
    return;
  }
  if (TextUtil::EqualsNoCase(standard, custom_export_settings::kStandardPresentation)) {
    ExportKey = custom_export_settings::kStandardPresentation;
    MenuText = LoadResString(custom_export_settings::kStrCreatePresentation);
    PromptType = kPromptPresentation;
    return;
  }
  if (!xml.Enter())
    return;
  // The name is reused for each element, so this has to run before the first lookup; otherwise the
  // lookups would go to the position of an earlier element.
  xml.SavePosition(custom_export_settings::kInside);

  if (custom_export_settings::FindFromInside(xml, {"Validation", "OnError"})) {
    // Any action other than "stop", a missing one included, means continue. OnErrorAction stays at
    // none only when there is no OnError element.
    OnErrorAction = TextUtil::EqualsNoCase(xml.Attribute("Action"), "stop") ? kOnErrorStop : kOnErrorContinue;
    OnErrorMessage = custom_export_settings::ReplaceAll(xml.Attribute("Message"), "\\n", "\r\n");
  }
  MenuText = custom_export_settings::TextAt(xml, {"MenuText"});
  ExportKey = custom_export_settings::TextAt(xml, {"ExportKey"});
  // MenuText has to be read by now. A menu text of "Send to Court" gives the key "SendtoCourt";
  // only spaces are removed, not tabs.
  if (ExportKey.empty()) {
    ExportKey = MenuText;
    ExportKey.erase(std::remove(ExportKey.begin(), ExportKey.end(), ' '), ExportKey.end());
  }
  DeliveryFormat = DeliveryFormatFromText(custom_export_settings::TextAt(xml, {"Delivery", "Format"}));
  DeliveryTransform = custom_export_settings::TextAt(xml, {"Delivery", "Transform"});
  DeliveryZeruriz = custom_export_settings::TextAt(xml, {"Delivery", "Zeruriz"});
  // File wins when both File and Folder are present; with neither, PromptType stays at none.
  if (custom_export_settings::FindFromInside(xml, {"Prompt", "Type", "File"})) {
    PromptType = kPromptFile;
    SaveAsDescription = custom_export_settings::TextAt(xml, {"Prompt", "Type", "File", "SaveAsType", "Description"});
    SaveAsExtension = custom_export_settings::TextAt(xml, {"Prompt", "Type", "File", "SaveAsType", "Extension"});
    FileNamePrefix = custom_export_settings::TextAt(xml, {"Prompt", "Type", "File", "NamePrefix"});
    FileNameFormula = custom_export_settings::TextAt(xml, {"Prompt", "Type", "File", "NameFormula"});
  } else if (custom_export_settings::FindFromInside(xml, {"Prompt", "Type", "Folder"})) {
    PromptType = kPromptFolder;
  }
  PromptHeading = custom_export_settings::TextAt(xml, {"Prompt", "Heading"});
  PromptDefaultFolder = custom_export_settings::TextAt(xml, {"Prompt", "DefaultFolder"});
  if (custom_export_settings::FindFromInside(xml, {"Delivery", "XmlContent"}))
    DeliveryXmlContent = xml.Markup();
  ShellOperation = custom_export_settings::TextAt(xml, {"ShellExecute", "Operation"});
  ShellFile = custom_export_settings::TextAt(xml, {"ShellExecute", "File"});
  ShellParameters = custom_export_settings::TextAt(xml, {"ShellExecute", "Parameters"});
  ShellDirectory = custom_export_settings::TextAt(xml, {"ShellExecute", "Directory"});
  ShowCmd = ShowCmdFromText(custom_export_settings::TextAt(xml, {"ShellExecute", "ShowCmd"}));

  // The lookups stop at different depths, so a single Leave is right only after going back to the
  // saved level.
  xml.RestorePosition(custom_export_settings::kInside);
  xml.Leave();
}

int CCustomExportSettings::ShowCmdFromText(const std::string& text)
{
  static const struct {
    const char* name;
    int value;
  } kNamed[] = {
      {"normal", kShowNormal}, {"maximize", kShowMaximized}, {"minimize", kShowMinimized}, {"hide", kShowHide}};
  for (const auto& named : kNamed)
    if (TextUtil::EqualsNoCase(text, named.name))
      return named.value;
  // Only a digit in first place leads on to the number, so "-1" and " 3" give the normal command.
  // The cast is needed because isdigit is undefined for negative char values.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())))
    return kShowNormal;
  // The leading digits; anything beyond the largest command is out of range however long it runs.
  int value = 0;
  for (std::size_t i = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Testing after each digit keeps the value at 119 or less (11 * 10 + 9), so it cannot
    // overflow. "12" fails at its second digit, while "3abc" gives 3.
    if (value > kShowMax)
      return kShowNormal;
  }
  return value;
}

int CCustomExportSettings::DeliveryFormatFromText(const std::string& text)
{
  if (TextUtil::EqualsNoCase(text, "ini"))
    return kDeliveryIni;
  if (TextUtil::EqualsNoCase(text, "xml"))
    return kDeliveryXml;
  if (TextUtil::EqualsNoCase(text, "casebook"))
    return kDeliveryCasebook;
  return kDeliveryOther;
}

void CCasebookDoc::GetCustomExportSettings(std::vector<std::shared_ptr<CCustomExportSettings>>& settings)
{
  // The caller's vector may already hold records, so the fallback depends on whether it grew, not
  // on whether it is empty. One declared target is enough to suppress both built-in ones.
  const std::size_t before = settings.size();
  custom_export_settings::AppendTargets(Qry_ZerurizText(custom_export_settings::kPropFsCustSettings), settings);
  if (settings.size() == before)
    custom_export_settings::AppendTargets(custom_export_settings::kBuiltInTargets, settings);
}
