#include "query/find_value.h"

#include "cache/registry.h"
#include "platform/platform.h"
#include "query/locate_value.h"

namespace kwinifile {

const char* FindValue(const char* fileName, const char* section, const char* key, IniText* text) {
    *text = TheRegistry().FindEntry(fileName, false);
    if (!*text) return nullptr;
    return LookUpValue(text->get(), text->searchLength, section, key, platform::AnsiLeadBytes());
}

}  // namespace kwinifile
