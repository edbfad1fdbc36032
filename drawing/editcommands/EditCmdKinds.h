#pragma once
// Registers the makers of the edit commands (kCmdEditStyle, kCmdEditShape, kCmdEditText,
// kCmdGlobalTextAdjust, kCmdSettingsChange, kCmdSelectTemplate, kCmdImageEffect, kCmdImageVisibility) with the
// command-kind maker; the module's start-up runs it once.

void RegisterEditCmdKinds();
