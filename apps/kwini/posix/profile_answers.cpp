// SPDX-License-Identifier: MIT
#include "compare/profile_answers.h"

namespace kwini {

// Reads the bytes through ReadAsProfile under AnsiProfileCodePage and turns that into answers.
std::vector<ProfileAnswer> AskProfileFunctions(std::string_view bytes) {
    return ProfileAnswers(ReadAsProfile(bytes, AnsiProfileCodePage()));
}

}  // namespace kwini
