#pragma once
// "Proxy Server": edits the [ProxyServer] settings of app.ini on their own. It reads them when it
// opens and writes them on OK; the password goes to the desktop's secret store, never to app.ini.

#include "attributes/ui/options/OptionFields.h"
#include "attributes/ui/options/OptionsStore.h"

#include <cstdint>
#include <memory>
#include <wx/dialog.h>

class wxCommandEvent;

class CDlgProxyServer : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 10020;

  // `store` null reads and writes app.ini.
  explicit CDlgProxyServer(IOptionsStore* store = nullptr);

  // Loads the layout over the parent and shows the stored settings; false without the layout.
  bool Create(wxWindow* parent);
  // What OK does: the settings written, the password kept in the secret store.
  void Accept();
  const ProxyServerFields& Values() const { return m_proxy; }

private:
  void OnOk(wxCommandEvent& event);

  std::unique_ptr<IOptionsStore> m_ownStore;
  IOptionsStore* m_store;
  ProxyServerFields m_proxy;
};

// Runs the dialog modally over the parent; true when it ended with OK.
bool RunProxyServerDialog(wxWindow* parent);
