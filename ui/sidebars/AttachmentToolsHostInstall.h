#pragma once
// Start-up of the attachment tools host: the diagram editor view shows it in the symbol bar for its
// "Map" layer.

// Installs the maker of the host into the diagram editor view's services.
void InstallAttachmentToolsHost();
// Whether the installed maker is this one.
bool IsAttachmentToolsHostInstalled();
