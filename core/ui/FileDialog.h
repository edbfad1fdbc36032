#pragma once
// The file dialog behind RunFilePrompt: the toolkit's file dialog, modal over the active top window.

// Registers the dialog as the module's file prompter.
void InstallFileDialog();
