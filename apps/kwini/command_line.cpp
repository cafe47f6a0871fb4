// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "kwinifile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kwini {
namespace {

// What one command accepts. ParseCommandLine reads the counts and flags from here, but ties
// --default, -o and --in-place to their verbs in its own branches, so a new verb that takes one of
// those needs a change there too.
struct VerbInfo {
    const char* name;
    Verb verb;
    // 1 or 3. The parser's "needs" message and its split into section and key know no other count.
    std::size_t operands;  // FILE, or FILE SECTION KEY
    // 0 or 1. The parser takes an optional operand as the section.
    std::size_t optional;  // operands that may follow those (list's SECTION)
    bool json;             // takes --json
    bool nulEnded;         // takes -z
    const char* usage;
};

// The fields are set by position, and nothing ties a usage text to the flags beside it, so the two
// must be changed together. Each verb has one row, found by name through FindVerb or by value
// through InfoOf.
const VerbInfo kVerbs[] = {
    {"get", Verb::Get, 3, 0, true, true,
     "usage: kwini get FILE SECTION KEY [--default TEXT] [--json | -z]\n"
     "Prints the value of KEY in SECTION of FILE as the library hands it out\n"
     "(trailing spaces removed), of any length. When it is not found, prints\n"
     "TEXT if given.\n"
     "--default TEXT  print TEXT when KEY is not found, and succeed\n"
     "--json          one JSON object instead (the kwini(1) manual has its form)\n"
     "-z              end the value with a NUL byte instead of a newline\n"
     "Exit status: 0 found or TEXT printed, 1 not found, 2 wrong usage, FILE\n"
     "does not open, or the output cannot be written.\n"},
    {"int", Verb::Int, 3, 0, true, true,
     "usage: kwini int FILE SECTION KEY [--default N] [--json | -z]\n"
     "Prints the value of KEY in SECTION of FILE as the library reads a number.\n"
     "When it is not found (or is 32 bytes or longer), prints N if given.\n"
     "--default N  print N when there is no number to read, and succeed\n"
     "--json       one JSON object instead (the kwini(1) manual has its form)\n"
     "-z           end the number with a NUL byte instead of a newline\n"
     "Exit status: 0 found or N printed, 1 not found, 2 wrong usage, FILE does\n"
     "not open, or the output cannot be written.\n"},
    {"why", Verb::Why, 3, 0, true, false,
     "usage: kwini why FILE SECTION KEY [--json]\n"
     "Tells whether the library finds KEY in SECTION of FILE, and why, with line\n"
     "numbers: a missing or misspelt header, a key outside its section, blanks,\n"
     "line ends, a byte-order mark, UTF-16, NUL bytes, trailing spaces.\n"
     "--json  one JSON object instead of text (the kwini(1) manual has its form)\n"
     "Exit status: 0 found, 1 not found, 2 wrong usage, FILE cannot be read, or\n"
     "the output cannot be written.\n"},
    {"lint", Verb::Lint, 1, 0, true, false,
     "usage: kwini lint FILE [--json]\n"
     "Lists every line of FILE that the library never sees, or reads otherwise\n"
     "than a person would expect, as FILE:LINE: CODE: message, with the kwini fix\n"
     "command for line ends and a byte-order mark.\n"
     "--json  one JSON object instead of text (the kwini(1) manual has its form)\n"
     "Exit status: 0 nothing found, 1 findings, 2 wrong usage, FILE cannot be\n"
     "read, or the output cannot be written.\n"},
    {"dump", Verb::Dump, 1, 0, true, false,
     "usage: kwini dump FILE [--json]\n"
     "Prints each section and key line of FILE that the library sees, with the\n"
     "value it hands out, marking those that a lookup never reaches.\n"
     "--json  one JSON object instead of text (the kwini(1) manual has its form)\n"
     "Exit status: 0, or 2 wrong usage, FILE cannot be read, or the output\n"
     "cannot be written.\n"},
    {"fix", Verb::Fix, 1, 0, false, false,
     "usage: kwini fix FILE [-o OUT | --in-place]\n"
     "Writes FILE with CR LF line ends, from LF-only, CR-only or mixed ones, and\n"
     "without a leading UTF-8 byte-order mark; every other byte is unchanged.\n"
     "Without -o or --in-place, writes to standard output.\n"
     "-o OUT      write to OUT: a new file, put in OUT's place once complete\n"
     "--in-place  write to FILE in the same way, keeping its mode\n"
     "Exit status: 0 written, 2 wrong usage, FILE cannot be read or is UTF-16,\n"
     "or the output cannot be written.\n"},
    {"compare", Verb::Compare, 1, 0, true, false,
     "usage: kwini compare FILE [--json]\n"
     "Lists every key that the Windows profile functions find in FILE and the\n"
     "library, asked with the same names, reads otherwise or not at all: its\n"
     "line, both values and why, as FILE:LINE: CODE: [SECTION] KEY: ....\n"
     "On Windows the profile functions answer themselves; elsewhere kwini\n"
     "applies their reading rules.\n"
     "--json  one JSON object instead of text (the kwini(1) manual has its form)\n"
     "Exit status: 0 none, 1 some, 2 wrong usage, FILE cannot be read, or the\n"
     "output cannot be written.\n"},
    {"list", Verb::List, 1, 1, true, true,
     "usage: kwini list FILE [SECTION] [--json | -z]\n"
     "Prints the names of the sections of FILE, or the names of the keys of\n"
     "SECTION, one a line, each once, in file order, as the library lists them.\n"
     "--json  one JSON object instead (the kwini(1) manual has its form)\n"
     "-z      end each name with a NUL byte instead of a newline\n"
     "Exit status: 0 listed (an empty list too), 1 SECTION not found, 2 wrong\n"
     "usage, FILE does not open, or the output cannot be written.\n"},
};

// Given by UsageText as long as no command has been recognised. It repeats the synopsis of every
// row above, so a changed option belongs in both places.
const char kUsage[] =
    "usage: kwini COMMAND ARGUMENTS\n"
    "Reads INI files with the kwinifile library, and explains what it reads.\n"
    "  kwini get FILE SECTION KEY [--default TEXT]  print a value\n"
    "  kwini int FILE SECTION KEY [--default N]     print a value as a number\n"
    "  kwini list FILE [SECTION]                    list the sections, or a section's keys\n"
    "  kwini why FILE SECTION KEY [--json]          explain whether and why a key is found\n"
    "  kwini lint FILE [--json]                     list lines read otherwise than expected\n"
    "  kwini dump FILE [--json]                     list sections and keys as they resolve\n"
    "  kwini fix FILE [-o OUT | --in-place]         give FILE CR LF line ends, no UTF-8 BOM\n"
    "  kwini compare FILE [--json]                  list keys read otherwise than by Windows\n"
    "  kwini --version                              print kwini's version\n"
    "get, int and list take --json or -z; why, lint, dump and compare --json.\n"
    "FILE may be - (standard input), a pipe or a FIFO.\n"
    "kwini COMMAND --help tells more; man kwini tells all.\n";

// The match is exact and heeds case: "Get" or "li" gives nullptr, which the parser reports as an
// unknown command.
const VerbInfo* FindVerb(const char* name) {
    for (const VerbInfo& info : kVerbs) {
        if (std::strcmp(info.name, name) == 0) return &info;
    }
    return nullptr;
}

// The reference points into the static table and so stays valid. The first row is only the answer
// for a verb that has no row, since a reference must refer to something.
const VerbInfo& InfoOf(Verb verb) {
    for (const VerbInfo& info : kVerbs) {
        if (info.verb == verb) return info;
    }
    return kVerbs[0];
}

// Reads the whole of text as a decimal number, and leaves value unchanged when it returns false.
// As strtoll does, it passes over leading blanks and takes a sign: "+5" gives 5, while "5x" and
// "0x10" fail at the x.
bool ParseInt32(const char* text, std::int32_t* value) {
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    // Empty text needs its own test, because strtoll then leaves end on the closing NUL as it does
    // after a good number. Text without digits, such as "-", leaves end at its start and fails the
    // second test. errno tells of a number too large for long long, and the range tests of one
    // such as 2147483648 that fits there but not in 32 bits.
    if (*text == '\0' || *end != '\0' || errno != 0 || number < INT32_MIN || number > INT32_MAX)
        return false;
    *value = static_cast<std::int32_t>(number);
    return true;
}

}  // namespace

// Reports through the Command it returns and prints nothing. Each return for help, version or an
// error comes before file, section and key are filled, so those hold operands only when the whole
// line has been accepted.
Command ParseCommandLine(int argc, const char* const* argv) {
    Command command;
    if (argc < 2) {
        command.error = "no command given";
        return command;
    }
    // Asked in place of a command, so hasVerb is not set here and UsageText gives the general
    // text.
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        command.help = true;
        return command;
    }
    if (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0) {
        command.version = true;
        return command;
    }
    const VerbInfo* info = FindVerb(argv[1]);
    if (!info) {
        command.error = std::string("unknown command \"") + argv[1] + "\"";
        return command;
    }
    // Set before the options are read, so that a later --help, or an error, leaves UsageText with
    // this command's own text.
    command.hasVerb = true;
    command.verb = info->verb;

    std::vector<const char*> operands;
    bool optionsEnded = false;  // after "--", a name may begin with "-"
    for (int i = 2; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "-" is an operand, the name for standard input, and so is an empty argument.
        // After "--" everything is one, even a second "--". arg[1] is read only when arg[0] is
        // "-", so never past the end of an empty string.
        if (optionsEnded || arg[0] != '-' || arg[1] == '\0') {
            operands.push_back(arg);
        } else if (std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            // Ends the parsing at once, so "kwini get --help" is not refused for its missing
            // operands. A bad option that stands earlier is still reported first.
            command.help = true;
            return command;
        } else if (std::strcmp(arg, "--json") == 0 && info->json) {
            // The flag is part of the condition, so a command that does not take the option falls
            // through to the unknown option error below.
            command.json = true;
        } else if (std::strcmp(arg, "-z") == 0 && info->nulEnded) {
            command.nulEnded = true;
        } else if (std::strcmp(arg, "--default") == 0 && info->verb == Verb::Get) {
            // The next argument is taken as it is, even if it is empty or looks like an option:
            // "--default -z" makes "-z" the text. When --default is repeated, the last one holds.
            if (i + 1 == argc) {
                command.error = "--default needs TEXT";
                return command;
            }
            command.defaultText = argv[++i];
            // Kept apart from the text, since an empty TEXT is a default too.
            command.hasDefault = true;
        } else if (std::strcmp(arg, "--default") == 0 && info->verb == Verb::Int) {
            // The number is looked at only when an argument follows. It is consumed here, so the
            // "-5" of "--default -5" is never taken for an option.
            if (i + 1 == argc || !ParseInt32(argv[i + 1], &command.defaultValue)) {
                command.error = "--default needs a number from -2147483648 to 2147483647";
                return command;
            }
            command.hasDefault = true;
            ++i;
        } else if (std::strcmp(arg, "-o") == 0 && info->verb == Verb::Fix) {
            // An empty OUT is refused because an empty output stands for "no -o given", both in
            // this test and in that of --in-place. The same test turns down a second -o.
            if (i + 1 == argc || argv[i + 1][0] == '\0' || command.inPlace ||
                !command.output.empty()) {
                command.error = "-o needs OUT, once, and not with --in-place";
                return command;
            }
            command.output = argv[++i];
        } else if (std::strcmp(arg, "--in-place") == 0 && info->verb == Verb::Fix) {
            // The other half of the check under -o, so the pair is refused in either order.
            // Repeating --in-place alone does no harm.
            if (!command.output.empty()) {
                command.error = "-o needs OUT, once, and not with --in-place";
                return command;
            }
            command.inPlace = true;
        } else {
            // Also reached by an option that belongs to another command, such as -z after why,
            // hence the command's name in the message.
            command.error = std::string("unknown option ") + arg + " for " + info->name;
            return command;
        }
    }
    // Tested after the loop, so the order of the two options does not matter.
    if (command.json && command.nulEnded) {
        command.error = std::string(info->name) + " takes --json or -z, not both";
        return command;
    }
    const std::string needs = info->operands == 1 ? "FILE" : "FILE SECTION KEY";
    if (operands.size() < info->operands) {
        command.error = std::string(info->name) + " needs " + needs;
        return command;
    }
    // The operand named in the message is the first one beyond the limit, and this test proves
    // that it exists. For "lint a b" the limit is 1 and operands[1] is "b"; for list the limit is
    // 2.
    if (operands.size() > info->operands + info->optional) {
        command.error = std::string(info->name) + " needs " + needs +
                        (info->optional ? " [SECTION]" : "") + ", and \"" +
                        operands[info->operands + info->optional] + "\" is one argument too many";
        return command;
    }
    // The counts have been checked by now, so each index used from here on is in range.
    command.file = operands[0];
    if (info->operands == 3) {
        command.section = operands[1];
        command.key = operands[2];
    }
    // Only list has an optional operand. hasSection tells an empty SECTION, which is a name to
    // look up, from one that was not given.
    if (operands.size() == 2 && info->optional == 1) {
        command.hasSection = true;
        command.section = operands[1];
    }
    return command;
}

const char* UsageText(const Command& command) {
    return command.hasVerb ? InfoOf(command.verb).usage : kUsage;
}

// The pieces are joined at compile time, so the macro must be a string literal.
const char* VersionText() { return "kwini " KWINIFILE_VERSION_STRING "\n"; }

}  // namespace kwini
