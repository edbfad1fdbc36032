#pragma once
// The application-wide touch-screen mode, which widens every hit area and changes a few drawing
// hints. Worked out once from [TouchScreen] OverrideTouchScreen and then cached for the process.

// "1" gives on; any other non-empty text but "-1" gives off. An empty setting gives the process
// override (TouchScreenOverride); only an override of -1 lets the machine's tablet flag decide. The
// text "-1" sets the override to -1 and leaves the answer unsettled, so every call reads the
// setting again and reports on.
bool IsTouchScreenMode();

// The touch-screen options page: makes `on` the cached answer and stores it ("0" or "1") in the
// setting.
void SetTouchScreenMode(bool on);

// The process override that an empty setting falls back on; 0 (off) at start-up, -1 for unset.
int TouchScreenOverride();
void SetTouchScreenOverride(int value);

// Drops the cached answer and resets the override to 0, so that the next call reads the setting
// again (after the profile file changed).
void ForgetTouchScreenMode();
