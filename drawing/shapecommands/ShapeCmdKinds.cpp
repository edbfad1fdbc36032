/*
 * Ties the names of the shape commands to makers that build the command from a drawing and a
 * request. The request is one structure shared by the kinds, and a maker reads just the fields its
 * command takes; the path is used by all of them. Shapes and snapshots are moved out, so a request
 * that carried one is spent once its command has been made.
 */
#include "drawing/shapecommands/ShapeCmdKinds.h"

#include "drawing/commands/kCmdKinds.h"
#include "drawing/shapecommands/kCmdShapeGeometry.h"
#include "drawing/shapecommands/kCmdShapeList.h"
#include "drawing/shapecommands/kCmdShapeSnapshot.h"
#include "drawing/shapecommands/kCmdShapeView.h"
#include "shapes/shape/kShape.h"

#include <memory>
#include <utility>

namespace {
// The command becomes the owner of the shape, wherever it came from. If both fields are set,
// request.made wins and request.shape is left untouched. Otherwise the raw pointer is exchanged
// for null, so that the request cannot give the same shape to a second owner.
std::unique_ptr<kCmd> MakeAddShape(ICmdDrawing* drawing, CmdRequest& request)
{
  // A made object comes with the request; any other is handed over by its giver.
  std::unique_ptr<kShape> shape =
      request.made ? std::move(request.made) : std::unique_ptr<kShape>(std::exchange(request.shape, nullptr));
  // With neither field set there is nothing to add, and the caller gets null instead of a command.
  if (!shape)
    return nullptr;
  return std::make_unique<kCmdAddShape>(drawing, request.path, std::move(shape), request.inserted, request.select,
                                        request.title, request.description, request.borrowed);
}
}  // namespace

void RegisterShapeCmdKinds()
{
  RegisterCmdKind("kCmdAddShape", MakeAddShape);
  // The stated return type matters: without it the lambda would return a pointer to kCmdDelete,
  // unlike MakeAddShape.
  RegisterCmdKind("kCmdDelete", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdDelete>(drawing, request.path, request.title, request.description);
  });
  // This command and kCmdSendToBack take the description only; a title in the request has no
  // effect.
  RegisterCmdKind("kCmdBringToFront", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdBringToFront>(drawing, request.path, request.description);
  });
  RegisterCmdKind("kCmdSendToBack", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdSendToBack>(drawing, request.path, request.description);
  });
  RegisterCmdKind("kCmdOffset", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdOffset>(drawing, request.path, request.offset, request.title, request.description);
  });
  RegisterCmdKind("kCmdRotate", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdRotate>(drawing, request.path, request.angle, request.centre, request.title,
                                        request.description);
  });
  RegisterCmdKind("kCmdTransform", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdTransform>(drawing, request.path, request.matrix, request.title, request.description);
  });
  // The snapshot moves into the command and leaves the request without it. A title is not passed
  // on here, while the two morph commands below do pass it.
  RegisterCmdKind("kCmdDrag", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdDrag>(drawing, request.path, std::move(request.snapshot), request.description);
  });
  RegisterCmdKind("kCmdMorphPosition", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdMorphPosition>(drawing, request.path, std::move(request.snapshot), request.title,
                                               request.description);
  });
  RegisterCmdKind("kCmdMorphShape", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdMorphShape>(drawing, request.path, std::move(request.snapshot), request.title,
                                            request.description);
  });
  // Selecting and zooming need the path alone, so texts in the request are ignored.
  RegisterCmdKind("kCmdSelectShape", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdSelectShape>(drawing, request.path);
  });
  RegisterCmdKind("kCmdZoom", [](ICmdDrawing* drawing, CmdRequest& request) -> std::unique_ptr<kCmd> {
    return std::make_unique<kCmdZoom>(drawing, request.path);
  });
}
