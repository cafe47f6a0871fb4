// SPDX-License-Identifier: MIT
#include "compare/profile_answers.h"

namespace kwini {

std::vector<ProfileAnswer> AskProfileFunctions(const std::string& bytes) {
    return ProfileAnswers(ReadAsProfile(bytes, AnsiProfileCodePage()));
}

}  // namespace kwini
