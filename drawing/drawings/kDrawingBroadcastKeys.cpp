// The keyed notifications a drawing answers itself, and its form validation.
#include "core/base/GuidText.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <string>

namespace drawing_broadcast_keys {
namespace {
// Document types of "DOCUPGRADE_VER_126".
constexpr char kFormSetMaster[] = "1";
constexpr char kCasebookWithForms[] = "7";
constexpr std::size_t kLongestFormName = 35;
constexpr char kGroupNameIssue[] =
    "Error: this form is configured to display in Case Manager. A Form Group Name must be specified.";
constexpr char kNameLengthIssue[] =
    "Error: the form or diagram name is too long. The name must be 35 or fewer characters in length.";
constexpr DWORD kFormShowInMngr = 2;
}  // namespace
}  // namespace drawing_broadcast_keys

// Ntfy_broadcast calls this before it passes the notification on to the layers. Keys are compared
// exactly, and a key without a branch here changes nothing.
void kDrawing::Ntfy_keyedBroadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key == "DOCUPGRADE_VER_126") {
    std::string label;
    // Only data "7" prefers kPropZerurizName; when that is empty, or for other data, the
    // navigation label becomes m_name.
    if (data == drawing_broadcast_keys::kCasebookWithForms)
      label = Qry_Property(kPropZerurizName);
    if (label.empty())
      label = m_name;
    SetProperty(kPropFormNavLabel, label);
    // An empty kPropLabel leaves an existing form group name as it is. The copy has to come before
    // the clearing of kPropLabel below, or the group name would be lost.
    if (const std::string group = Qry_Property(kPropLabel); !group.empty())
      SetProperty(kPropFormGroupName, group);
    SetProperty(kPropLabel, {});
    SetProperty(kPropPdfOutlineName, {});
    if (data == drawing_broadcast_keys::kFormSetMaster)
      SetProperty(kPropZerurizName, {});
  } else if (key == "FIX_TEXT_HEIGHT") {
    Exec_FixTextHeight(m_scale);
  } else if (key == "FORM_VALIDATE_PROPERTIES") {
    Exec_ValidateFormProperties(resources);
  } else if (key == "GUIDS_PRE_REPLACE") {
    // The renaming itself follows on "GUIDS_NOW_REPLACE" in the workbook.
    if ((m_flags & kNameIsGuid) != 0 && resources.replacementMap != nullptr)
      if (std::string guid = CreateGuidString(); !guid.empty())
        (*resources.replacementMap)[m_name] = std::move(guid);
  }
}

void kDrawing::Exec_ValidateFormProperties(kBroadcastResources& resources) const
{
  // The sender passes its XML writer in the pointer-sized value.
  auto* xml = reinterpret_cast<XmlCursor*>(resources.value);
  // Without a writer there is nowhere to report an issue, so nothing is checked.
  if (xml == nullptr)
    return;
  // The two checks are independent, so one drawing can add two FormIssue elements. The group name
  // matters only for a form that has flag 2 set.
  if (Qry_SceneType() == kSceneForm && (m_flags & drawing_broadcast_keys::kFormShowInMngr) != 0 &&
      Qry_Property(kPropFormGroupName).empty())
    xml->AddElement("FormIssue", drawing_broadcast_keys::kGroupNameIssue);
  // A name of exactly 35 passes and one of 36 is reported.
  if (Qry_Property(kPropZerurizName).size() > drawing_broadcast_keys::kLongestFormName)
    xml->AddElement("FormIssue", drawing_broadcast_keys::kNameLengthIssue);
}
