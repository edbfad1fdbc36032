// What the evidence link does with the workbook's notifications: attachments deleted, replaced or
// reclassified, the custom image of its tag attached or forgotten, and the default image attached
// when the casebook is first used.
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/base/Log.h"
#include "core/base/StringHelpers.h"
#include "core/display/kFileBrowseItem.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/DefaultImagePath.h"
#include "forms/pictures/fiEvidLink.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "imaging/CISImageEx.h"
#include "shapes/events/kBroadcastResources.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
// Keeps LinkEvidGuid, File and the cached picture in step with the casebook's attachments as
// notifications arrive; every place here that sets the link also drops the cache. Custom images
// are found through an attachment named after the tag, which Exec_Remember restores or forgets.
// Forgetting one broadcasts CUSTOM_IMAGE_ATTACHED with an empty GUID, and Ntfy_broadcast takes
// that as a cleared link in items of the same tag. A default image is attached only while the item
// has no link.
constexpr int kChangeScriptEvent = 7;
constexpr const char* kFormEntryLayer = "Form Entry";

// The folders a zeruriz brings its pictures in: its own file's folder, then the program folder.
std::vector<std::string> PictureFolders(ICasebookDocument* document)
{
  std::vector<std::string> folders;
  kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return folders;
  // A zeruriz whose file has no path yet adds nothing, as its parent folder would be an empty
  // string; the list then holds just the program folder.
  if (document != nullptr)
    if (const ZerurizCache::ZerurizPtr zeruriz = globals->GetZerurizCache().Qry_ZerurizForDoc(*document))
      if (const auto* file = dynamic_cast<const CCasebookDoc*>(zeruriz.get()); file && !file->GetPathName().empty())
        folders.push_back(std::filesystem::path(file->GetPathName()).parent_path().string());
  folders.push_back(globals->GetPgmFldr());
  return folders;
}

bool IsAttachableImage(const std::string& path)
{
  // Type 0 and the two metafile formats are turned down.
  const int type = CISImageEx::GetFileTypeFromExtension(path);
  return type != 0 && type != ImageType::kWmf && type != ImageType::kEmf;
}
}  // namespace

// One branch runs per message. The six keys before the last branch end here and do not reach the
// form item. Row updates need the sender's parent resources and are left out without them.
void fiEvidLink::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  kParentResources* parent = resources.parentResources.get();
  const std::string guid = Qry_Property(kPropLinkEvidGuid);
  if (key == "UNCACHE_IMAGE") {
    Exec_DropImageCache();
  } else if (key == "ATTACH_DELETE") {
    // Deleting the attachment is not undone here, so the link goes without an undo step.
    if (!guid.empty() && TextUtil::EqualsNoCase(guid, data)) {
      SetProperty(kPropLinkEvidGuid, "");
      Exec_DropImageCache();
      // Comes after the link is emptied, so Ntfy_valueChanged finds no GUID and hands the row an
      // empty classification.
      if (parent != nullptr)
        Ntfy_valueChanged(*parent);
    }
  } else if (key == "RECALC") {
    // The link stays as it is; the classification is read from the attachment again and passed to
    // the row.
    if (parent != nullptr)
      Ntfy_valueChanged(*parent);
  } else if (key == "GUIDS_ATTACH_REPLACED") {
    // An empty replacement keeps the old link: a map entry from A to B links B, but one from A to
    // an empty text leaves A.
    if (resources.replacementMap != nullptr && !guid.empty())
      if (const auto found = resources.replacementMap->find(guid);
          found != resources.replacementMap->end() && !found->second.empty())
      {
        SetProperty(kPropLinkEvidGuid, found->second);
        Exec_DropImageCache();
      }
  } else if (key == "CUSTOM_IMAGE_ATTACHED") {
    const std::string tag = Qry_Property(kPropCustomImageTag);
    if (tag.empty() || !TextUtil::EqualsNoCase(tag, resources.text1))
      return;
    Exec_DropImageCache();
    // The GUID may be empty: Exec_ForgetCustomImage sends it so after deleting the attachment,
    // which unlinks the item.
    SetProperty(kPropLinkEvidGuid, data);
    SetProperty(kPropFile, resources.text2);
    // Repaints only in a window showing the drawing the message concerns. The null test matters
    // because two null drawings would compare equal.
    if (kDrawWndContext* window = resources.windowContext;
        window != nullptr && window->Qry_Drawing() != nullptr && window->Qry_Drawing() == resources.drawing)
      window->InvalidateWorldRect(Qry_Bounds());
    // The script runs last, when the link and File already hold their new values.
    if (parent != nullptr)
      Exec_ScriptEvent(kChangeScriptEvent, *parent);
  } else if (key == "ATTACH_CLASS_CHANGE") {
    Exec_ApplyClassChange(data, resources);
  } else {
    // The default image goes in before the form item handles the key, so that handling meets an
    // item already linked.
    if (key == "PREPARE_FIRSTUSE")
      Exec_AttachDefaultImage(resources);
    formItem::Ntfy_broadcast(key, data, resources);
  }
}

void fiEvidLink::Exec_ApplyClassChange(const std::string& guid, kBroadcastResources& resources)
{
  const std::string rowName = Qry_Property(kPropClassTargetRow);
  // Concerns only an item that is linked to this attachment, sits in a row and names a target row.
  if (guid.empty() || Qry_Property(kPropLinkEvidGuid) != guid || Qry_Property(kPropRowKey).empty() || rowName.empty())
    return;
  auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  kLayer* layer = drawing != nullptr ? drawing->Qry_Layer(kFormEntryLayer) : nullptr;
  kParentResources* parent = resources.parentResources.get();
  if (layer == nullptr || parent == nullptr)
    return;
  // The three texts go on in the order Ntfy_valueChanged uses: table, code, text.
  if (auto* row = dynamic_cast<formItem*>(Qry_RowAncestorByName(*layer, rowName)))
    row->Exec_ApplyRowClassification(*parent, resources.text1, resources.text2, resources.text3);
  // Runs even when no ancestor row of that name was found.
  Ntfy_valueChanged(*parent);
}

void fiEvidLink::Exec_AttachDefaultImage(kBroadcastResources& resources)
{
  const std::string setting = Qry_Property(kPropDefaultImage);
  // An existing link wins over the default image.
  if (setting.empty() || !Qry_Property(kPropLinkEvidGuid).empty() || resources.document == nullptr)
    return;
  const std::optional<std::string> relative = default_image::RelativePath(setting);
  const std::optional<std::string> path =
      relative ? default_image::FindBelow(*relative, PictureFolders(resources.document)) : std::nullopt;
  // Reached both when the setting yields no relative path and when no file is found for it.
  if (!path) {
    QLOG(kLogWarning) << "The default image " << setting << " of " << Qry_Property(kPropName)
                      << " is no file below the zeruriz's or the program's folder; it is not attached";
    return;
  }
  if (!IsAttachableImage(*path))
    return;
  std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::CreateForFile(*path);
  // The GUID is tested after the file is added, because the link is taken from the item; without
  // one the link stays empty.
  if (!item || !resources.document->Attachments_AddFiles({item}, false, true, true, -1) || item->guid.empty())
    return;
  SetProperty(kPropLinkEvidGuid, item->guid);
  Exec_DropImageCache();
}

kWrkBk* fiEvidLink::Qry_CustomImageAttachment(kAttachColl& attachments, const std::string& tag)
{
  if (tag.empty())
    return nullptr;
  // Stays null unless the lookup finds something. A tag "Front" is looked up as "*front".
  kWrkBk* attachment = nullptr;
  attachments.Qry_ByProperty(kPropAttachmentName, "*" + TextUtil::ToLower(tag), attachment);
  return attachment;
}

void fiEvidLink::Exec_Remember(int mode, const std::string& section, const std::string& key,
                               kBroadcastResources& resources)
{
  if (Qry_Property(kPropCustomImageTag).empty())
    return;
  switch (mode) {
  case kRememberSave:
    // An empty File is stored as well; a later restore then has no file to attach.
    IniWriteString(section, key, Qry_Property(kPropFile));
    break;
  case kRememberRestore:
    Exec_RestoreCustomImage(IniReadString(section, key, ""), resources);
    break;
  case kRememberForget:
    // The stored path is read before the entry is blanked, since forgetting compares it with File.
    Exec_ForgetCustomImage(IniReadString(section, key, ""), resources);
    IniWriteString(section, key, "");
    break;
  default:
    break;
  }
}

void fiEvidLink::Exec_RestoreCustomImage(const std::string& stored, kBroadcastResources& resources)
{
  auto* casebook = dynamic_cast<CCasebookDoc*>(resources.document);
  kAttachColl* attachments = casebook != nullptr ? casebook->GetAttachments() : nullptr;
  if (attachments == nullptr)
    return;
  const std::string tag = Qry_Property(kPropCustomImageTag);
  kWrkBk* attachment = Qry_CustomImageAttachment(*attachments, tag);
  std::string added;
  std::error_code error;
  // The stored file is used only when no attachment carries the tag yet. The error code overload
  // keeps is_regular_file from throwing on a path that cannot be queried.
  if (attachment == nullptr && !stored.empty() && std::filesystem::is_regular_file(stored, error) &&
      casebook->Attachments_AddCustomImage(stored, false, added))
  {
    // The new attachment is fetched by its GUID and then named after the tag, so
    // Qry_CustomImageAttachment finds it from now on.
    attachments->Qry_ByProperty(kPropAttachmentGuid, added, attachment);
    if (attachment != nullptr)
      attachment->SetProperty(kPropAttachmentName, "*" + TextUtil::ToLower(tag));
  }
  if (attachment == nullptr)
    return;
  // An attachment that was there already is found by its tag when painting: the link stays empty.
  SetProperty(kPropFile, attachment->Qry_Property(kPropFile));
  SetProperty(kPropLinkEvidGuid, added);
  Exec_DropImageCache();
}

void fiEvidLink::Exec_ForgetCustomImage(const std::string& stored, kBroadcastResources& resources)
{
  // An item showing another file by now keeps it: with "a.png" stored and "b.png" in File, nothing
  // is deleted or cleared.
  if (Qry_Property(kPropFile) != stored)
    return;
  auto* casebook = dynamic_cast<CCasebookDoc*>(resources.document);
  kAttachColl* attachments = casebook != nullptr ? casebook->GetAttachments() : nullptr;
  const std::string tag = Qry_Property(kPropCustomImageTag);
  if (kWrkBk* attachment = attachments != nullptr ? Qry_CustomImageAttachment(*attachments, tag) : nullptr;
      attachment != nullptr && AtoiClamped(attachment->Qry_Property(kPropSceneType)) == kAttachColl::kTypeCustomImage)
  {
    // The casebook is not null here, because the attachments were obtained from it.
    std::string ignored;
    casebook->Attachments_Delete(attachment->Qry_Property(kPropAttachmentGuid), ignored);
    // Sent after the deletion, with the tag in text1, which is what receiving items compare with
    // their own.
    if (resources.workbook != nullptr) {
      kBroadcastResources attached(resources.windowContext);
      attached.document = resources.document;
      attached.text1 = tag;
      resources.workbook->Ntfy_broadcast("CUSTOM_IMAGE_ATTACHED", "", attached);
    }
  }
  // Cleared even when no attachment was deleted, so this item does not depend on the broadcast
  // reaching it.
  SetProperty(kPropFile, "");
  SetProperty(kPropLinkEvidGuid, "");
  Exec_DropImageCache();
}
