#pragma once
// Start-up: the map layer options page tests geocode keys with these geocoders and splits WMS service
// URLs with this subsystem's URL parser.

void InstallMapPageGeocoding();
bool IsMapPageGeocodingInstalled();
