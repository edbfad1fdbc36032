#pragma once
// The template library rescanned after its folders changed: the editor instance reloads its folder
// list and the dictionary loads the templates of those folders again.

class CEditorInstance;
class ITemplateDictionary;

// Refreshes the instance's folders, then, with a dictionary, lets it load again, hands it the folders
// and reloads it.
void RescanTemplates(CEditorInstance& editor, ITemplateDictionary* dictionary);
