#pragma once
// Start-up: the frame's view maker makes the web diagram editor view for the web editor, the others
// kept.

void InstallZarnikView();
bool IsZarnikViewInstalled();
