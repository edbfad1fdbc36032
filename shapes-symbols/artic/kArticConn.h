#pragma once
// A joint of an articulated symbol: it hangs a child part from a parent part at a point. A child of
// 0 makes an end joint, which marks a point on its parent (the far end of the part) and carries
// nothing. The local point lies in the parts' own coordinates; the world point is where the joint
// stands now, after the placement and the pose.

#include "afx/CObject.h"
#include "geometry/SPoint.h"

#include <cstdint>

class kArticConn : public CObject {
  DECLARE_SERIAL(kArticConn)

public:
  kArticConn() = default;
  kArticConn(std::int32_t parent, std::int32_t child, const SPoint& local)
      : parent(parent), child(child), local(local), world(local)
  {}

  // Parent id, child id (32-bit each), the local and the world point (tagged point forms).
  void Serialize(CArchive& ar) override;

  std::int32_t parent = 0;
  std::int32_t child = 0;
  SPoint local;
  SPoint world;
};
