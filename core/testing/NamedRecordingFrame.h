#pragma once
// An editor frame that notes each message it gets, sent to itself or to its descendants, under its own
// name in a list the test reads.

#include "core/seams/desktop/IEditorFrame.h"

#include <string>
#include <utility>
#include <vector>

class NamedRecordingFrame : public IEditorFrame {
public:
  using Events = std::vector<std::string>;

  NamedRecordingFrame(Events& events, std::string name) : m_events(events), m_name(std::move(name)) {}
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override { return nullptr; }
  void SendMessage(UINT msg, WPARAM, LPARAM) override { m_events.push_back(m_name + " " + std::to_string(msg)); }
  void SendMessageToDescendants(UINT msg, WPARAM, LPARAM) override
  {
    m_events.push_back(m_name + " descendants " + std::to_string(msg));
  }
  PrintDevice* Qry_Printer() override { return nullptr; }

private:
  Events& m_events;
  std::string m_name;
};
