#pragma once
// What the application core uses of the template library manager. The template library registers its
// manager through the module's start-up glue; until then the slot stays empty.

#include "core/seams/libraries/ITemplateDictionary.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ITemplateMgr {
public:
  // The icon of one template file as Base64 text; empty on failure.
  using IconCallback = std::function<std::string(const std::string& templatePath)>;

  virtual ~ITemplateMgr() = default;

  // Sets the loading state when it is clear (the template library may do this inside Initialize).
  virtual void MarkLoading() = 0;
  // Loads the library and its cache; runs on the template loader thread. 0 on success, also at once
  // when the dictionary is already loaded.
  virtual std::int32_t Initialize(const std::vector<std::string>& templateFolders, const std::string& languageCode,
                                  const std::string& programFolder, const std::string& dataFolder,
                                  const std::string& userFolder, int autoUpdateCache, const IconCallback& getIcon) = 0;
  virtual ITemplateDictionary* GetDictionary() = 0;
};
