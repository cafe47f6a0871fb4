/* SPDX-License-Identifier: MIT */
// The profile functions' answers and kwini compare's differences, which
// are handed out one by one, kept to be looked at whole.
#ifndef KWINIFILE_TEST_KWINI_HELD_ANSWERS_H
#define KWINIFILE_TEST_KWINI_HELD_ANSWERS_H

#include "compare/compare_file.h"
#include "compare/profile_reading.h"

#include <string>
#include <vector>

namespace kwinifile_test {

struct HeldAnswer {
    std::string section, key, value;
};

// Keeps what answer is handed to it in answers.
inline kwini::ProfileAnswerSink HoldInto(std::vector<HeldAnswer>* answers) {
    return [answers](const kwini::ProfileAnswer& a) {
        answers->push_back({std::string(a.section), std::string(a.key), std::string(a.value)});
    };
}

// The answers of the reading rules, in their order.
inline std::vector<HeldAnswer> RuleAnswers(const kwini::ProfileReading& reading) {
    std::vector<HeldAnswer> answers;
    kwini::ProfileAnswers(reading, HoldInto(&answers));
    return answers;
}

// kwini compare's differences between the library and the reading rules.
inline std::vector<kwini::Difference> DifferencesFromTheRules(
    const kwini::EditorView& view, const kwini::ProfileReading& reading) {
    std::vector<kwini::Difference> differences;
    kwini::CompareWithProfile(
        view, reading,
        [&reading](const kwini::ProfileAnswerSink& answer) {
            kwini::ProfileAnswers(reading, answer);
        },
        [&differences](const kwini::Difference& d) { differences.push_back(d); });
    return differences;
}

}  // namespace kwinifile_test

#endif
