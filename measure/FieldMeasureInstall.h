#pragma once
// Start-up of the field-measurement shapes: the layer's drop handling knows station lines, the
// layer console makes field-measurement points, and kFMPt is made by its class name.

// Installs the station-line members of g_layerDrops and the field-point maker of g_toolShapes,
// keeping the other members those slots hold.
void InstallFieldMeasurement();
// Whether the installed members are this subsystem's.
bool IsFieldMeasurementInstalled();
