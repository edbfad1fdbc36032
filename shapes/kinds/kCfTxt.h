#pragma once
// The text box: a closed-figure shape whose figure is a rectangle and whose style holds the text. It
// starts without fill and without outline; a click with the text tool makes a box of a fixed page
// size; the box drawn with the mouse is added only when the text typed into it is not blank; and it
// can fit its box to its text at every paint.

#include "shapes/kinds/kCfWrap.h"

#include <cstdint>
#include <memory>
#include <string>

class ksText;

class kCfTxt : public kCfWrap {
  DECLARE_SERIAL(kCfTxt)

public:
  // The member schema of the archive form; the class schema written with the class record is 1.
  static constexpr BYTE kSchema = 2;
  static constexpr UINT kMenu = 2518;
  static constexpr UINT kTypeName = 5611;
  static constexpr UINT kHint = 5091;
  static constexpr int kMoveCursor = 0x10C8;

  // No figure; auto size 0.
  kCfTxt();
  kCfTxt(const SPoint& centre, std::int32_t width, std::int32_t height);
  explicit kCfTxt(const cfRect& rect);
  explicit kCfTxt(const SRect& rect);
  // A rectangle with a text component made from the description, turned by the angle (radians)
  // about its centre when that is not 0.
  kCfTxt(const ksText& text, const SRect& rect, double angle);
  // kCfWrap's copy and the auto size; the look is the other's.
  kCfTxt(const kCfTxt& other);
  kCfTxt& operator=(const kCfTxt&) = delete;
  ~kCfTxt() override;

  // Member schema 2, the auto size byte, then the kCfWrap part; below 2 there is no auto size byte
  // and auto size is 0.
  void Serialize(CArchive& ar) override;

  BYTE Qry_AutoSize() const { return m_autoSize; }
  void SetAutoSize(BYTE autoSize) { m_autoSize = autoSize; }

  // --- kShape ---
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_ContextMenuId() const override;
  UINT Qry_TypeNameId() const override;
  UINT Qry_HintText(std::string& text) const override;
  int Qry_MoveCursor() const override;
  // True.
  bool Qry_CanArrange() const override;
  bool Qry_RotateEnabled() const override;
  // With auto size and a text, the box is fitted to the text first, keeping the edge or centre the
  // text's alignment names; then the closed-figure paint.
  void Draw(SDC& dc) override;
  // The context-menu request shows menu 2518 at the mouse point; others are kCfWrap's.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // Properties... edits the style under 5817 with the Text, Line and Interior pages; others are
  // kCfWrap's.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  using kCfWrap::Ntfy_event;
  // kCfWrap's step; a finished drag under 10 device pixels both ways (a click) makes a box of 1.5 by
  // 0.5 page inches centred on the event's point.
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  // Puts the box into its layer for a moment while its text is typed in place, takes it out again
  // and adds it for real only when the text is not blank.
  bool Exec_FinishCreate(event_mouse& event, ICmdMachine& machine, int flag) override;

private:
  // Empties the fill and makes the outline transparent.
  void Exec_ClearLook();
  void Exec_FitToText(SDC& dc, const ksText& text);

  BYTE m_autoSize = 0;
  // The text of the last auto-sized paint; never stored or copied.
  std::string m_lastText;
};
