// SPDX-License-Identifier: MIT
#include "query/registry_read.h"

#include "platform/platform.h"
#include "query/locate_value.h"

namespace kwinifile {

const char* RegistryRead::Find(const char* fileName, const char* section, const char* key) {
    const IniText* text = mark_.Find(fileName);
    if (text == nullptr) return nullptr;
    const ValueLocation location =
        LocateValue(text->get(), text->searchLength, section, key, platform::AnsiLeadBytes());
    return location.found() ? text->get() + location.value : nullptr;
}

}  // namespace kwinifile
