#pragma once
// The shape the three controls share: a control object that is its implementation's owner control,
// fires its events through one connection point, keeps the stock background colour and its modified
// flag, and receives the modeless editor's messages through its message target. Derived declares,
// besides what CControlObject asks for,
//   static constexpr const char* kProgId;
//   static constexpr IID kEventsIid;             // its event interface
//   static constexpr bool kHandlesEditorClosed;  // whether message 1772 and ModelessEditorClosed exist
//   static constexpr ControlPropertyDefaults kPropertyDefaults;  // its persisted properties' defaults
//
// The control has no window of its own here: a GUI host that embeds it gives it one (painting the
// active scene and turning clicks into DblClick and MouseDown), and the window layer delivers the
// message target's messages from its event loop (EditorFrameServices::runSoon). Invalidating is
// therefore left to that window.

#include "afx/MessageTarget.h"
#include "com/interfaces/IPropertyBag.h"
#include "com/interfaces/IPropertyPage.h"
#include "com/objects/CConnectionPoint.h"
#include "control/controls/CControlObject.h"
#include "control/controls/IOwnerControl.h"
#include "control/editor/EditorFrameServices.h"
#include "control/editor/IModelessEditor.h"
#include "control/properties/CPropExchange.h"
#include "control/properties/ControlPropExchange.h"
#include "core/app/ModuleClasses.h"
#include "core/commands/WindowMessages.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The stock event identifiers and the control's own.
inline constexpr DISPID kModelessEditorClosedEvent = 1;
inline constexpr DISPID kDblClickEvent = -601;
inline constexpr DISPID kMouseDownEvent = -605;

// A control's identity in the module's class table: its class identifier, the type name string and its
// two property pages, general first.
CLSID ControlClassId(const char* progId);
UINT ControlTypeNameId(const char* progId);
std::vector<CLSID> ControlPropertyPageIds(const char* progId);

template <class Derived>
class COleControl
    : public IOwnerControl,
      public CControlObject<Derived, IConnectionPointContainer, IPersistPropertyBag, ISpecifyPropertyPages> {
public:
  // IOwnerControl
  void InvalidateControl() override {}
  void InvalidateWindow() override {}
  void SetModifiedFlag(bool modified) override { m_modified = modified; }
  TargetId GetMessageTarget() const override { return m_window.Id(); }
  // An OLE system colour (high byte 0x80) has no system palette here: it paints as the default.
  COLORREF GetBackgroundColour() const override
  {
    const auto color = static_cast<std::uint32_t>(m_backColor);
    return (color & 0xFF000000U) == 0 ? color : static_cast<COLORREF>(kDefaultBackColor);
  }
  // No host here has modeless windows of its own to hold off: the modal editor's loop disables the
  // host's windows itself.
  void PreModalDialog() override {}
  void PostModalDialog() override {}

  bool IsModified() const { return m_modified; }

  // Delivers the messages posted to the control's message target so far, on the calling thread (the
  // control's); returns how many.
  std::size_t PumpMessages() { return m_window.Pump(); }

  // The stock events, fired by the control's window layer.
  void FireDblClick() { m_events.FireEvent(kDblClickEvent); }
  void FireMouseDown(SHORT button, SHORT shift, LONG x, LONG y)
  {
    m_events.FireEvent(kMouseDownEvent, button, shift, x, y);
  }

  // Resets the control's state: its persisted properties take their defaults and, with no editor open,
  // the document becomes a new basic diagram and the first scene the active one. While an editor is
  // open it still works on the document, which stays.
  void OnResetState()
  {
    ResetProperties();
    if (!this->IsEditorOpen())
      this->NewBasicDiagram();
  }

  // The persistence entry for loading, saving and resetting: the property-set version 1.0 (other
  // versions are converted), the control base's stock exchange, the properties of
  // ExchangeControlProperties with the class's defaults, then "BackColor"; loading applies the colour.
  // False when a save fails or loading meets a version it may not convert.
  bool DoPropExchange(CPropExchange& px)
  {
    if (!px.ExchangeVersion(kControlPropertyVersion, true))
      return false;
    bool ok = ExchangeStockProps(px);
    ok = ExchangeControlProperties(px, *this, Derived::kPropertyDefaults) && ok;
    LONG backColor = GetBackColor();
    ok = PX_Color(px, "BackColor", backColor, kDefaultBackColor) && ok;
    if (px.IsLoading())
      SetBackColor(backColor);
    return ok;
  }

  // IPersistPropertyBag: a new, loaded or saved control is unmodified (a save only when asked to).
  HRESULT GetClassID(CLSID* clsid) override
  {
    if (!clsid)
      return E_POINTER;
    *clsid = GetClassID();
    return S_OK;
  }
  HRESULT InitNew() override
  {
    OnResetState();
    SetModifiedFlag(false);
    return S_OK;
  }
  HRESULT Load(IPropertyBag* bag) override
  {
    if (!bag)
      return E_POINTER;
    CPropExchange px(CPropExchange::Mode::Load, bag);
    const bool ok = DoPropExchange(px);
    SetModifiedFlag(false);
    return ok ? S_OK : E_FAIL;
  }
  HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL) override
  {
    if (!bag)
      return E_POINTER;
    CPropExchange px(CPropExchange::Mode::Save, bag);
    if (!DoPropExchange(px))
      return E_FAIL;
    if (clearDirty)
      SetModifiedFlag(false);
    return S_OK;
  }

  CLSID GetClassID() const { return ControlClassId(Derived::kProgId); }
  UINT GetUserTypeNameID() const { return ControlTypeNameId(Derived::kProgId); }
  DWORD GetMiscStatus() const { return kControlMiscStatus; }
  std::vector<CLSID> GetPropPageIDs() const { return ControlPropertyPageIds(Derived::kProgId); }

  // ISpecifyPropertyPages: GetPropPageIDs.
  HRESULT GetPages(std::vector<CLSID>* pages) override
  {
    if (!pages)
      return E_POINTER;
    *pages = GetPropPageIDs();
    return S_OK;
  }

  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override
  {
    return m_events.FindAsOnlyPoint(riid, point);
  }

  // BackColor, the stock background colour (an OLE colour); each set marks the control modified and
  // repaints it.
  LONG GetBackColor() const { return m_backColor; }
  void SetBackColor(LONG color)
  {
    m_backColor = color;
    SetModifiedFlag(true);
    InvalidateControl();
  }

protected:
  // A new control has the defaults of its persisted properties and is unmodified. Under the window
  // layer its messages are delivered from the toolkit's loop.
  COleControl() : CControlObject<Derived, IConnectionPointContainer, IPersistPropertyBag, ISpecifyPropertyPages>(this)
  {
    ResetProperties();
    SetModifiedFlag(false);
    if (const auto runSoon = EditorFrameSlot().Get().runSoon)
      m_window.SetArrivalHook([runSoon, this, alive = m_alive] {
        runSoon([this, alive] {
          if (*alive)
            PumpMessages();
        });
      });
  }
  ~COleControl() override { *m_alive = false; }

private:
  void ResetProperties()
  {
    CPropExchange px(CPropExchange::Mode::Reset);
    DoPropExchange(px);
  }

  // No stock property is exchanged here: the background colour goes by name after the others.
  static bool ExchangeStockProps(CPropExchange& px)
  {
    LONG stockProps = 0;
    return px.Exchange("_StockProps", stockProps, 0);
  }

  void OnMessage(UINT msg, WPARAM, LPARAM)
  {
    if constexpr (Derived::kHandlesEditorClosed)
      if (msg == Messages::kEditorClosed)
        OnModelessEditorClosed();
  }

  // The editor's frame has closed: its changes stay when the user kept them, otherwise the document
  // goes back to the snapshot taken before editing.
  void OnModelessEditorClosed()
  {
    this->SetEditorOpen(false);
    this->SetModelessEditor(nullptr, 0);
    const bool keep = this->GetEditorInstance().GetKeepFlag();
    this->EndEditorRun();
    m_events.FireEvent(kModelessEditorClosedEvent, static_cast<SHORT>(keep ? 1 : 0));
  }

  bool m_modified = false;
  // Cleared when the control goes, so deliveries scheduled before find it gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  LONG m_backColor = 0xFFFFFF;
  CConnectionPoint m_events{*this, Derived::kEventsIid};
  QueuedMessageTarget m_window{[this](UINT msg, WPARAM wParam, LPARAM lParam) { OnMessage(msg, wParam, lParam); }};
};
