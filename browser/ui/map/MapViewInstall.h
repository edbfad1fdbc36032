#pragma once
// Start-up: the frame's view maker makes the map view for the map capture, the others kept.

void InstallMapView();
bool IsMapViewInstalled();
