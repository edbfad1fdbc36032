#pragma once
// What start-up installs of the DXF import: the importer behind the drawing layer's DXF import
// services, which the layer's insert command and the scene import call.

// Installs the importer into the DXF import services.
void InstallDxfImporter();
