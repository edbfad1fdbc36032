#pragma once
// The seed writer's families, one a file in the room of the subsystem whose stored forms they hold; each
// writes all of its harnesses' seeds into the seed folder (fuzz/SeedWriter.h).

namespace seeds {

void WriteBridgeCallSeeds();
void WriteCasebookSeeds();
void WriteControlSeeds();
void WriteCoreSeeds();
void WriteDrawingSeeds();
void WriteDxfSeeds();
void WriteCasebookReplySeeds();
void WriteCaseZerurizListSeeds();
void WriteExplorerInboxSeeds();
void WriteMobileArchiveSeeds();
void WriteMobileJsonSeeds();
void WriteFormSeeds();
void WriteGeoCodeSeeds();
void WriteMeasureSeeds();
void WriteBinaryFileSeeds();
void WriteTextFileSeeds();
void WritePictureJobSeeds();
void WriteExifSeeds();
void WriteFigureSeeds();
void WriteShapeSeeds();
void WriteCalloutSeeds();
void WriteCraterSeeds();
void WriteLineShapeSeeds();
void WriteSymbolShapeSeeds();
void WriteWebDrawingSeeds();
void WriteSpellSeeds();
void WriteStreetSeeds();
void WriteCircuitSeeds();
void WriteFormLayoutSeeds();
void WriteStructureSeeds();
void WriteSymbolFileSeeds();
void WriteTemplateSeeds();
void WriteOptionSettingsSeeds();
void WritePropBarSeeds();
void WriteOptionTextsSeeds();
void WriteWmsCapabilitiesSeeds();
void WriteGeneratorSeeds();
void WriteQuillworkDataSeeds();
void WriteFirstMatchSeeds();
void WriteWordPicturesSeeds();
void WriteSlideFillingSeeds();
void WriteSlideUpdateSeeds();
void WriteBookmarkFillSeeds();
void WriteZerurizSelectionSeeds();
void WriteCustomColorsSeeds();
void WriteImageShapeSeeds();
void WriteMapExtentSeeds();
void WriteTransferNameSeeds();

}  // namespace seeds
