#pragma once
// The frame's record of the active form view as the views of this room keep it: a view going away
// takes itself out, so that the record never names a window that is gone.

#include <functional>

struct FormViewRecord;
class wxWindow;

// Empties the record when it names `view`. A frame that is going takes its record with it before its
// children go, so the record is asked for (and may be null) only while the view's parent stays.
void ForgetActiveView(const wxWindow& view, const std::function<FormViewRecord*()>& record);
