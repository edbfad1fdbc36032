#pragma once
// Registers the makers of the shape commands (kCmdAddShape, kCmdDelete, kCmdBringToFront,
// kCmdSendToBack, kCmdOffset, kCmdRotate, kCmdTransform, kCmdDrag, kCmdMorphPosition, kCmdMorphShape,
// kCmdSelectShape, kCmdZoom) with the command-kind maker; the module's start-up runs it once.

void RegisterShapeCmdKinds();
