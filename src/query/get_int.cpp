// SPDX-License-Identifier: MIT
// KwIniFileGetInt and KwIniFileGetIntWithDefault.
#include "kwinifile.h"

#include "query/copy_value.h"
#include "query/registry_read.h"
#include "query/parse_decimal.h"

namespace {

// Room for any number this library reads: a value of 32 bytes or more,
// trailing spaces counted, is refused rather than cut.
constexpr uint32_t kValueBufferSize = 32;

// *value is written only on KWINIFILE_OK. An absent argument is refused
// before anything is looked at.
tagKWINIFILERESULT ReadInt(const char* fileName, const char* section, const char* key,
                           int32_t* value) {
    if (fileName == nullptr || section == nullptr || key == nullptr || value == nullptr) {
        return KWINIFILE_INVALIDARG;
    }
    kwinifile::RegistryRead lookup;
    const char* found = lookup.Find(fileName, section, key);
    if (found == nullptr) return KWINIFILE_FAILED;
    char digits[kValueBufferSize];
    const tagKWINIFILERESULT copied =
        kwinifile::CopyValue(found, digits, kValueBufferSize, nullptr);
    if (copied != KWINIFILE_OK) return copied;
    *value = kwinifile::ParseDecimal(digits);
    return KWINIFILE_OK;
}

}  // namespace

tagKWINIFILERESULT KWINIFILE_CALL KwIniFileGetInt(const char* fileName, const char* section,
                                                  const char* key, int32_t* value) {
    return ReadInt(fileName, section, key, value);
}

int32_t KWINIFILE_CALL KwIniFileGetIntWithDefault(const char* fileName, const char* section,
                                                  const char* key, int32_t defaultValue) {
    int32_t value = defaultValue;
    ReadInt(fileName, section, key, &value);
    return value;
}
