/*
 * Binds the names of the edit command kinds to makers that build the commands from a request.
 * RegisterEditCmdKinds hands each name over with a lambda, which picks from the CmdRequest the
 * fields that its command's constructor takes and returns the new command to the caller as its
 * owner. The two helpers turn request data into constructor arguments: packed words into image
 * values, and a string id into caption text.
 */
#include "drawing/editcommands/EditCmdKinds.h"

#include "core/language/LoadResString.h"
#include "drawing/commands/kCmdKinds.h"
#include "drawing/editcommands/kCmdEditStyle.h"
#include "drawing/editcommands/kCmdEditText.h"
#include "drawing/editcommands/kCmdGlobalTextAdjust.h"
#include "drawing/editcommands/kCmdImageEffect.h"
#include "drawing/editcommands/kCmdSelectTemplate.h"
#include "drawing/editcommands/kCmdSettingsChange.h"

#include <memory>
#include <utility>

namespace edit_cmd_kinds {
// Fills the struct by position, so the order of the words must match the order of its fields. The
// fourth word is the visibility, the same slot that the kCmdImageVisibility maker reads as index
// 3.
ImageEffectValues Values(const std::array<WORD, 4>& words)
{
  return {words[0], words[1], words[2], words[3]};
}

// The sheet's caption is the text of the request's title; the description stays the kind's own.
std::string Caption(const CmdRequest& request)
{
  // Title 0 means no caption: the result is an empty string and no string resource is looked up.
  return request.title != 0 ? LoadResString(request.title) : std::string();
}
}  // namespace edit_cmd_kinds

void RegisterEditCmdKinds()
{
  using namespace edit_cmd_kinds;
  // The declared return type converts the derived pointer to unique_ptr<kCmd>, which gives the
  // makers one common signature.
  RegisterCmdKind("kCmdEditStyle", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdEditStyle>(drawing, request.path, Caption(request), request.pages, request.description);
  });
  RegisterCmdKind("kCmdEditShape", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdEditShape>(drawing, request.path, Caption(request), request.pages, request.description);
  });
  RegisterCmdKind("kCmdEditText", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdEditText>(drawing, request.path, request.description);
  });
  // Here the title goes in as the id of the command's description and is not loaded as text,
  // unlike the caption of the style and shape sheets.
  RegisterCmdKind("kCmdGlobalTextAdjust", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdGlobalTextAdjust>(drawing, request.path, request.command, request.title,
                                                  request.description);
  });
  RegisterCmdKind("kCmdSettingsChange", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdSettingsChange>(
        drawing, request.path, CKVSettings::SettingsMap(request.settings.begin(), request.settings.end()),
        request.description);
  });
  RegisterCmdKind("kCmdSelectTemplate", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdSelectTemplate>(drawing, request.path, request.description);
  });
  RegisterCmdKind("kCmdImageEffect", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdImageEffect>(drawing, request.path, request.title, request.phase,
                                             Values(request.oldEffects), Values(request.newEffects));
  });
  // Takes only word 3 of the old and the new values; the other three words of the request have no
  // effect on this command.
  RegisterCmdKind("kCmdImageVisibility", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdImageVisibility>(drawing, request.path, request.title, request.phase,
                                                 request.oldEffects[3], request.newEffects[3]);
  });
}
