#pragma once
// What start-up installs of the image shape: its class under the name archives store, the image
// shape's entries of the shapes' services and the core's test whether a file loads as an image.

// Registers kImage and installs its services; what the services held before stays for the entries
// other code fills.
void InstallImageShape();
// Whether the image shape answers the shapes' services and the core's file test.
bool IsImageShapeInstalled();
