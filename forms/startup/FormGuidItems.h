#pragma once
// The form items a GUID report lists for one form page.

#include "casebook/reports/GuidReport.h"

#include <vector>

class IDrawing;

// The form's row layout run again, then every form item of every layer in collection order: its type
// name, Name, Label, FormItemGUID and ignore flag. None for a drawing of another kind.
std::vector<GuidReportItem> FormGuidItems(IDrawing& form);
