#pragma once
// How the editor frame shows the casebook item a link symbol names when the user double-clicks the
// link: the attachment of that identifier in the attachments view, else the scene of that name in the
// diagram editor. The frame's navigation handles the requests (Messages::kShowAttachment,
// Messages::kOpenPage) and shows nothing for a name it does not find.

#include <functional>
#include <string>

class IEditorFrame;

// Posts the frame the request that shows the item the target names.
void ShowLinkedItemIn(IEditorFrame& frame, const std::string& target);
// Installs the showing of linked items in the frame `activeFrame` answers (null: nothing is shown).
void InstallLinkedItems(std::function<IEditorFrame*()> activeFrame);
// Whether InstallLinkedItems installed the service that is in place.
bool IsLinkedItemsInstalled();
