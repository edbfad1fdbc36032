#pragma once
// What the attachment list tests share: a desktop that records which thread asks it for icons, a
// work folder for the type samples, current globals and the image services, all put back afterwards.

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/FileTypeProvider.h"
#include "core/seams/libraries/ImageServices.h"
#include "core/seams/module/ModuleHooks.h"
#include "gdi/dc/CDC.h"
#include "images/startup/ImagesStartup.h"
#include "imaging/CISImageEx.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace attachment_lists_test {

// Names every file "<name> (desktop)" of type "<EXT> document"; icons of a solid colour, except for
// the extensions listed as iconless. Records the thread of every icon request.
class RecordingFileTypes : public IFileTypeProvider {
public:
  FileTypeDescription Describe(const std::string& path) override
  {
    const std::filesystem::path file(path);
    return {file.filename().string() + " (desktop)", file.extension().string() + " document"};
  }
  std::optional<IconImage> TypeIcon(const std::string& path, int size) override
  {
    const std::lock_guard<std::mutex> lock(mutex);
    iconThreads.push_back(std::this_thread::get_id());
    for (const std::string& extension : iconless) {
      if (std::filesystem::path(path).extension() == extension)
        return std::nullopt;
    }
    IconImage icon{CBitmap(size, size), CBitmap()};
    CDC color = CDC::ForBitmap(icon.color);
    color.FillSolidRect(0, 0, size, size, kIconColor);
    return icon;
  }

  static constexpr COLORREF kIconColor = RGB(0, 160, 0);
  std::mutex mutex;
  std::vector<std::thread::id> iconThreads;
  std::vector<std::string> iconless;
};

// The desktop, globals, work folder and images of one test.
class AttachmentListEnvironment {
public:
  AttachmentListEnvironment()
  {
    m_previousGlobals = SetCurrentGlobals(&m_globals);
    m_previousProvider = SetFileTypeProvider(m_types);
    m_previousImages = GetImageServices();
    ModuleHooks hooks;
    InstallImages(hooks);
  }
  ~AttachmentListEnvironment()
  {
    InstallImageServices(m_previousImages);
    SetFileTypeProvider(m_previousProvider);
    SetCurrentGlobals(m_previousGlobals);
  }
  AttachmentListEnvironment(const AttachmentListEnvironment&) = delete;
  AttachmentListEnvironment& operator=(const AttachmentListEnvironment&) = delete;

  // A `width` x `height` picture of one colour saved as PNG.
  static void WritePicture(const std::filesystem::path& file, COLORREF colour, int width = 40, int height = 30)
  {
    CISImageEx picture;
    ASSERT_EQ(picture.Create(width, height, 24), 0);
    ASSERT_EQ(picture.Fill(colour), 0);
    ASSERT_EQ(picture.SaveFile(file.string(), ImageType::kPng), 0);
  }

  TempFolder m_work{"quenda-lists-work"};
  TempProfile m_profile{"[Folders]\nAppData=" + m_work.Path().string() + "\n"};
  kGlobals m_globals;
  std::shared_ptr<RecordingFileTypes> m_types = std::make_shared<RecordingFileTypes>();

private:
  kGlobals* m_previousGlobals = nullptr;
  std::shared_ptr<IFileTypeProvider> m_previousProvider;
  ImageServices m_previousImages;
};

}  // namespace attachment_lists_test
