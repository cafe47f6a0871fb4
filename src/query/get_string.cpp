// SPDX-License-Identifier: MIT
// KwIniFileGetString.
#include "kwinifile.h"

#include "query/copy_value.h"
#include "query/find_value.h"

tagKWINIFILERESULT KWINIFILE_CALL KwIniFileGetString(const char* fileName, const char* section,
                                                     const char* key, char* buffer,
                                                     uint32_t bufferSize, uint32_t* requiredSize) {
    if (fileName == nullptr || section == nullptr || key == nullptr) return KWINIFILE_INVALIDARG;
    const kwinifile::FoundValue found(fileName, section, key);
    if (found.value() == nullptr) return KWINIFILE_FAILED;
    return kwinifile::CopyValue(found.value(), buffer, bufferSize, requiredSize);
}
