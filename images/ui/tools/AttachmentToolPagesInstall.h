#pragma once
// Start-up's maker of the attachment tools host's pages: the picture tool panels over the drawing
// window that shows the picture.

// Installs the maker of the tool pages.
void InstallAttachmentToolPages();
// Whether the installed maker is this one.
bool AreAttachmentToolPagesInstalled();
