#pragma once
// The stripe pattern painter that the street layer hosts: a tool with which the user gives part of a
// traffic stripe a new pattern kind by dragging along it. The layer switches it on with a kind from
// the ribbon's pattern commands and off again; while it is on, the layer's status text is its hint
// and the drawing window shows its cursor. Off, it holds nothing.

#include "afx/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kShape;

class kStripePainter {
public:
  // Where the painter is: off, on with nothing under the pointer, a stripe highlighted under the
  // pointer, a stretch being dragged.
  enum class State {
    kOff = 0,
    kOn = 1,
    kHighlighted = 2,
    kDragging = 3,
  };
  // Which stripe of a stripe component is painted.
  static constexpr std::int16_t kMainStripe = 1;
  static constexpr std::int16_t kSecondaryStripe = 0;

  // The pattern kind a painter tool command chooses; false for any other command.
  static bool Qry_ToolKind(UINT command, std::int16_t& kind);
  // The pattern name of the kind ("DASH"); "SINGLESOLID" for a kind outside the painter's tools.
  static std::string Qry_KindName(std::int16_t kind);
  // The resource cursor number named "PTRN" and the kind's name.
  static int Qry_CursorOf(std::int16_t kind);

  // Off, no highlight bar, no preview, empty path, the main stripe.
  kStripePainter() = default;
  kStripePainter(const kStripePainter&) = delete;
  kStripePainter& operator=(const kStripePainter&) = delete;
  ~kStripePainter();

  // On with the kind; the highlight bar, the preview and the path are dropped.
  void Activate(std::int16_t kind);
  // Off on the main stripe; the highlight bar, the preview and the path are dropped.
  void Deactivate();

  bool Qry_IsActive() const { return m_state != State::kOff; }
  State Qry_State() const { return m_state; }
  std::int16_t Qry_Kind() const { return m_kind; }
  std::int16_t Qry_Which() const { return m_which; }
  const std::vector<DWORD>& Qry_Path() const { return m_path; }
  // The kind's resource cursor; 0 when it cannot be loaded.
  int Qry_Cursor() const;
  // String 5090: how to paint a stretch.
  std::string Qry_HintText() const;

private:
  void Exec_DropFeedback();

  State m_state = State::kOff;
  std::unique_ptr<kShape> m_highlightBar;
  std::unique_ptr<kShape> m_preview;
  std::vector<DWORD> m_path;
  std::int16_t m_kind = 0;
  std::int16_t m_which = kMainStripe;
};
