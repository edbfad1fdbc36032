#pragma once
// Start-up of the field-measurement shapes: the layer's drop handling knows station lines and
// gathers reference points into triangulation nets, the layer console makes field-measurement
// points, reference points and a sample net, the field-measurement writers give the XML and the RTF
// tables of station lines and nets, and kFMPt is made by its class name.

// Installs the station-line and reference-point answers of the layer's drops, the field-point, reference point and
// sample net makers of the layer's tools and every member of the field measurement services.
void InstallFieldMeasurement();
// Whether the installed members are this subsystem's.
bool IsFieldMeasurementInstalled();
