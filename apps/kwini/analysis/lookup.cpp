#include "analysis/lookup.h"

namespace kwini {

Lookup LookUp(const IniText& text, const std::string& section, const std::string& key) {
    const std::size_t header = text.Find(0, "\r\n[" + section + "]");
    if (header == kNowhere) return Lookup{};
    return LookUpInSection(text, header, key);
}

Lookup LookUpInSection(const IniText& text, std::size_t header, const std::string& key) {
    Lookup lookup;
    lookup.header = header;
    lookup.nextHeader = text.Find(lookup.header + 1, "\r\n[");
    const std::string keyPattern = "\r\n" + key + "=";
    lookup.keyLine = text.Find(lookup.header, keyPattern);
    if (lookup.keyLine == kNowhere) return lookup;
    if (lookup.nextHeader != kNowhere && lookup.keyLine >= lookup.nextHeader) return lookup;

    lookup.found = true;
    lookup.valueStart = lookup.keyLine + keyPattern.size();
    // The copy runs to the next CR even past a NUL, trims spaces from there,
    // and the client's string then ends at the first NUL that is left.
    const std::string& framed = text.framed();
    const std::size_t cr = framed.find('\r', lookup.valueStart);
    lookup.rawLength = cr - lookup.valueStart;
    std::string copied = framed.substr(lookup.valueStart, lookup.rawLength);
    while (!copied.empty() && copied.back() == ' ') copied.pop_back();
    lookup.value = copied.substr(0, copied.find('\0'));
    return lookup;
}

}  // namespace kwini
