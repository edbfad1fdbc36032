#pragma once
// The entry item of a drawing viewport or a rich text box: the window's single transparent button
// lies over it and opens what it shows; a click that enters the item opens it at once.

#include "forms/entry/feItem.h"

class IEntryTranspButton;

class feViewport : public feItem {
public:
  feViewport(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId);

  void Exec_Refresh() override;
  void Exec_Activate(const RECT& rect, const std::optional<POINT>& click) override;
  void Exec_Deactivate() override;
  int Qry_Cursor() const override;
  bool Qry_IsActive() const override;

private:
  IEntryTranspButton* Qry_HoldingButton() const;
};
