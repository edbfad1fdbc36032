#pragma once
// "Updates": whether to look for major and minor releases and how often. The values live only as
// long as the page: no setting feeds them and none is written from them.

#include "attributes/ui/options/COptionPage.h"

class CCheckUpdatePage : public COptionPage {
public:
  CCheckUpdatePage();

  void StoreControls() override;
  bool ChecksMajor() const { return m_major; }
  bool ChecksMinor() const { return m_minor; }
  int GetDays() const { return m_days; }

protected:
  void OnInitDialog() override;

private:
  bool m_major = true;
  bool m_minor = false;
  int m_days = 30;
};
