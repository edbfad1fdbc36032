/*
 * Lets a test check afterwards what a document told its windows, with messages kept in order of
 * arrival and update hints apart from them. The frame also takes over forms sent for insertion,
 * either into a workbook the test supplies or into a list of its own. A view merely points to its
 * parent frame, which has to outlive the view's use of it.
 */
#pragma once
// A frame and views that record the messages and updates a document sends them.

#include "core/commands/WindowMessages.h"
#include "core/seams/desktop/IDocumentView.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/testing/ZerurizFakes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RecordingFrame : public IEditorFrame {
public:
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return nullptr; }
  // 1837 carries the map of replaced GUIDs, which is copied; a form to insert (1818) goes into
  // `workbook` after its anchor, or is kept in `received` without one.
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    messages.push_back(msg);
    if (msg == Messages::kGuidsReplaced)
      replaced = *reinterpret_cast<const std::map<std::string, std::string>*>(lParam);
    if (msg != Messages::kInsertForm)
      return;
    // Ownership arrives in the raw LPARAM and is adopted at once, so the form is freed on either
    // path below.
    std::unique_ptr<IDrawing> form(reinterpret_cast<IDrawing*>(lParam));
    const auto* anchor = reinterpret_cast<const IDrawing*>(wParam);
    // The anchor is read even when no workbook is set, so the sender must pass a valid one.
    insertions.push_back(anchor->GetName() + " < " + form->GetName());
    if (!workbook) {
      received.push_back(std::move(form));
      return;
    }
    auto at = std::find_if(workbook->drawings.begin(), workbook->drawings.end(),
                           [anchor](const std::unique_ptr<IDrawing>& drawing) { return drawing.get() == anchor; });
    // An anchor at index 0 puts the form at index 1; an unknown anchor appends it, since stepping
    // past end() would be undefined.
    workbook->drawings.insert(at == workbook->drawings.end() ? at : at + 1, std::move(form));
  }
  void SendMessageToDescendants(UINT msg, WPARAM, LPARAM) override { messages.push_back(msg); }
  PrintDevice* Qry_Printer() override { return nullptr; }

  std::vector<UINT> messages;
  std::map<std::string, std::string> replaced;
  FakeWorkbook* workbook = nullptr;
  std::vector<std::string> insertions;
  std::vector<std::unique_ptr<IDrawing>> received;
};

class RecordingView : public IDocumentView {
public:
  explicit RecordingView(IEditorFrame* parent = nullptr) : frame(parent) {}
  void SendMessage(UINT msg, WPARAM, LPARAM) override { messages.push_back(msg); }
  void OnUpdate(LPARAM hint) override { hints.push_back(hint); }
  IEditorFrame* GetParentFrame() override { return frame; }

  IEditorFrame* frame;
  std::vector<UINT> messages;
  std::vector<LPARAM> hints;
};
