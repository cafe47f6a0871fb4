// SPDX-License-Identifier: MIT
#include "query/get_list.h"

#include "cache/registry.h"
#include "platform/platform.h"
#include "query/copy_list.h"
#include "query/list_names.h"
#include "query/locate_value.h"

namespace kwinifile {

// The mark holds the text in place for the walk and the copy, as a query's
// does.
tagKWINIFILERESULT GetList(const char* fileName, const char* section, char* buffer,
                           std::uint32_t size, std::uint32_t* requiredSize) {
    IniFileRegistry::ReadMark mark(TheRegistry());
    const IniText* const text = mark.Find(fileName);
    if (text == nullptr) return KWINIFILE_FAILED;
    const platform::LeadByteSet& leadBytes = platform::AnsiLeadBytes();
    std::size_t header = kNotFound;
    if (section != nullptr) {
        header = LocateHeader(text->get(), text->searchLength, section, leadBytes);
        if (header == kNotFound) return KWINIFILE_FAILED;
    }
    if (buffer == nullptr && requiredSize == nullptr) return KWINIFILE_INVALIDARG;
    ListCopy list(buffer, size);
    if (section == nullptr) {
        ListSections(text->get(), text->searchLength, leadBytes, list);
    } else {
        ListKeys(text->get(), text->searchLength, header, leadBytes, list);
    }
    return list.Finish(requiredSize);
}

}  // namespace kwinifile
