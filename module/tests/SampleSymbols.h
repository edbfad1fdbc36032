#pragma once
// The symbol set of the main job: two vehicles, "Sedan" and "Pickup", seen from above, heading along
// +x, kept as the symbol library keeps its catalogue: the composite catalogue
// Metadata/Composite/en/SymbolMetadata_en.xml and the compound symbol data file
// Data/Composite/SymbolData.cfa, whose stream per symbol holds the symbol's casebook document (its
// first drawing's layer "Symbol" holds the vehicle's shapes). The set is written and read back through
// the library's own manager; the sample scene places its symbols as the library's paint command does.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <memory>
#include <string>

class CSymbolMgr;
class kDgmScale;
class kShape;

namespace sample_casebook {

// The symbol paths of the two vehicles in the set.
extern const char* const kSedanPath;
extern const char* const kPickupPath;

// Length and width of a vehicle of the set, in world units of the scene.
struct VehicleSize {
  std::int32_t length;
  std::int32_t width;
};
VehicleSize SampleVehicleSize(const std::string& symbolPath);

class SampleSymbolSet {
public:
  // The library over the set's folder (input and output tree alike); its user files go to a folder of
  // its own that the set removes again.
  explicit SampleSymbolSet(const std::string& folder);
  ~SampleSymbolSet();
  SampleSymbolSet(const SampleSymbolSet&) = delete;
  SampleSymbolSet& operator=(const SampleSymbolSet&) = delete;

  // Writes the symbols' documents into the data file and the catalogue of their paths, then loads the
  // catalogue back; false with the reason in `error`.
  bool Write(std::string& error);
  // The catalogued symbol at the path, made for a drawing of the scale, turned by `heading` (radians,
  // counter-clockwise from +x), centred on `centre` and filled with `colour`; null with the reason.
  std::unique_ptr<kShape> Place(const std::string& symbolPath, const kDgmScale& scale, const SPoint& centre,
                                double heading, COLORREF colour, std::string& error) const;

private:
  std::string m_folder;
  std::string m_userFolder;
  std::unique_ptr<CSymbolMgr> m_symbols;
};

}  // namespace sample_casebook
