#pragma once
// A control's property page as a COM object of the module: the page's dialog layout from the language
// library, shown without waiting, filled from the objects it edits; OK applies the fields and closes
// it, Cancel closes it. The module makes one for each page class identifier of the controls.

#include "com/interfaces/IPropertyPage.h"
#include "com/objects/CComObject.h"
#include "control/properties/COlePropertyPage.h"

#include <memory>
#include <string>

class wxDialog;

class CPropertyPageDialog : public CComObject<IPropertyPage> {
public:
  explicit CPropertyPageDialog(std::unique_ptr<COlePropertyPage> page);

  HRESULT SetObjects(ULONG count, IUnknown** objects) override;
  HRESULT Activate(void* parent) override;
  HRESULT Deactivate() override;
  HRESULT Apply() override;
  HRESULT GetTitle(std::string* title) override;

  // The page's dialog while it is shown; null otherwise.
  wxDialog* GetDialog() const { return m_dialog; }

private:
  ~CPropertyPageDialog() override;

  std::unique_ptr<COlePropertyPage> m_page;
  wxDialog* m_dialog = nullptr;
};

// Makes the page classes of the controls creatable; the module does this at start-up.
void RegisterPropertyPageClasses();
