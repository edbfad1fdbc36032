#pragma once
// The transient component of a selected shape: its grip handles, in the order the shape gave them,
// built on demand and dropped whenever the shape changes. Never stored.

#include "geometry/figures/CHandlePoint.h"
#include "shapes/kBaseStyle.h"

#include <memory>
#include <vector>

class ksHandleCache : public kBaseStyle {
  DECLARE_DYNAMIC(ksHandleCache)

public:
  using Handles = std::vector<std::unique_ptr<CHandlePoint>>;

  ksHandleCache();
  ~ksHandleCache() override;

  using kBaseStyle::Qry_HandleCache;
  const ksHandleCache* Qry_HandleCache() const override { return this; }

  const Handles& Qry_Handles() const { return m_handles; }
  Handles& Qry_Handles() { return m_handles; }

private:
  Handles m_handles;
};
