#pragma once
// A control of a loaded layout exchanged for one of ours of the same identifier: ours takes the
// placeholder's place in its sizer and the placeholder goes.

class wxWindow;

void ReplaceControl(wxWindow& placeholder, wxWindow& replacement);
