// The library's lookup, step for step, with the places it passed through kept
// so that they can be explained.
#ifndef KWINI_ANALYSIS_LOOKUP_H
#define KWINI_ANALYSIS_LOOKUP_H

#include "analysis/ini_text.h"

#include <cstddef>
#include <string>

namespace kwini {

struct Lookup {
    std::size_t header = kNowhere;      // the CR LF before the section's header
    std::size_t nextHeader = kNowhere;  // the CR LF before the line that ends the section
    std::size_t keyLine = kNowhere;     // the CR LF before the first key line after header
    bool found = false;
    std::size_t valueStart = kNowhere;  // the byte after "=", when found
    std::size_t rawLength = 0;          // bytes up to the CR, trailing spaces included
    std::string value;                  // what KwIniFileGetString hands out
};

// Finds key in section of text as the library does.
Lookup LookUp(const IniText& text, const std::string& section, const std::string& key);

// The rest of LookUp once the section's header has been found at header (the
// CR LF before it): for callers that look up many keys of one section.
Lookup LookUpInSection(const IniText& text, std::size_t header, const std::string& key);

}  // namespace kwini

#endif
