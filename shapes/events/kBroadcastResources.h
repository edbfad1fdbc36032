#pragma once
// The record a named notification ("RECALC", "GUIDS_NOW_REPLACE", ...) carries from its sender through
// a workbook to its drawings, layers and shapes: the sender's context, slots in which notifications
// pass extra data, and whether a receiver changed something. What each slot means belongs to the
// notification. The record owns its parent resources only; every other pointer is borrowed. It is
// normally a local object of the sender: filled, broadcast and dropped, on the document's thread.

#include "geometry/figures/input/kParentResources.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class kShape;

struct kBroadcastResources {
  // Empty texts, no document, workbook, drawing, maps or parent resources, number 0, changed 0.
  explicit kBroadcastResources(kDrawWndContext* windowContext = nullptr, std::intptr_t value = 0)
      : windowContext(windowContext), value(value)
  {}
  kBroadcastResources(const kBroadcastResources&) = delete;
  kBroadcastResources& operator=(const kBroadcastResources&) = delete;

  // Deletes the parent resources, then, when document, workbook and drawing are all set, builds new
  // ones from them and the window context (no frame).
  void UpdateParentResources();
  // Deletes the parent resources and clears the field.
  void ReleaseParentResources() { parentResources.reset(); }

  // Sets the workbook field for the life of the scope and clears it at the end, however the
  // broadcast ends: the workbook's broadcast holds one while it hands the notification on.
  class WorkbookScope {
  public:
    WorkbookScope(kBroadcastResources& resources, IWorkbook* workbook) : m_resources(resources)
    {
      m_resources.workbook = workbook;
    }
    ~WorkbookScope() { m_resources.workbook = nullptr; }
    WorkbookScope(const WorkbookScope&) = delete;
    WorkbookScope& operator=(const WorkbookScope&) = delete;

  private:
    kBroadcastResources& m_resources;
  };

  std::string text1;
  std::string text2;
  std::string text3;
  kDrawWndContext* windowContext = nullptr;
  ICasebookDocument* document = nullptr;
  // Set by the workbook for the time of its broadcast only.
  IWorkbook* workbook = nullptr;
  // Set by a drawing while it passes the notification on.
  IDrawing* drawing = nullptr;
  // Set by a layer while its members answer.
  kShape* layer = nullptr;
  std::int32_t number = 0;
  // Pointer-sized: some notifications pass a pointer here (an XML writer).
  std::intptr_t value = 0;
  // Old to new drawing names for "GUIDS_NOW_REPLACE"; null when none.
  std::map<std::string, std::string>* replacementMap = nullptr;
  // A map some notifications use; null when none.
  std::map<std::string, std::string>* secondMap = nullptr;
  std::unique_ptr<kParentResources> parentResources;
  // Set to 1 by a receiver that changed something in answer to the notification.
  std::int32_t changed = 0;
};
