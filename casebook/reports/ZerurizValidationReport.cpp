#include "casebook/reports/ZerurizValidationReport.h"

#include "afx/CRuntimeClass.h"
#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/reports/GuidReport.h"
#include "casebook/reports/ReportFiles.h"
#include "casebook/reports/ValidationIssues.h"
#include "casebook/storage/DocumentLoading.h"
#include "core/base/StringHelpers.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/IProgressDialog.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/DocProperties.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "richtext/RtfWriter.h"
#include "shapes/shape/ShapeFlags.h"
#include "shell/OpenWithUserProgram.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>

namespace zeruriz_validation_report {
namespace {

constexpr std::uint16_t kPropMasterFile = 1;
constexpr std::uint16_t kPropImageDefaultUp = 10;
constexpr std::uint16_t kPropImageMetadata = 16;
constexpr std::uint16_t kPropItemGuid = 1121;
// Flag set 6: the item's value comes from its formula.
constexpr int kFormulaFlagSet = 6;
constexpr DWORD kFormulaFlag = 128;
constexpr UINT kStrProcessing = 5450;
constexpr char kUnsavedMessage[] =
    "Zeruriz changes have not been saved. Please save and then retry the Validate Zeruriz command.";
constexpr char kTablesForm[] = "Zeruriz Tables";
constexpr char kFormEntryLayer[] = "Form Entry";
constexpr char kSlideSelector[] = "SlideSelector";
constexpr char kNameCharacters[] = " -_[]:";
// Forms whose items need no XML path: their contents never reach the XML output on their own.
constexpr std::array<const char*, 4> kLinkedForms{"Other Attachments", "Zeruriz Tables", "Edit Rules", "FM Print"};

// The system's sans-serif face at 8 points, on white.
constexpr char kReportFont[] = "Sans";
constexpr int kReportPoints = 8;
constexpr int kReportMargin = 720;
constexpr richtext::RtfFormat kNormal{false, 0x000000};
constexpr richtext::RtfFormat kHeading{true, 0x000000};
constexpr richtext::RtfFormat kRed{false, 0x0000FF};
// The item table's columns and their widths in twips; the last holds the problems, in red.
const std::vector<std::string> kColumns{
    "Type", "Name", "Label", "Link Form", "Link Item", "XML Path", "Validation Errors"};
const std::vector<int> kColumnWidths{1440, 2880, 2160, 2160, 2880, 3600, 2880};

std::string Formatted(const char* pattern, const std::string& first, const std::string& second = {})
{
  const int size = std::snprintf(nullptr, 0, pattern, first.c_str(), second.c_str());
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
  std::snprintf(text.data(), text.size(), pattern, first.c_str(), second.c_str());
  text.resize(text.size() - 1);
  return text;
}

bool EndsWithNoCase(const std::string& text, std::string_view suffix)
{
  return text.size() >= suffix.size() &&
         TextUtil::EqualsNoCase(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

// The kinds of form items the checks tell apart.
struct ItemKind {
  bool text = false;
  bool combo = false;
  bool richText = false;
  bool checkBox = false;
};

ItemKind KindOf(const kShape& item)
{
  ItemKind kind;
  kind.text = IsOfClassNamed(item, "fiText");
  kind.combo = IsOfClassNamed(item, "fiCombo");
  kind.richText = IsOfClassNamed(item, "fiRichText");
  kind.checkBox = IsOfClassNamed(item, "fiCBox");
  return kind;
}

// The report under construction: the writer, the GUIDs seen so far with their holders, and what the
// item checks look things up in.
class ReportBuilder {
public:
  ReportBuilder(CCasebookDoc& zeruriz, kWrkBk& workbook, std::map<std::string, std::string>& errorMap,
                std::string tablesText)
      : m_zeruriz(zeruriz),
        m_workbook(workbook),
        m_errorMap(errorMap),
        m_tablesText(std::move(tablesText)),
        m_writer(kReportFont, kReportPoints)
  {
    m_writer.SetMargins(kReportMargin, kReportMargin, kReportMargin, kReportMargin);
  }

  void WriteHeading(const std::string& createdLine)
  {
    m_writer.Write("Validation report for zeruriz " + m_zeruriz.GetDocProperty(kPropMasterFile) + "\r\n\r\n", kHeading);
    m_writer.Write(createdLine, kNormal);
  }

  // The required forms, then the metadata and image output forms the zeruriz names.
  void WriteMissingForms()
  {
    for (const std::string& name : MissingRequiredForms(m_workbook))
      WriteNamedError("\tError: Required form ", name, " is not found in this zeruriz\r\n\r\n");
    const std::uint16_t imageOutput = ImageOutputFormProperty(m_zeruriz.GetDocProperty(kPropImageDefaultUp));
    const std::array<std::pair<const char*, std::uint16_t>, 3> referenced{{
        {"\tError: Image metadata form ", kPropImageMetadata},
        {"\tError: Attachment metadata form ", kDocPropFsAttachMetadata},
        {"\tError: Image output form ", imageOutput},
    }};
    for (const auto& [lead, property] : referenced) {
      const std::string name = m_zeruriz.GetDocProperty(property);
      if (m_workbook.LookupByName(name) == nullptr)
        WriteNamedError(lead, name, " (referenced in Zeruriz Master) is not found in this zeruriz\r\n\r\n");
    }
  }

  void WriteForm(kDrawing& form, bool first)
  {
    if (!first)
      m_writer.PageBreak();
    const std::string guid = form.Qry_Property(kPropFormGuid);
    const auto [holder, isNew] = m_guids.emplace(guid, form.GetName());
    if (!isNew && !guid.empty())
      WriteNamedError("Duplicate GUID ", guid, " GUID is the same as in zeruriz: " + holder->second + "\r\n\r\n");
    const ValidationFormIssues issues = CollectFormIssues(form, m_zeruriz, m_workbook, m_errorMap);
    m_writer.Write("Form name: " + form.GetName() + "\r\n\r\n", kHeading);
    m_writer.WriteRow(kColumnWidths, kColumns, kHeading);
    std::vector<kShape*> items;
    if (const CRuntimeClass* formItem = CRuntimeClass::FromName("formItem"))
      form.Qry_ShapesOfClass(formItem, items);
    for (kShape* item : items) {
      const std::vector<std::string> errors = ItemErrors(form, *item, items, issues);
      std::string cell;
      for (const std::string& error : errors)
        cell += (cell.empty() ? "" : "\r\n") + error;
      m_writer.WriteRow(kColumnWidths,
                        {item->GetRuntimeClass()->m_lpszClassName, item->Qry_Property(kPropName),
                         item->Qry_Property(kPropLabel), item->Qry_Property(kPropLinkScene),
                         item->Qry_Property(kPropLinkItem), item->Qry_Property(kPropXmlPath), cell},
                        {kNormal, kNormal, kNormal, kNormal, kNormal, kNormal, kRed});
    }
  }

  std::string Document() const { return m_writer.Document(); }

private:
  // The lead in black, the name in red, the rest in black.
  void WriteNamedError(const std::string& lead, const std::string& name, const std::string& rest)
  {
    m_writer.Write(lead, kNormal);
    m_writer.Write(name, kRed);
    m_writer.Write(rest, kNormal);
  }

  std::vector<std::string> ItemErrors(kDrawing& form, kShape& item, const std::vector<kShape*>& formItems,
                                      const ValidationFormIssues& issues)
  {
    std::vector<std::string> errors;
    const std::string name = item.Qry_Property(kPropName);
    const ItemKind kind = KindOf(item);
    const bool valueItem = kind.text || kind.combo || kind.richText || kind.checkBox;
    // 1. What the item recorded about itself, matched by its exact name.
    for (const ValidationItemIssue& issue : issues.itemIssues)
      if (issue.qualifiedName == name)
        errors.push_back(issue.indication);
    // 2. Names and labels of the items that hold values.
    if (valueItem) {
      if (name.empty())
        errors.emplace_back("Name property is empty");
      if (item.Qry_Property(kPropLabel).empty() &&
          (item.Qry_PropertyInt(kPropValidationRule) >= 1 || item.Qry_PropertyInt(kPropBriefingOutput) >= 1))
        errors.emplace_back("Label property is empty");
    }
    // 3. The XML path of an item whose value goes into the XML output on its own.
    if ((kind.text || kind.combo || kind.richText) && !IsLinked(form, item, name) &&
        item.Qry_Property(kPropXmlPath).empty() && item.Qry_Flag(1, ShapeFlag::kSuppressXmlOut) == 0)
      errors.emplace_back("XML Path property is empty");
    // 4. Form and item GUIDs share one map: they must all differ.
    const std::string guid = item.Qry_Property(kPropItemGuid);
    const auto [holder, isNew] = m_guids.emplace(guid, name);
    if (!isNew && !guid.empty())
      errors.push_back(Formatted("Duplicate GUID (%s)\n%s", guid, holder->second));
    // 5. Names repeated on the form; grouped check boxes share theirs on purpose.
    if (valueItem && !name.empty() && !TextUtil::EqualsNoCase(name, kSlideSelector) &&
        !(kind.checkBox && !item.Qry_Property(kPropGroup).empty()) && HasNamesake(item, name, formItems))
      errors.emplace_back("Duplicate Name");
    // 6. The table a combo offers its values from.
    if (kind.combo)
      if (std::string error = ComboTableError(item); !error.empty())
        errors.push_back(std::move(error));
    // 7. Characters a name may not hold.
    std::string invalid;
    if (!name.empty() && !FindInvalidChars(name, true, kNameCharacters, invalid))
      errors.push_back("Item name contains illegal characters: " + invalid);
    return errors;
  }

  static bool IsLinked(kDrawing& form, const kShape& item, const std::string& name)
  {
    if (!item.Qry_Property(kPropLinkItem).empty())
      return true;
    if (item.Qry_Flag(kFormulaFlagSet, kFormulaFlag) != 0 && item.Qry_Property(kPropFormula).rfind('=', 0) == 0)
      return true;
    for (const char* linkedForm : kLinkedForms)
      if (TextUtil::EqualsNoCase(form.GetName(), linkedForm))
        return true;
    return EndsWithNoCase(name, kSlideSelector);
  }

  static bool HasNamesake(const kShape& item, const std::string& name, const std::vector<kShape*>& formItems)
  {
    for (const kShape* other : formItems)
      if (other != &item && TextUtil::EqualsNoCase(other->Qry_Property(kPropName), name))
        return true;
    return false;
  }

  // "" when the combo's edit table exists.
  std::string ComboTableError(const kShape& combo)
  {
    const std::string table = TextUtil::Trim(combo.Qry_Property(kPropEditTable));
    if (table.empty())
      return "Combo box edit table name property is blank";
    const std::size_t bang = table.find('!');
    if (table.front() == '*' && bang != std::string::npos) {
      // A dynamic table: the values of an item on another form, "*Form!Item", "[]" meaning row 0.
      const std::string formName = table.substr(1, bang - 1);
      std::string itemName = table.substr(bang + 1);
      for (std::size_t at = itemName.find("[]"); at != std::string::npos; at = itemName.find("[]", at + 3))
        itemName.replace(at, 2, "[0]");
      kDrawing* source = m_workbook.Qry_DrawingByNameOrLabel(formName, DWORD{0});
      if (source == nullptr)
        return Formatted("Combo references dynamic form %s which does not exist", formName);
      if (!HasFormEntryItem(*source, itemName))
        return Formatted("Combo references item %s on form %s. Form exists; item does not.", itemName, formName);
      return {};
    }
    if (m_tablesText.find("[" + table + "]") == std::string::npos)
      return Formatted("Combo references table %s which does not exist", table);
    return {};
  }

  static bool HasFormEntryItem(kDrawing& form, const std::string& itemName)
  {
    kLayer* layer = form.Qry_Layer(kFormEntryLayer);
    if (layer == nullptr)
      return false;
    std::vector<kShape*> shapes;
    layer->Qry_Shapes().Qry_AllShapes(shapes);
    for (const kShape* shape : shapes)
      if (IsFormItem(*shape) && TextUtil::EqualsNoCase(shape->Qry_Property(kPropName), itemName))
        return true;
    return false;
  }

  CCasebookDoc& m_zeruriz;
  kWrkBk& m_workbook;
  std::map<std::string, std::string>& m_errorMap;
  const std::string m_tablesText;
  richtext::RtfWriter m_writer;
  std::map<std::string, std::string> m_guids;
};

// The rich text of the tables form's first rich-text item: where the combos' tables are defined.
std::string TablesText(kWrkBk& workbook)
{
  IDrawing* tables = workbook.LookupByName(kTablesForm);
  const std::optional<std::string> text = tables ? tables->Qry_FirstRichTextItemText() : std::nullopt;
  return text.value_or(std::string());
}

}  // namespace
}  // namespace zeruriz_validation_report

std::string ZerurizValidationRtf(CCasebookDoc& zeruriz, const std::string& createdLine)
{
  using namespace zeruriz_validation_report;
  auto* workbook = dynamic_cast<kWrkBk*>(zeruriz.GetWrkBk());
  if (workbook == nullptr)
    return {};
  std::vector<kDrawing*> all;
  workbook->Qry_Forms(all);
  std::vector<kDrawing*> forms;
  for (kDrawing* form : all) {
    form->Exec_RebuildFormRows();
    if (!TextUtil::EqualsNoCase(form->GetName(), kTablesForm))
      forms.push_back(form);
  }
  // Only the export's error map is wanted: the items read their XML problems from it.
  std::string xml;
  std::map<std::string, std::string> errorMap;
  zeruriz.SaveAsXml(xml, errorMap, {});

  ReportBuilder report(zeruriz, *workbook, errorMap, TablesText(*workbook));
  report.WriteHeading(createdLine);
  report.WriteMissingForms();
  std::unique_ptr<IProgressDialog> progress;
  if (const OwnerlessProgressDialogMaker make = g_ownerlessProgressDialog.Get())
    progress = make(kStrProcessing);
  if (progress) {
    progress->SetRange(0, static_cast<int>(forms.size()));
    progress->SetStep(1);
  }
  for (std::size_t i = 0; i < forms.size(); ++i) {
    report.WriteForm(*forms[i], i == 0);
    if (progress)
      progress->StepIt();
  }
  return report.Document();
}

void CCasebookDoc::ReportZerurizValidation()
{
  using namespace zeruriz_validation_report;
  // The report describes the zeruriz as saved, which must then be what the user sees.
  if (IsModified()) {
    if (IsMessageDisplayOn())
      AfxMessageBox(kUnsavedMessage, MB_OK);
    return;
  }
  const ScopedBusyIndicator busy(true);
  const std::unique_ptr<CCasebookDoc> copy = LoadDrawingDocFromFile(GetPathName(), false);
  if (!copy || copy->GetWrkBk() == nullptr)
    return;
  const std::string rtf = ZerurizValidationRtf(*copy, GuidReportCreatedLine());
  std::string path;
  if (!WriteReportFile("rtf", rtf, path))
    return;
  // The user's program may be missing: the report is then simply not shown.
  OpenWithUserProgram(path);
}
