// SPDX-License-Identifier: MIT
// KwIniFileGetString.
#include "kwinifile.h"

#include "query/copy_value.h"
#include "query/get_list.h"
#include "query/registry_read.h"

tagKWINIFILERESULT KWINIFILE_CALL KwIniFileGetString(const char* fileName, const char* section,
                                                     const char* key, char* buffer,
                                                     uint32_t bufferSize, uint32_t* requiredSize) {
    if (fileName == nullptr) return KWINIFILE_INVALIDARG;
    if (section == nullptr || key == nullptr)
        return kwinifile::GetList(fileName, section, buffer, bufferSize, requiredSize);
    kwinifile::RegistryRead lookup;
    const char* found = lookup.Find(fileName, section, key);
    if (found == nullptr) return KWINIFILE_FAILED;
    return kwinifile::CopyValue(found, buffer, bufferSize, requiredSize);
}
