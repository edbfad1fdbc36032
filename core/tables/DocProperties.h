/*
 * Gives names to the 16-bit numbers that select a casebook document's properties: GetDocProperty
 * takes such a number, and Qry_DocPropertyInt reads the text behind it as an integer. The numbers
 * run from 1 to 27 and again from 33 to 35.
 */
#pragma once
// Document property numbers: the document's own numbering, apart from the one shapes and drawings
// share (core/tables/ShapeProperties.h).

#include <cstdint>

inline constexpr std::uint16_t kDocPropFsMasterFile = 1;
inline constexpr std::uint16_t kDocPropFsDescription = 2;
inline constexpr std::uint16_t kDocPropFsVersion = 3;
inline constexpr std::uint16_t kDocPropFsUpdateFrom = 4;
inline constexpr std::uint16_t kDocPropFsXmlRoot = 5;
inline constexpr std::uint16_t kDocPropFsBusinessRules = 6;
inline constexpr std::uint16_t kDocPropFsCaseWizardHelp = 7;
inline constexpr std::uint16_t kDocPropFsCaseNameFormat = 8;
inline constexpr std::uint16_t kDocPropFsCustSettings = 9;
inline constexpr std::uint16_t kDocPropFsImageDefaultUp = 10;
inline constexpr std::uint16_t kDocPropFsImage1Up = 11;
inline constexpr std::uint16_t kDocPropFsImage2Up = 12;
inline constexpr std::uint16_t kDocPropFsImage4Up = 13;
inline constexpr std::uint16_t kDocPropFsImage6Up = 14;
inline constexpr std::uint16_t kDocPropFsImage8Up = 15;
inline constexpr std::uint16_t kDocPropFsImageMetadata = 16;
inline constexpr std::uint16_t kDocPropFsAttachMetadata = 17;
inline constexpr std::uint16_t kDocPropFsImageThumbnails = 18;
inline constexpr std::uint16_t kDocPropFsGroupName = 19;
inline constexpr std::uint16_t kDocPropFsAllowedApps = 20;
// Closes the Fs numbers that run from 1 to 21; kDocPropFsGuid, at 33, lies outside that range.
inline constexpr std::uint16_t kDocPropFsLastVal = 21;
inline constexpr std::uint16_t kDocPropDocType = 22;
inline constexpr std::uint16_t kDocPropDocVerCreated = 23;
inline constexpr std::uint16_t kDocPropDocVerLastSave = 24;
inline constexpr std::uint16_t kDocPropDocCasebookId = 25;
inline constexpr std::uint16_t kDocPropKvdSceneBkProp = 26;
inline constexpr std::uint16_t kDocPropDocPrintSettings = 27;
// Numbers 28 to 32 have no name here, so a loop over 1 to 35 also meets numbers without a
// constant.
inline constexpr std::uint16_t kDocPropFsGuid = 33;
inline constexpr std::uint16_t kDocPropDocLatitude = 34;
inline constexpr std::uint16_t kDocPropDocLongitude = 35;
