#pragma once
// A frame and views that record the messages and updates a document sends them.

#include "core/seams/IDocumentView.h"
#include "core/seams/IEditorFrame.h"

#include <map>
#include <string>
#include <vector>

class RecordingFrame : public IEditorFrame {
public:
  static constexpr UINT kMsgGuidsReplaced = 1837;

  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return nullptr; }
  // 1837 carries the map of replaced GUIDs, which is copied.
  void SendMessage(UINT msg, WPARAM, LPARAM lParam) override
  {
    messages.push_back(msg);
    if (msg == kMsgGuidsReplaced)
      replaced = *reinterpret_cast<const std::map<std::string, std::string>*>(lParam);
  }
  void SendMessageToDescendants(UINT msg, WPARAM, LPARAM) override { messages.push_back(msg); }
  PrintDevice* Qry_Printer() override { return nullptr; }

  std::vector<UINT> messages;
  std::map<std::string, std::string> replaced;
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
