#pragma once
// The two cached settings that the geometry consults on every conversion or formatting call. The
// globals register their cached values once they are loaded; until then each query reads the
// profile file.

#include <functional>

using IntSettingQuery = std::function<int()>;

// Installs the query of [WorldSettings] UnitType and returns the previous one.
IntSettingQuery SetUnitTypeQuery(IntSettingQuery query);
// 0 feet and inches, 1 metric, 2 decimal feet; default 0.
int GetUnitTypeSetting();

// Installs the query of [Visual] MessageDisplay and returns the previous one.
IntSettingQuery SetMessageDisplayQuery(IntSettingQuery query);
// Whether message boxes are shown; default on.
bool IsMessageDisplayOn();
