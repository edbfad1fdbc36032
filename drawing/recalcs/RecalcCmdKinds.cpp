/*
 * Turns queued requests into the two recalculation commands.
 */
#include "drawing/commands/kCmdKinds.h"
#include "drawing/recalcs/kCmdRecalc.h"

void RegisterRecalcCmdKinds()
{
  RegisterCmdKind("kCmdRecalcStreets", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    // front() on an empty path would be undefined, so a request without a layer identifier yields
    // null and no command.
    if (request.path.empty())
      return nullptr;
    return std::make_unique<kCmdRecalcStreets>(drawing, request.path.front());
  });
  RegisterCmdKind("kCmdRecalcFormRows", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdRecalcFormRows>(drawing, request.path, static_cast<int>(request.command));
  });
}
