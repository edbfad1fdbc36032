#pragma once
// A shoulder: a region at the edge of the street.

#include "streets/components/kSCRgn.h"

class kSCShldr : public kSCRgn {
  DECLARE_SERIAL(kSCShldr)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kRemoveText = 5482;

  kSCShldr() = default;
  explicit kSCShldr(std::int32_t width) : kSCRgn(width) {}

  // Schema byte, the whole region form.
  void Serialize(CArchive& ar) override;
  std::string Qry_Keyword() const override { return "shoulder"; }
  std::string Qry_RemoveLabel() const override;
  UINT Qry_PropertyDialogId() const override;
  std::unique_ptr<kShape> Clone() const override;
};
