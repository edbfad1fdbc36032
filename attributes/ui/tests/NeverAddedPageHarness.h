#pragma once
// The pages the sheet builds but never shows, each hosted alone in a test dialog: the sheet that owns
// the pages is built (never shown) and the page of a template number goes into a plain sheet.

#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/tests/OptionPageHarness.h"

#include <memory>
#include <string>

class NeverAddedPagesTest : public OptionPageHarness {
protected:
  NeverAddedPagesTest()
  {
    m_strings.Set(6404, "Browse for Logo Image");
    m_strings.Set(6405, "Image Files (JPG, TIF, BMP, GIF, ...)|*.BMP;*.JPG;*.GIF;*.PCX;*.PNG;*.TGA;*.TIF||");
  }
  ~NeverAddedPagesTest() override
  {
    // Gone before the sheet that owns its page.
    delete m_dialog;
    DispatchPendingEvents();
  }

  // The sheet that owns the pages (never shown), and the page of that number alone in a dialog.
  template <class Page>
  Page& Host(UINT templateId)
  {
    m_owner =
        std::make_unique<CKVProperty>("", nullptr, nullptr, nullptr, 0, FakeOptionsEnvironment(m_effects), &m_store);
    m_pagesOwner = m_owner.get();
    auto& page = dynamic_cast<Page&>(*m_owner->GetOptionPage(templateId));
    m_dialog = new CMFCPropertySheet("Test");
    m_dialog->AddPage(&page);
    EXPECT_TRUE(m_dialog->CreateSheet(nullptr));
    m_dialog->Show();
    DispatchPendingEvents();
    EXPECT_EQ(m_owner->GetPageIndex(&page), -1);
    return page;
  }
  std::string HostedText(COptionPage& page, UINT control) { return GetControlText(page, control); }
  bool Checked(COptionPage& page, UINT control) { return IsControlChecked(page, control); }

  std::unique_ptr<CKVProperty> m_owner;
  CMFCPropertySheet* m_dialog = nullptr;
};
