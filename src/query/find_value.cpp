#include "query/find_value.h"

#include "cache/registry.h"
#include "platform/platform.h"
#include "query/locate_value.h"

namespace kwinifile {

FoundValue FindValue(const char* fileName, const char* section, const char* key) {
    FoundValue found{TheRegistry().FindEntry(fileName, false)};
    if (!found.text) return found;
    const ValueLocation location = LocateValue(found.text.get(), found.text.searchLength, section,
                                               key, platform::AnsiLeadBytes());
    if (location.found()) found.value = found.text.get() + location.value;
    return found;
}

}  // namespace kwinifile
