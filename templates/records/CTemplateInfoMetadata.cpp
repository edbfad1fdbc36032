// How a template record takes its fields from the metadata text of its file, the translation of the
// example templates, and the record's own injection of metadata into its file.

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "markup/XmlCursor.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/records/TemplateFileMetadata.h"
#include "templates/records/TemplateTranslations.h"

#include <filesystem>

namespace {

// Finds the required child after the one before and gives its text in `value`; false, with the
// record, when it is missing or empty.
bool RequiredChild(XmlCursor& xml, const char* name, std::string& value)
{
  if (!xml.FindChild(name)) {
    QLOG(kLogError) << "Invalid template metadata - Missing <" << name << "> node";
    return false;
  }
  value = xml.ChildData();
  if (value.empty()) {
    QLOG(kLogError) << "Invalid template metadata - Required <" << name << "> value is empty";
    return false;
  }
  return true;
}

}  // namespace

void CTemplateInfo::SetMetadata(const std::string& metadata, const std::string& folder, const std::string& language)
{
  XmlCursor xml;
  if (!xml.Parse(metadata))
    return;
  if (!xml.FindNext("Template")) {
    QLOG(kLogError) << "Invalid template metadata - Missing <Template> node";
    return;
  }
  std::string value;
  if (!RequiredChild(xml, "Collection", value))
    return;
  SetCollection(value);
  if (!RequiredChild(xml, "Diagram", value))
    return;
  SetDiagram(value);
  if (!RequiredChild(xml, "Group", value))
    return;
  SetGroup(value);
  if (xml.FindChild("Description"))
    SetDescription(xml.ChildData());
  if (!xml.FindChild("Label")) {
    QLOG(kLogError) << "Invalid template metadata - Missing <Label> node";
  } else {
    value = xml.ChildData();
    if (value.empty()) {
      QLOG(kLogError) << "Invalid template metadata - Required <Label> value is empty";
      return;
    }
    SetLabel(value);
  }
  if (xml.FindChild("KeywordList") && xml.Enter())
    while (xml.FindChild("Keyword"))
      AddKeyword(xml.ChildData());
  m_metadata = metadata;
  Translate(GetTemplatePath(), folder, language);
}

void CTemplateInfo::Translate(std::string templatePath, const std::string& folder, const std::string& language)
{
  if (!TextUtil::EqualsNoCase(language, "en") || !TextUtil::EqualsNoCase(GetGroup(), "Example"))
    return;
  TemplateTranslations::ApplyFromFile(folder, language, templatePath, *this);
}

bool CTemplateInfo::InjectMetadataIntoTemplateFile(const std::string& root, const std::string& /*unused*/,
                                                   const std::string& metadata) const
{
  // The collection comes from a file's metadata: it names one folder below the layout, never another.
  const std::filesystem::path canonical = std::filesystem::path(root) / "Data" / "Canonical";
  const std::filesystem::path file = canonical / GetCollection() / GetFilename();
  if (!FileUtil::IsBelowFolder(canonical.string(), file.string()) || file.parent_path().parent_path() != canonical) {
    QLOG(kLogError) << "Not a template of the canonical layout: " << file.string();
    return false;
  }
  TemplateFileMetadata::Inject(file.string(), metadata, true);
  return false;
}
