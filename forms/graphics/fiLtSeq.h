#pragma once
// The signal light sequence of a form page: a traffic signal head drawn inside the item's rectangle, a
// housing with one to seven lights in a vertical column, a horizontal row or a five-light cluster.
// Each light is a 16-bit word: the low byte its colour (0 white, 1 green, 2 yellow, 3 red), the high
// byte its shape (0 a ball, 1 to 5 an arrow turned by +90, +45, 0, -45, -90 degrees, any other code an
// unturned arrow). Drops of "TRSIG_LAYOUT" set the layout and "TRSIG_BALLTYPE" a light's shape; in the
// form entry window a click steps a light's colour and the context menu aligns or removes the lights.
// The item keeps no value and takes part in neither XML output nor the entry window's controls.

#include "forms/items/formItem.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kCfTxt;

class fiLtSeq : public formItem {
  DECLARE_SERIAL(fiLtSeq)

public:
  // The member schema of the archive record; schemas 0 and 1 have no alignment byte.
  static constexpr BYTE kLtSeqSchema = 2;
  // Layouts.
  static constexpr int kVertical = 0;
  static constexpr int kHorizontal = 1;
  static constexpr int kCluster = 2;
  // Alignments: left (or top), centre, right (or bottom).
  static constexpr BYTE kAlignStart = 1;
  static constexpr BYTE kAlignCentre = 2;
  static constexpr BYTE kAlignEnd = 3;
  // The most lights a layout drop gives.
  static constexpr int kMaxLights = 7;
  // Colour codes and the fills they show (COLORREF 0x00BBGGRR).
  static constexpr BYTE kWhite = 0;
  static constexpr BYTE kGreen = 1;
  static constexpr BYTE kYellow = 2;
  static constexpr BYTE kRed = 3;
  // Menus, type name and undo titles.
  static constexpr UINT kContextMenu = 2577;
  static constexpr UINT kColumnMenu = 2578;
  static constexpr UINT kRowMenu = 2579;
  static constexpr UINT kTypeName = 5105;
  static constexpr UINT kSetColourTitle = 5168;
  static constexpr UINT kDeleteTitle = 5043;
  static constexpr UINT kSetLayoutTitle = 5520;
  static constexpr UINT kSetLightTypeTitle = 5521;
  static constexpr UINT kAlignLeftTitle = 5548;
  static constexpr UINT kAlignRightTitle = 5549;
  static constexpr UINT kAlignTopTitle = 5550;
  static constexpr UINT kAlignBottomTitle = 5544;
  static constexpr UINT kCentreTitle = 5545;
  // The drop keywords.
  static constexpr const char* kLayoutDrop = "TRSIG_LAYOUT";
  static constexpr const char* kLightTypeDrop = "TRSIG_BALLTYPE";

  // Where the housing and the lights go for the current bounds, layout, alignment and count.
  struct Layout {
    std::int32_t gap = 0;
    std::int32_t diameter = 0;
    SRect housing;
    // One per light for the column and the row; always five for the cluster.
    std::vector<SPoint> positions;
  };

  // Three white lights, a ball and the arrows of codes 1 and 2, as loading starts from.
  fiLtSeq();
  // The form editor's item: no lights until a layout is dropped on it.
  fiLtSeq(const cfRect& rect, const std::string& name);
  // Name, bounds, layout, alignment and lights copied; the shapes rebuilt.
  fiLtSeq(const fiLtSeq& other);
  fiLtSeq& operator=(const fiLtSeq&) = delete;
  ~fiLtSeq() override;

  // Schema 2, the form item record, the lights as a word array (16-bit count, or 0xFFFF and a 32-bit
  // count), the layout byte and the alignment byte; schemas 0 and 1 end before the alignment, which
  // becomes centred. After loading the shapes are rebuilt.
  void Serialize(CArchive& ar) override;

  // --- kShape ---
  // In the form entry window 36001 and the alignments; elsewhere the closed-figure commands.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // In the form entry window a left press or double click steps the colour of the lights hit, a
  // right release opens the alignment menu of the layout (only with lights); elsewhere the kShape
  // mouse handling.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // In the form entry window Delete removes every light; elsewhere the form item's handling.
  void Ntfy_event(event_keyboard& event, ICmdMachine& machine) override;
  // The layout and light-type drops, each one undoable step.
  void Ntfy_event(event_OLEDrag& event, ICmdMachine& machine) override;
  using formItem::Ntfy_event;
  // The form editor paints the plain form item; elsewhere the housing, the lights and their letters
  // with the item's style, or without lights the plain item in the form entry window and nothing
  // elsewhere.
  void Draw(SDC& dc) override;
  // The figure with its guides.
  void Draw_Handles(SDC& dc) override;
  UINT Qry_ContextMenuId() const override;
  // Remove is always enabled; others as the closed figure says.
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  // A layout or light-type drag over the item's figure.
  kShape* Qry_DropTarget(event_OLEDrag& event) override;
  // The drop's outline: the item's bounds for a layout, a circle over the light within half a
  // diameter for a light type (none when no light is that near).
  kShape* Exec_Drop(event_OLEDrag& event) override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_TypeNameId() const override;

  // --- formItem ---
  bool Qry_XmlOutputEnabled() const override;

  // --- The light sequence's own ---
  int Qry_LayoutKind() const { return m_layout; }
  BYTE Qry_Alignment() const { return m_alignment; }
  const std::vector<WORD>& Qry_Lights() const { return m_lights; }
  // Gives the lights, the layout and the alignment and rebuilds the shapes.
  void SetLights(std::vector<WORD> lights, int layout, BYTE alignment);
  static constexpr BYTE ColourOf(WORD light) { return static_cast<BYTE>(light & 0xFF); }
  static constexpr BYTE ShapeOf(WORD light) { return static_cast<BYTE>(light >> 8); }
  static constexpr WORD MakeLight(BYTE colour, BYTE shape) { return static_cast<WORD>((shape << 8) | colour); }
  // The fill of a colour code; codes above 3 are white.
  static COLORREF FillOf(BYTE colour);
  // The layout for the current bounds; no positions without lights.
  Layout Qry_Layout() const;
  // Deletes the shapes and builds them again for the current bounds, remembering their centre.
  void Exec_BuildShapes();
  void Exec_ClearShapes();
  // The built shapes: the housing (null without lights), one shape per placed light, one letter per
  // coloured light.
  const kCfWrap* Qry_Housing() const { return m_housing.get(); }
  const std::vector<std::unique_ptr<kCfWrap>>& Qry_LightShapes() const { return m_lightShapes; }
  const std::vector<std::unique_ptr<kCfTxt>>& Qry_LetterShapes() const { return m_letterShapes; }

private:
  // Rebuilds the shapes when there is no housing or the centre of the bounds moved.
  void Exec_EnsureShapes();
  // Whether the event's window is the form entry window.
  static bool IsEntryWindow(kDrawWndContext* context);
  // The index of the first placed light whose position lies closer than half a diameter to the
  // point; -1 for none.
  int Qry_LightNear(const SPoint& point) const;
  // Snapshot, change, invalidate before and after, rebuild and one kCmdMorphShape with the title;
  // nothing is recorded when `change` answers false.
  template <class Change>
  void Exec_Step(kDrawWndContext* context, ICmdMachine& machine, UINT title, Change change);
  void Exec_RemoveLights(kDrawWndContext* context, ICmdMachine& machine);
  void Exec_Align(UINT command, kDrawWndContext* context, ICmdMachine& machine);
  void Exec_StepColours(event_mouse& event, ICmdMachine& machine);
  // The "TRSIG_LAYOUT" data: the layout letter, the count digit, then a colour letter and a 1-based
  // position.
  void Exec_ApplyLayoutData(const std::string& data);

  int m_layout = kVertical;
  BYTE m_alignment = kAlignCentre;
  std::vector<WORD> m_lights;
  // The shape cache, never stored.
  SPoint m_builtCentre{0x7FFFFFFF, 0x7FFFFFFF};
  std::unique_ptr<kCfWrap> m_housing;
  std::vector<std::unique_ptr<kCfWrap>> m_lightShapes;
  std::vector<std::unique_ptr<kCfTxt>> m_letterShapes;
};
