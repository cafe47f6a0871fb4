/* SPDX-License-Identifier: MIT */
// What a kwini command line asks for.
#ifndef KWINI_COMMAND_LINE_H
#define KWINI_COMMAND_LINE_H

#include <cstdint>
#include <string>

namespace kwini {

enum class Verb { Get, Int, Why, Lint, Dump, Fix, Compare, List };

struct Command {
    bool help = false;        // --help: print the usage of verb (or of kwini) and stop
    bool version = false;     // --version: print kwini's version and stop
    bool hasVerb = false;
    Verb verb = Verb::Get;
    std::string file, section, key;
    bool hasSection = false;  // list: SECTION given, whose keys are listed
    bool json = false;        // --json: every command but fix
    bool nulEnded = false;    // -z: get, int, list end each output with NUL
    bool hasDefault = false;  // get --default TEXT, int --default N
    std::string defaultText;  // get's
    std::int32_t defaultValue = 0;  // int's
    std::string output;       // fix -o OUT
    bool inPlace = false;     // fix --in-place
    std::string error;        // not empty: the command line is wrong, and why
};

// Reads argv[1] onwards. Options may stand anywhere after the verb.
Command ParseCommandLine(int argc, const char* const* argv);

// The --help text of verb, or of kwini as a whole when command has no verb.
const char* UsageText(const Command& command);

// "kwini 1.1.0\n": the library header's version.
const char* VersionText();

}  // namespace kwini

#endif
