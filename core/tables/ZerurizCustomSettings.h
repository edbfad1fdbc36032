#pragma once
// A zeruriz's custom settings (document property 9: <root><section name="S"><setting name="K"
// force="1">value</setting>...</section>...</root>) written into the application profile once per
// zeruriz version, recorded as [ZerurizCustomSettings] "VersionApplied_" + the lower-cased zeruriz
// file name. Forced settings are written every time.
//
// A zeruriz of the forms folder may set any section and key. A zeruriz that came out of a casebook
// may set only plain presentation settings (see IsPresentationSetting); its other settings are skipped
// and logged. Nor can casebooks grow the profile without bound: the first 500 settings of a casebook's
// zeruriz are looked at, keys longer than 64 and values longer than 1024 characters are skipped, and
// all casebooks together add at most 500 keys to the profile (counted as [ZerurizCustomSettings]
// CasebookKeysAdded); past that they change only keys the profile holds already.

#include <string_view>

class ICasebookDocument;
class ZerurizCache;

// Whether a setting changes only how things look: a key of [Visual], [Snap], [Fonts], [TextOptimize]
// or [SpecialChars] that names no folder, path, file, macro, language, debug switch or command.
bool IsPresentationSetting(std::string_view section, std::string_view key);

// Applies the settings of the document's zeruriz and refreshes the cached settings. Text that does not
// parse is reported through the message service (string 5153, "Custom Settings") when `report` is set.
void ApplyZerurizCustomSettings(ZerurizCache& zerurizs, ICasebookDocument& doc, bool report);
