#include "templates/records/TemplateTranslations.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "markup/XmlCursor.h"
#include "templates/records/CTemplateInfo.h"

#include <filesystem>
#include <mutex>

namespace TemplateTranslations {

void Apply(XmlCursor& document, const std::string& templatePath, CTemplateInfo& info)
{
  document.Reset();
  if (!document.FindNext())
    return;
  while (document.FindChild()) {
    if (document.ChildAttribute("path") != templatePath)
      continue;
    document.Enter();
    // Each searched after the one before.
    const std::string group = document.FindChild("Group") ? document.ChildData() : std::string();
    const std::string label = document.FindChild("Label") ? document.ChildData() : std::string();
    const std::string description = document.FindChild("Description") ? document.ChildData() : std::string();
    info.SetGroup(group);
    info.SetLabel(label);
    info.SetDescription(description);
    return;
  }
}

void ApplyFromFile(const std::string& folder, const std::string& language, const std::string& templatePath,
                   CTemplateInfo& info)
{
  // One document for the process, made on first use; the scans that use it run one at a time, and
  // the lock keeps any other caller off it as well.
  static std::once_flag made;
  static XmlCursor* document = nullptr;
  static std::mutex guard;
  std::call_once(made, [] { document = new XmlCursor(); });
  const std::lock_guard lock(guard);
  if (!document->IsOpenForReading()) {
    const std::filesystem::path file = std::filesystem::path(folder) / "System" / "Templates" / "Metadata" / language /
                                       ("TemplateTranslations_" + language + ".xml");
    if (!FileUtil::IsFile(file.string()) || !document->OpenForReading(file)) {
      QLOG(kLogInfo) << "Did not find: " << file.string();
      return;
    }
    QLOG(kLogInfo) << "Translating templates from: " << file.string();
  }
  Apply(*document, templatePath, info);
}

}  // namespace TemplateTranslations
