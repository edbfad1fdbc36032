#pragma once
// The drawing subsystem's answers to the casebook's drawing services (core/seams/model/DrawingServices.h):
// new drawings, and the workbook and drawing operations that assemble a new casebook.

// Installs them, keeping the services this subsystem does not answer.
void InstallNewCaseDrawingServices();
