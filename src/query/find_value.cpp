// SPDX-License-Identifier: MIT
#include "query/find_value.h"

#include "platform/platform.h"
#include "query/locate_value.h"

namespace kwinifile {

// The mark is a member, so it outlasts this constructor and holds in place the text that value_
// points into.
FoundValue::FoundValue(const char* fileName, const char* section, const char* key)
    : mark_(TheRegistry()) {
    const IniText* text = mark_.Find(fileName);
    // value_ keeps the nullptr of its member initializer.
    if (text == nullptr) return;
    const ValueLocation location =
        LocateValue(text->get(), text->searchLength, section, key, platform::AnsiLeadBytes());
    if (location.found()) value_ = text->get() + location.value;
}

}  // namespace kwinifile
