// Zeruriz texts: the versioned text file and the customization file that localize and customize a
// casebook's texts, the navigation file built in place of a missing text file, and the two writers of
// these formats.

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/SceneType.h"
#include "core/base/Log.h"
#include "core/files/FileHelpers.h"
#include "core/files/PlainFileName.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/IAttachColl.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IFormGroup.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/ZerurizCache.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace {

constexpr unsigned kFormsFolder = 3;
constexpr unsigned kApplyTextFile = 1;
constexpr unsigned kApplyCustomization = 2;
// Elements nested deeper than this are not visited: no zeruriz text document comes near it, and the
// walk of a hostile file stays bounded.
constexpr int kMaxWalkDepth = 64;
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
// The localization schema is installed beside the zerurizs.
constexpr char kSchemaLocation[] = "ZerurizLocalization.xsd";

struct ZerurizTextProperty {
  const char* element;
  std::uint16_t property;
};
constexpr ZerurizTextProperty kTextProperties[] = {
    {"description", CCasebookDoc::kPropFsDescription},
    {"casebookNameFormat", CCasebookDoc::kPropFsCaseNameFormat},
    {"caseWizardHelpText", CCasebookDoc::kPropFsCaseWizardHelp},
};

std::shared_ptr<ICasebookDocument> ZerurizOf(CCasebookDoc& document)
{
  ZerurizCache* zerurizs = CurrentZerurizList();
  return zerurizs ? zerurizs->Qry_ZerurizForDoc(document) : nullptr;
}

std::string LanguageCode()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetLanguageCode() : std::string();
}

// Property 1 of the zeruriz cut at its last '.'.
std::string BaseName(const ICasebookDocument& zeruriz)
{
  const std::string master = zeruriz.GetDocProperty(CCasebookDoc::kPropFsMasterFile);
  return master.substr(0, master.rfind('.'));
}

// Only the digits of property 3: "6.4 beta" gives "64".
std::string VersionDigits(const ICasebookDocument& zeruriz)
{
  std::string digits;
  for (char c : zeruriz.GetDocProperty(CCasebookDoc::kPropFsVersion))
    if (c >= '0' && c <= '9')
      digits += c;
  return digits;
}

std::string Confined(const std::string& name)
{
  return IsPlainFileName(name) ? name : std::string();
}

std::string TextFileName(const ICasebookDocument& zeruriz, const std::string& language)
{
  return Confined(BaseName(zeruriz) + "_v" + VersionDigits(zeruriz) + "_" + language + ".xml");
}

std::string CustomizationFileName(const ICasebookDocument& zeruriz, const std::string& language)
{
  return Confined(BaseName(zeruriz) + "_custom_" + language + ".xml");
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
  return (std::filesystem::path(folder) / name).string();
}

// Visits every element below the cursor's parent in document order, with its parent's name.
using ElementVisitor = std::function<void(XmlCursor&, const std::string& parentName)>;
void WalkElements(XmlCursor& xml, const std::string& parentName, int depth, const ElementVisitor& visit)
{
  if (depth > kMaxWalkDepth)
    return;
  xml.ResetMain();
  while (xml.FindNext()) {
    visit(xml, parentName);
    const std::string name = xml.Name();
    if (xml.Enter()) {
      WalkElements(xml, name, depth + 1, visit);
      xml.Leave();
    }
  }
}

void WalkDocument(XmlCursor& xml, const ElementVisitor& visit)
{
  xml.Reset();
  WalkElements(xml, {}, 0, visit);
}

// The text of "/*/propertyList/<element>/LocText"; false when the path is not in the document.
bool ReadLocText(XmlCursor& texts, const char* element, std::string& text)
{
  texts.Reset();
  if (!texts.FindNext() || !texts.Enter() || !texts.FindNext("propertyList") || !texts.Enter() ||
      !texts.FindNext(element) || !texts.Enter() || !texts.FindNext("LocText"))
    return false;
  text = texts.Data();
  return true;
}

// One zeruriz text: the element with the zeruriz's text in "FsetText" and the same text in "LocText".
void AddZerurizText(XmlCursor& document, const char* element, const std::string& text, bool excludeCustomization)
{
  document.AddElement(element);
  document.SetAttribute("FsetText", text);
  document.AddChild("LocText", text);
  if (excludeCustomization)
    document.SetChildAttribute("ExcludeCust", "true");
}

bool IsLeftOutOfSceneList(const std::string& drawingName)
{
  return drawingName == "Zeruriz Tables" || drawingName == "Edit Rules";
}

}  // namespace

std::string CCasebookDoc::GetZerurizTextFileName()
{
  const auto zeruriz = ZerurizOf(*this);
  return zeruriz ? TextFileName(*zeruriz, LanguageCode()) : std::string();
}

std::string CCasebookDoc::GetCustomizationFileName()
{
  const auto zeruriz = ZerurizOf(*this);
  return zeruriz ? CustomizationFileName(*zeruriz, LanguageCode()) : std::string();
}

void CCasebookDoc::GetActiveFormGroups(std::vector<std::unique_ptr<IFormGroup>>& groups)
{
  IWorkbook* workbook = GetWrkBk();
  groups = workbook ? workbook->Qry_FormGroups() : std::vector<std::unique_ptr<IFormGroup>>();
  const std::string master = GetDocProperty(kPropFsMasterFile);
  const kGlobals* globals = GetCurrentGlobals();
  const std::string path =
      globals && IsPlainFileName(master) ? JoinPath(globals->GetSysFldr(kFormsFolder), master) : std::string();
  for (const auto& group : groups)
    group->SetZerurizMasterPath(path);
}

void CCasebookDoc::ApplyZerurizTexts(const std::string& textFile, const std::string& customizationFile)
{
  XmlCursor texts;
  if (!texts.Load(textFile)) {
    QLOG(kLogInfo) << "The zeruriz text file " << textFile << " is not applied: " << texts.Error();
    return;
  }
  SetModifiedFlag(true);
  SetDocProperty(kPropZerurizTextFile, std::filesystem::path(textFile).filename().string());
  for (const ZerurizTextProperty& entry : kTextProperties) {
    std::string text;
    if (ReadLocText(texts, entry.element, text))
      SetDocProperty(entry.property, text);
  }

  std::map<std::string, std::string> replacements;
  XmlCursor customization;
  if (!customizationFile.empty() && customization.Load(customizationFile)) {
    customization.Reset();
    customization.FindNext();
    SetDocProperty(kPropCustomizationGuid, customization.Attribute("guid"));
    WalkDocument(customization, [&replacements](XmlCursor& xml, const std::string&) {
      if (xml.Name() == "CustText")
        replacements[xml.Attribute("LocText")] = xml.Data();
    });
  }

  if (IWorkbook* workbook = GetWrkBk())
    workbook->Exec_ApplyZerurizTexts(*this, texts, replacements, true);
  if (m_attachments)
    m_attachments->Exec_ApplyZerurizTexts(*this, texts, replacements, true);
}

void CCasebookDoc::LoadZerurizCustomizations(unsigned flags)
{
  const auto zeruriz = ZerurizOf(*this);
  const kGlobals* globals = GetCurrentGlobals();
  if (!zeruriz || !globals)
    return;
  const std::string formsFolder = globals->GetSysFldr(kFormsFolder);
  const std::string dataFolder = globals->GetDataFldr();
  const std::string language = globals->GetLanguageCode();
  if (formsFolder.empty() || dataFolder.empty() || GetDocProperty(kPropFsMasterFile).empty() || language.empty())
    return;
  const std::string textName = TextFileName(*zeruriz, language);
  const std::string customName = CustomizationFileName(*zeruriz, language);
  if (textName.empty() || customName.empty())
    return;
  const std::string textPath = JoinPath(formsFolder, textName);
  const std::string customPath = JoinPath(dataFolder, customName);

  const bool textFileExists = FileExists(textPath);
  if (!textFileExists || GetDocProperty(kPropZerurizTextFile) == textName)
    flags &= ~kApplyTextFile;
  XmlCursor customization;
  std::string guid;
  if (customization.Load(customPath)) {
    customization.Reset();
    customization.FindNext();
    guid = customization.Attribute("guid");
  }
  if (guid.empty() || GetDocProperty(kPropCustomizationGuid) == guid)
    flags &= ~kApplyCustomization;

  if (flags & kApplyTextFile) {
    ApplyZerurizTexts(textPath, (flags & kApplyCustomization) ? customPath : std::string());
    return;
  }
  if (!(flags & kApplyCustomization))
    return;
  if (textFileExists) {
    ApplyZerurizTexts(textPath, customPath);
    return;
  }
  const std::string navigationPath = JoinPath(dataFolder, "nav_" + textName);
  if (!FileExists(navigationPath)) {
    XmlCursor navigation;
    WriteZerurizLocalizationXml(*zeruriz, navigation);
    if (!navigation.Save(navigationPath))
      QLOG(kLogInfo) << "The navigation file " << navigationPath << " could not be written";
  }
  if (FileExists(navigationPath))
    ApplyZerurizTexts(navigationPath, customPath);
}

void CCasebookDoc::WriteZerurizLocalizationXml(ICasebookDocument& zeruriz, XmlCursor& document)
{
  document.Clear();
  document.AddElement("zeruriz");
  document.SetAttribute("Name", zeruriz.GetDocProperty(kPropFsMasterFile));
  document.SetAttribute("xmlns:xsi", kSchemaInstance);
  document.SetAttribute("xsi:noNamespaceSchemaLocation", kSchemaLocation);
  document.Enter();

  document.AddElement("propertyList");
  document.Enter();
  document.AddComment("zeruriz properties");
  AddZerurizText(document, "description", zeruriz.GetDocProperty(kPropFsDescription), false);
  AddZerurizText(document, "casebookNameFormat", zeruriz.GetDocProperty(kPropFsCaseNameFormat), true);
  AddZerurizText(document, "caseWizardHelpText", zeruriz.GetDocProperty(kPropFsCaseWizardHelp), false);
  document.Leave();

  document.AddElement("sceneList");
  document.Enter();
  if (IWorkbook* workbook = zeruriz.GetWrkBk())
    for (std::uint32_t id : workbook->Qry_DrawingIds()) {
      IDrawing* drawing = workbook->Lookup(id);
      if (drawing && !IsLeftOutOfSceneList(drawing->GetName()))
        drawing->Exec_WriteZerurizTexts(zeruriz, document);
    }
  document.ResetMain();
  if (document.FindNext("form"))
    document.AddCommentBefore("forms and diagrams");
  document.Leave();
  document.Leave();
}

void CCasebookDoc::WriteZerurizStringList(XmlCursor& texts, XmlCursor& list)
{
  std::vector<std::string> collected;
  WalkDocument(texts, [&collected](XmlCursor& xml, const std::string& parentName) {
    if (xml.Name() != "LocText" || !xml.Attribute("ExcludeCust").empty() ||
        TextUtil::EqualsNoCase(parentName, "FormNavLabel") || TextUtil::EqualsNoCase(parentName, "formGroup"))
      return;
    std::string text = xml.Data();
    if (!text.empty())
      collected.push_back(std::move(text));
  });
  // Duplicates go case-sensitively, so "Date" and "date" stay two entries; the list reads in
  // alphabetical order regardless of case.
  std::sort(collected.begin(), collected.end());
  collected.erase(std::unique(collected.begin(), collected.end()), collected.end());
  std::stable_sort(collected.begin(), collected.end(), [](const std::string& a, const std::string& b) {
    return TextUtil::ToLower(a) < TextUtil::ToLower(b);
  });

  texts.Reset();
  texts.FindNext();
  const std::string name = texts.Attribute("Name");
  list.Clear();
  list.AddElement("zeruriz");
  list.SetAttribute("Name", name);
  list.AddChild("stringList");
  list.Enter();
  for (const std::string& text : collected) {
    list.AddChild("CustText", text);
    list.SetChildAttribute("LocText", text);
  }
  list.Leave();
}

std::string CCasebookDoc::Qry_ZerurizText(std::uint16_t number)
{
  ZerurizCache* zerurizs = CurrentZerurizList();
  return zerurizs ? zerurizs->Qry_ZerurizText(*this, number) : std::string();
}
