#pragma once
// What the options sheet takes from the running program besides app.ini: the globals it reads, the
// process-wide values it changes at once and the places its side effects go. The program's answers
// come from MakeProgramOptionsEnvironment; tests put fakes in their place.

#include "afx/WinTypes.h"
#include "attributes/ui/optionpages/ZerurizTextGroups.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CEditorInstance;
class CSymbolFilterDictionary;
class ICasebookDocument;
class ITemplateDictionary;

struct OptionsEnvironment {
  // [WorldSettings] metric flag of the globals, taken once when the sheet is built.
  std::function<bool()> isMetric;
  // Logical units per foot of world lengths.
  std::function<int()> worldResolution;
  // Whether the user interface runs right to left.
  std::function<bool()> rightToLeft;
  std::function<std::string()> productShortName;
  // The number of installed user-interface languages.
  std::function<int()> languageCount;
  // [Visual] MessageDisplay: message boxes of dialogs are shown only when on.
  std::function<bool()> messageDisplay;
  // Whether the touch-screen page is shown: touch mode on, or its override set.
  std::function<bool()> showTouchScreenPage;
  std::function<int()> zerurizCount;
  std::function<void()> freeZerurizs;
  // The program's grip-handle radius.
  std::function<int()> handleRadius;
  std::function<void(int radius)> setHandleRadius;
  // The editor instance of the caller's window context and the template dictionary; either may be null.
  std::function<CEditorInstance*()> editorInstance;
  std::function<ITemplateDictionary*()> templateDictionary;
  // Tells the caller's document (its workbook and every further workbook it keeps) to drop its
  // cached logo image; nothing without a document.
  std::function<void()> uncacheImages;
  // A message box with the text and the MB_ style bits; the button pressed (IDYES, ...).
  std::function<int(const std::string& text, UINT type)> messageBox;
  // The text of the key in the section of the language's string file, else the default.
  std::function<std::string(const std::string& section, const std::string& key, const std::string& defaultText)>
      langString;
  // Sets the module's cached unit-system flag.
  std::function<void(bool metric)> setMetric;
  // The host application's name: "ActiveX" when the module runs as the embedded control.
  std::function<std::string()> hostName;
  // The descriptions of the module's image export formats, in offer order ("PNG Image (*.png)").
  std::function<std::vector<std::string>()> imageExportFormats;
  // Posts a window message to the sheet's parent; nothing without a parent.
  std::function<void(UINT message)> postToParent;
  // The product's display name.
  std::function<std::string()> productName;
  // The program folder, where the language string files lie.
  std::function<std::string()> programFolder;
  // The installed user-interface language codes, in offer order.
  std::function<std::vector<std::string>()> languageCodes;
  // The symbol library's collections in its order, and the user's filter of inactive collections
  // (null while the library is not loaded).
  std::function<std::vector<std::string>()> symbolCollections;
  std::function<CSymbolFilterDictionary*()> collectionFilter;
  // The language's file of the collections inactive by default.
  std::function<std::string()> defaultCollectionFilterPath;
  // The zerurizs the program has loaded, in their order, and where their texts lie.
  std::function<std::vector<std::shared_ptr<ICasebookDocument>>()> zerurizDocuments;
  std::function<ZerurizTextPlaces()> zerurizTextPlaces;
};

// The program's answers, except the three that depend on the caller (uncacheImages, postToParent,
// editorInstance), which the sheet's caller fills in.
OptionsEnvironment MakeProgramOptionsEnvironment();
