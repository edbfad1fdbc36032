#pragma once
// A casebook whose scenes are listed by a diagram form, and a stand-in of the forms subsystem's
// repeating rows whose row operations add, copy, remove and reorder the diagrams with their rows.
//
// The diagram form is the form page "Diagram Form" (SceneType 1) with a "Form Entry" layer. Row k is
// a repeating fiFormRow named "R<k>" (FormRowType 10) with a viewport (fiDrView) showing its diagram
// and the text items "R<k>:Title:DiagramTitle" and "R<k>:Thumbnail:DiagramDescription"; each item
// names its row in the stand-in's property 5001. New rows show new diagrams "Scene <k>".

#include "casebook/document/CCasebookDoc.h"
#include "core/seams/casebook/IDocScripts.h"
#include "drawing/rows/RepeatingRowServices.h"

#include <memory>
#include <string>
#include <vector>

class kDrawing;
class kLayer;
class kShape;
class kWrkBk;

namespace diagram_form_test {

struct FormSettings {
  int rowOccursMax = 0;
  // MaxChars (1401) of the title and description items.
  int maxChars = 0;
  // Whether the text items have a text component.
  bool textComponents = true;
};

// Empties the document and fills its workbook (the drawing model's) with the diagram form, when
// `withForm`, followed by the diagrams "Scene 1" to "Scene <scenes>", each with its row. The form's
// script handler of event 9 is "OnRecalc"; the form notes every broadcast it receives in `log`.
void FillDiagramForm(CCasebookDoc& document, int scenes, const FormSettings& settings, std::vector<std::string>* log,
                     bool withForm = true);
kWrkBk& WorkbookOf(CCasebookDoc& document);
// The diagrams' names in workbook order.
std::vector<std::string> SceneNames(CCasebookDoc& document);
// The item of the row that shows the diagram, named by the row's key and the suffix; null when none.
kShape* SceneItem(CCasebookDoc& document, const std::string& diagramName, const std::string& suffix);

}  // namespace diagram_form_test

// Installs the stand-in row operations for its lifetime.
class FakeRepeatingRows {
public:
  FakeRepeatingRows();
  ~FakeRepeatingRows();
  FakeRepeatingRows(const FakeRepeatingRows&) = delete;
  FakeRepeatingRows& operator=(const FakeRepeatingRows&) = delete;

  // Whether cloning a row copies its diagram; without, the clone is a row of no diagram.
  bool cloneMakesDiagram = true;
  // Each operation as "<operation> R<k>" (move with its step).
  std::vector<std::string> calls;

private:
  RepeatingRowServices m_previous;
  // The layer of the last row asked for.
  kLayer* m_layer = nullptr;
};

// A script manager that notes each script event as "<event> <handler>".
class RecordingScripts : public IDocScripts {
public:
  std::string GetTableXml(IFormItem*, const std::string&) override { return {}; }
  std::string Exec_ScriptEvent(int eventNumber, std::shared_ptr<kParentResources>, IShape&,
                               const std::string& handlerName) override
  {
    events.push_back(std::to_string(eventNumber) + " " + handlerName);
    return {};
  }
  std::vector<std::string> events;
};

// A casebook document whose scripts are ready and run by the recording manager.
class ScriptedCasebook : public CCasebookDoc {
public:
  explicit ScriptedCasebook(RecordingScripts& scripts) : m_scripts(scripts) {}
  bool Exec_InitDocScripts() override { return true; }
  IDocScripts* GetScriptMgr() override { return &m_scripts; }

private:
  RecordingScripts& m_scripts;
};
