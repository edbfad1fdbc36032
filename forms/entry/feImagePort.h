#pragma once
// The entry item of an image viewport: no control; entering selects the form item in the drawing, so
// the drawing's own selection shows the focus, and leaving clears the selection.

#include "forms/entry/feItem.h"

class feImagePort : public feItem {
public:
  feImagePort(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId);

  void Exec_Activate(const RECT& rect, const std::optional<POINT>& click) override;
  void Exec_Deactivate() override;
  bool Qry_IsActive() const override;
};
