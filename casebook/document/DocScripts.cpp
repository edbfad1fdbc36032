// The casebook's scripts: when the document creates its script manager and tells the zeruriz's
// scripts that the casebook is ready, and the forms that scripts may work on.

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/base/GlobalUtil.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"

#include <filesystem>

namespace {

constexpr char kScriptFolderName[] = "Script";
constexpr std::uint16_t kPropAttachmentName = 9;

struct MetadataPage {
  int attachmentType;
  const char* pageName;
};
// Photographs first, then the other attached files; each page's kind is its name.
constexpr MetadataPage kMetadataPages[] = {
    {kAttachColl::kTypePhoto, "Image Metadata"},
    {kAttachColl::kTypeOtherFile, "Attachment Metadata"},
};

}  // namespace

std::string CCasebookDoc::ScriptFolder() const
{
  const std::string key = GetFsMasterKey();
  const kGlobals* globals = GetCurrentGlobals();
  const std::string forms = globals ? globals->GetFolders().forms : std::string();
  if (key.empty() || forms.empty())
    return {};
  // The key is lower case; the zeruriz's folder on disk keeps the letter case it was installed with.
  return FileUtil::ResolvePathIgnoringCase((std::filesystem::path(forms) / key / kScriptFolderName).string());
}

bool CCasebookDoc::Exec_InitDocScripts()
{
  if (GetDocType() != kDocTypeCasebook)
    return m_scriptMgr != nullptr;
  // The scripts run already: tell them once that the casebook changed.
  if ((m_docFlags & kFlagScriptsInitialised) != 0 && (m_docFlags & kFlagCasebookChanged) != 0 && m_scriptMgr) {
    m_docFlags &= ~kFlagCasebookChanged;
    return m_scriptMgr->CasebookScriptEnsureReady({}, {}, true);
  }
  if ((m_docFlags & kFlagScriptsInitialised) == 0) {
    if (GetDocProperty(kPropDocCasebookId).empty())
      SetDocProperty(kPropDocCasebookId, GlobalUtil::NewUuidString());
    const std::string folder = ScriptFolder();
    if (!folder.empty() && FileUtil::IsDir(folder)) {
      if (!m_scriptMgr)
        m_scriptMgr = MakeScriptMgrFor(*this);
      if (m_scriptMgr)
        m_scriptMgr->CasebookScriptEnsureReady(GetFsMasterKey(), folder, false);
    }
    // Also without scripts: the folder is looked for once per document.
    m_docFlags |= kFlagScriptsInitialised;
  }
  return m_scriptMgr != nullptr;
}

void CCasebookDoc::Qry_FormResources(const std::string& scope,
                                     std::vector<std::shared_ptr<kParentResources>>& resources)
{
  const bool everything = scope.empty();
  if (everything || TextUtil::EqualsNoCase(scope, "entry")) {
    if (IWorkbook* workbook = GetWrkBk())
      for (const std::uint32_t id : workbook->Qry_FormIds())
        if (IDrawing* form = workbook->Lookup(id))
          resources.push_back(std::make_shared<kParentResources>(this, workbook, form, nullptr, nullptr));
  }
  if (!everything && !TextUtil::EqualsNoCase(scope, "meta"))
    return;
  kAttachColl* attachments = GetAttachments();
  if (!attachments)
    return;
  for (const MetadataPage& kind : kMetadataPages) {
    std::vector<std::string> guids;
    attachments->Qry_SortedGuids(kind.attachmentType, guids);
    for (const std::string& guid : guids) {
      kWrkBk* attachment = nullptr;
      if (!attachments->Qry_ByProperty(kPropGuid, guid, attachment))
        continue;
      kDrawing* page = attachment->Qry_DrawingByName(kind.pageName);
      if (!page)
        continue;
      // An empty text removes the property.
      page->SetProperty(kPropGuid, guid);
      page->SetProperty(kPropZerurizName, kind.pageName);
      page->SetProperty(kPropAttachmentName, attachment->Qry_Property(kPropName));
      resources.push_back(std::make_shared<kParentResources>(this, attachment, page, nullptr, nullptr));
    }
  }
}
