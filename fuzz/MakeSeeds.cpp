// Writes the harnesses' seed corpora with the project's own writers: quenda-fuzz-seeds FOLDER makes
// FOLDER/<harness>/<seed> for every harness. The checked-in corpora in fuzz/corpus were made so;
// regression inputs sit beside them, named after what they once broke. The seeds are written by
// families, one a file in the room of the subsystem whose stored forms they hold (fuzz/SeedFamilies.h).
//
// Zip archives and rich text have no writer of ours: their seeds come from minizip's writer and from
// text as other programs write it.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  seeds::SetSeedFolder(argv[1]);
  try {
    seeds::WriteFigureSeeds();
    seeds::WriteShapeSeeds();
    seeds::WriteMeasureSeeds();
    seeds::WriteDrawingSeeds();
    seeds::WriteWebDrawingSeeds();
    seeds::WriteStreetSeeds();
    seeds::WriteLineShapeSeeds();
    seeds::WriteSymbolShapeSeeds();
    seeds::WriteStructureSeeds();
    seeds::WriteCircuitSeeds();
    seeds::WriteFormLayoutSeeds();
    seeds::WriteCalloutSeeds();
    seeds::WriteCraterSeeds();
    seeds::WriteFormSeeds();
    seeds::WriteBinaryFileSeeds();
    seeds::WriteTextFileSeeds();
    seeds::WritePictureJobSeeds();
    seeds::WriteExifSeeds();
    seeds::WriteCoreSeeds();
    seeds::WriteControlSeeds();
    seeds::WriteCasebookSeeds();
    seeds::WriteSymbolFileSeeds();
    seeds::WriteTemplateSeeds();
    seeds::WriteSpellSeeds();
    seeds::WriteBridgeCallSeeds();
    seeds::WriteGeoCodeSeeds();
    seeds::WriteDxfSeeds();
    seeds::WriteCasebookReplySeeds();
    seeds::WriteCaseZerurizListSeeds();
    seeds::WriteExplorerInboxSeeds();
    seeds::WriteMobileArchiveSeeds();
    seeds::WriteMobileJsonSeeds();
    seeds::WriteOptionSettingsSeeds();
    seeds::WritePropBarSeeds();
    seeds::WriteOptionTextsSeeds();
    seeds::WriteWmsCapabilitiesSeeds();
    seeds::WriteGeneratorSeeds();
    seeds::WriteQuillworkDataSeeds();
    seeds::WriteFirstMatchSeeds();
    seeds::WriteWordPicturesSeeds();
    seeds::WriteSlideFillingSeeds();
    seeds::WriteSlideUpdateSeeds();
    seeds::WriteBookmarkFillSeeds();
    seeds::WriteZerurizSelectionSeeds();
    seeds::WriteCustomColorsSeeds();
    seeds::WriteImageShapeSeeds();
    seeds::WriteMapExtentSeeds();
    seeds::WriteTransferNameSeeds();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
