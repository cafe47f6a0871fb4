// SPDX-License-Identifier: MIT
#include "list/list_command.h"

#include "get/get_command.h"
#include "report/json_text.h"

#include <string>
#include <vector>

namespace kwini {
namespace {

// {"schema", "file", "sections": [{"name"}]}, or {"schema", "file",
// "section", "keys": [{"name"}]}: a name as an object, so that one that is
// no UTF-8 has its "name_bytes" beside it.
void PrintJson(const Command& command, const std::vector<std::string>& names, std::FILE* out) {
    const std::string array = Array(names, [](const std::string& name) {
        return "{" + Field("name", name) + "}";
    });
    PrintObject(command.file,
                command.hasSection ? Field("section", command.section) + ",\"keys\":" + array
                                   : "\"sections\":" + array,
                out);
}

}  // namespace

int ListNames(const Command& command, std::FILE* out, std::FILE* err) {
    OpenedFile opened;
    if (!OpenForLibrary(command, &opened, err)) return 2;
    const std::optional<std::vector<std::string>> names =
        command.hasSection ? opened.file->keys(command.section)
                           : std::optional<std::vector<std::string>>(opened.file->sections());
    if (!names) {
        std::fprintf(err, "kwini: no section [%s] in %s (kwini dump shows the ones found)\n",
                     command.section.c_str(), command.file.c_str());
        return 1;
    }
    if (command.json) {
        PrintJson(command, *names, out);
        return 0;
    }
    for (const std::string& name : *names) {
        std::fwrite(name.data(), 1, name.size(), out);
        std::fputc(command.nulEnded ? '\0' : '\n', out);
    }
    return 0;
}

}  // namespace kwini
