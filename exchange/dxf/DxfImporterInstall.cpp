#include "exchange/dxf/DxfImporterInstall.h"

#include "drawing/layerservices/DxfImportServices.h"
#include "exchange/dxf/CDxfImporter.h"
#include "shapes-symbols/symbol/kRSymb.h"

void InstallDxfImporter()
{
  DxfImportServices services;
  // One importer for each import, as it holds the file's pairs and layers while it reads.
  services.import = [](const std::string& path, const kDgmScale& scale, int showProgress,
                       std::string& message) -> std::unique_ptr<kShape> {
    CDxfImporter importer;
    return importer.Import(path, scale, showProgress, message);
  };
  SetDxfImportServices(std::move(services));
}
