// kwini dump: every section and key line the library can see, and whether a
// lookup of its names lands on it or on an earlier line that shadows it.
#ifndef KWINI_ANALYSIS_RESOLVE_FILE_H
#define KWINI_ANALYSIS_RESOLVE_FILE_H

#include "analysis/ini_text.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kwini {

struct ResolvedKey {
    std::size_t line;
    std::string name;
    std::string value;      // as handed out when this line is the one found
    bool found;             // a lookup of section and name lands on this line
    std::size_t foundLine;  // where such a lookup lands instead, 0 for nowhere
};

struct ResolvedSection {
    std::size_t line;
    bool named;              // false for a line that begins with "[" but has no "]"
    std::string name;
    bool first;              // the first header of its name, the one searched
    std::size_t firstLine;   // the first header of the name, when this is not it
    std::vector<ResolvedKey> keys;
};

struct Resolution {
    std::vector<ResolvedKey> beforeFirstHeader;  // never found
    std::vector<ResolvedSection> sections;       // in file order, shadowed ones included
};

Resolution ResolveFile(const IniText& text);

}  // namespace kwini

#endif
