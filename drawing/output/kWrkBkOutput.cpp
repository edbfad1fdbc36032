// The scene output of the workbook: a diagram exported to a file, a variant or an FTP URL, and its
// dimension in feet or metres.

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "com/variants/Bstr.h"
#include "com/variants/Variant.h"
#include "core/files/FileHelpers.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/WorkbookResult.h"
#include "drawing/workbook/kWrkBk.h"

#include <string>
#include <system_error>

namespace {
// Exports one scene of the workbook to a destination, and measures a scene's extent. Each export
// looks the scene up by number, turns inches into integer units and calls an export method of
// kDrawing, whose error text fills the refusal's first placeholder. The byte array, Base64, text
// and URL exports hand ExportScene a lambda with their own call. The file export runs its own
// sequence, because it conforms the layers and probes the target before it writes.
constexpr UINT kExportProbeString = 5635;   // "%1"
constexpr UINT kExportFailedString = 5636;  // "%1 (%2)"
constexpr UINT kExportTextString = 5637;    // "%1"
constexpr UINT kExportUrlString = 5638;     // "%1"
constexpr UINT kExportBytesString = 5645;   // "%1"
constexpr UINT kProbeErrorString = 5142;    // "ExportToFile error %1"
constexpr UINT kFileExistsString = 6763;    // "ExportToFile: File already exists"
constexpr std::size_t kMaxSystemText = 255;
constexpr double kExportUnitsPerInch = 2540.0;

// Ok when nothing is at the path; a refusal 5635 when a file is there or the probe fails for another
// cause than a missing file.
kResult ProbeExportTarget(const std::string& fileName)
{
  CFile file;
  CFileException error(CFileException::none);
  // Reading with no sharing denied finds a file that another program holds open, and creates
  // nothing when the name is free. A file that exists but cannot be opened ends in the refusal
  // below.
  if (file.Open(fileName, CFile::modeRead | CFile::shareDenyNone, &error)) {
    file.Abort();
    return WorkbookRefusal(kExportProbeString, __LINE__).Arg1(LoadResString(kFileExistsString));
  }
  if (IsMissingFileCause(error.m_cause))
    return WorkbookOk(__LINE__);
  // The refusal joins two codes: the exception's cause as a number and the system's own text for
  // the OS error. Denied access gives "ExportToFile error 5 - " and that text, cut to 255 bytes.
  const std::string systemText = std::system_category().message(error.m_lOsError).substr(0, kMaxSystemText);
  const std::string cause = FormatNumberedMessage(kProbeErrorString, {std::to_string(static_cast<int>(error.m_cause))});
  return WorkbookRefusal(kExportProbeString, __LINE__).Arg1(cause + " - " + systemText);
}
}  // namespace

// One unit is a hundredth of a millimetre, so 8.5 inches give 21590. Truncation can lose a unit:
// 0.7 as a float lies just below 0.7 and gives 1777, not 1778. The product must fit an int.
int InchesToExportUnits(float inches)
{
  // The float widens exactly to double; the product truncates toward zero.
  return static_cast<int>(static_cast<double>(inches) * kExportUnitsPerInch);
}

// Refuses to overwrite: any file already at the target ends the export before the image is
// written.
kResult kWrkBk::Exec_ExportSceneToFile(std::int16_t sceneNumber, const std::string& fileName, short colorBits,
                                       short resolution, float width, float height, float margin,
                                       const std::string& options)
{
  kDrawing* scene = nullptr;
  kResult result = Qry_SceneByNbr(sceneNumber, scene);
  if (!result.m_ok)
    return result;
  // Comes before the probe, so the layers are conformed even when the target is then refused.
  scene->Exec_ConformLayers();
  // Drops trailing spaces only; leading spaces and tabs stay. "a.jpg  " has its last other
  // character at index 4, so 5 characters are kept. With nothing but spaces, npos + 1 wraps to 0
  // and the name becomes empty.
  const std::string trimmed = fileName.substr(0, fileName.find_last_not_of(' ') + 1);
  result = ProbeExportTarget(trimmed);
  if (!result.m_ok)
    return result;
  std::string error;
  if (!scene->Exec_ExportImage(trimmed, colorBits, resolution, options, InchesToExportUnits(width),
                               InchesToExportUnits(height), InchesToExportUnits(margin), error))
    // The second placeholder names the file, so the host never sees a literal "%2".
    return WorkbookRefusal(kExportFailedString, __LINE__).Arg1(error).Arg2(trimmed);
  return result;
}

kResult kWrkBk::Exec_ExportSceneToByteArray(std::int16_t sceneNumber, VARIANT& bytes, const std::string& format,
                                            short colorBits, short resolution, float width, float height, float margin,
                                            const std::string& options)
{
  return ExportScene(sceneNumber, width, height, margin, kExportBytesString,
                     [&](kDrawing& scene, int w, int h, int m, std::string& error) {
                       return scene.Exec_ExportImageToByteArray(bytes, format, colorBits, resolution, options, w, h, m,
                                                                error);
                     });
}

kResult kWrkBk::Exec_ExportSceneToBase64(std::int16_t sceneNumber, VARIANT& text, const std::string& format,
                                         short colorBits, short resolution, float width, float height, float margin,
                                         const std::string& options)
{
  // Shares its refusal number with the byte array export, so the number alone does not tell the
  // two apart.
  return ExportScene(
      sceneNumber, width, height, margin, kExportBytesString,
      [&](kDrawing& scene, int w, int h, int m, std::string& error) {
        std::string base64;
        if (!scene.Exec_ExportImageToBase64(base64, format, colorBits, resolution, options, w, h, m, error))
          return false;
        // Reached only on success, so a failed export leaves the caller's variant as it was.
        // Clearing frees what it held before the type is overwritten, which requires an
        // initialized variant on entry. The caller then owns the new BSTR.
        VariantClear(&text);
        text.vt = VT_BSTR;
        text.bstrVal = BstrFromUtf8(base64);
        return true;
      });
}

kResult kWrkBk::Exec_ExportSceneToText(std::int16_t sceneNumber, VARIANT& text, const std::string& format,
                                       short colorBits, short resolution, float width, float height, float margin,
                                       const std::string& options)
{
  return ExportScene(sceneNumber, width, height, margin, kExportTextString,
                     [&](kDrawing& scene, int w, int h, int m, std::string& error) {
                       return scene.Exec_ExportImageToLetterVariant(text, format, colorBits, resolution, options, w, h,
                                                                    m, error);
                     });
}

kResult kWrkBk::Exec_ExportSceneToUrl(std::int16_t sceneNumber, const std::string& url, short colorBits,
                                      short resolution, float width, float height, float margin,
                                      const std::string& options)
{
  return ExportScene(sceneNumber, width, height, margin, kExportUrlString,
                     [&](kDrawing& scene, int w, int h, int m, std::string& error) {
                       return scene.Exec_ExportImageToFtp(url, colorBits, resolution, options, w, h, m, error);
                     });
}

// Runs the callback before returning, which is why the callers' lambdas may capture their
// parameters by reference. The callback gets width, height and margin in that order, already
// converted, and returns false after filling the error text.
kResult kWrkBk::ExportScene(std::int16_t sceneNumber, float width, float height, float margin, UINT refusal,
                            const SceneExport& exportScene)
{
  kDrawing* scene = nullptr;
  kResult result = Qry_SceneByNbr(sceneNumber, scene);
  if (!result.m_ok)
    return result;
  std::string error;
  if (!exportScene(*scene, InchesToExportUnits(width), InchesToExportUnits(height), InchesToExportUnits(margin), error))
    return WorkbookRefusal(refusal, __LINE__).Arg1(error);
  return result;
}

// Selector 0 gives the width, any other value the height. An unknown scene gives 0, which a caller
// cannot tell from an empty extent.
float kWrkBk::Qry_SceneDimension(std::int16_t sceneNumber, std::int16_t selector, const std::string& units)
{
  const kDrawing* scene = Qry_Diagram(sceneNumber);
  if (!scene)
    return 0;
  const SRect bounds = scene->Qry_Bounds();
  // 64 bits: the extent of a rectangle across the whole coordinate range does not overflow.
  const std::int64_t logical =
      selector == 0 ? std::int64_t{bounds.right} - bounds.left : std::int64_t{bounds.top} - bounds.bottom;
  const kDgmScale& scale = scene->Qry_Scale();
  const double value = scale.LogicalToWorld(static_cast<double>(logical));
  // Only a capital M in first place selects metres; "m", "Feet" and an empty string all give feet.
  const std::int32_t target = !units.empty() && units[0] == 'M' ? kDgmScale::kMetre : kDgmScale::kFoot;
  // Equal units skip the conversion and its rounding. Otherwise the value goes through metres:
  // 3.048 in a metre scene comes out as about 10 feet.
  if (scale.Qry_WorldUnit() == target)
    return static_cast<float>(value);
  // MetersPerUnit counts a world unit outside 1 to 6 as one metre.
  return static_cast<float>(value * kDgmScale::MetersPerUnit(scale.Qry_WorldUnit()) / kDgmScale::MetersPerUnit(target));
}
