/* SPDX-License-Identifier: MIT */
// The files and keys that every benchmark uses, natively and under Wine, so
// that the figures of both runs describe the same work.
#ifndef KWINIFILE_BENCH_WORKLOADS_H
#define KWINIFILE_BENCH_WORKLOADS_H

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// Builds the benchmarks' settings files in memory, from sizes and indices alone, so equal
// arguments give equal bytes. MakeFile fills a size with numbered sections from SectionText; KeyAt
// then reads the section count back out of the text and recomputes the value a reader must return,
// so its formulas and SectionText's have to change together. MakeOneSectionFile makes the long
// single section instead. RealisticKeys is both the source of RealisticFile and the list of its
// expected answers. WriteFile puts a text on disk for the readers that take a path; benchmarks
// that search the text itself add a CR LF at both ends first.
struct SizedFile {
    // Goes into benchmark row names and, in the Wine benchmark, into file names, so it must keep
    // to characters that a Windows file name allows.
    const char* label;
    // Exact file length. The table below runs in ascending order, and callers take its last entry
    // for the largest.
    std::size_t bytes;
};

// The sizes for open, one query and close.
const SizedFile kSizes[] = {
    {"1KiB", 1u << 10}, {"64KiB", 1u << 16}, {"1MiB", 1u << 20}, {"16MiB", 1u << 24}};

// Filled by position in KeyAt and RealisticKeys. All three fields are strings, so reordering them
// would still compile and would mix up the values.
struct Key {
    std::string section;
    std::string key;
    std::string value;  // what a reader must give, "" for a missing key
};

// One section of a generated file: what a program's settings for one item
// look like. With doubleByte, the comment is Japanese text in code page 932,
// chosen to hold trail bytes that are ASCII ("[" and "\") or lead bytes.
inline std::string SectionText(std::size_t index, bool doubleByte) {
    // Room for "Item", the 20 digits of the largest 64-bit index and the terminating null.
    char name[32];
    // Pads to six digits, the width that SectionCount reads back, so indices must stay below
    // 1000000. A section takes about 200 bytes, which puts some eighty thousand of them in 16 MiB.
    std::snprintf(name, sizeof name, "Item%06zu", index);
    std::string s = "[" + std::string(name) + "]\r\n";
    s += "Name=Item number " + std::to_string(index) + "\r\n";
    s += "Path=C:\\Program Files\\Example\\items\\" + std::string(name) + ".dat\r\n";
    s += "Enabled=" + std::string(index % 3 ? "true" : "false") + "\r\n";
    // KeyAt repeats this formula for the middle section: index 2 gives 14 in both places.
    s += "Count=" + std::to_string(index * 7 % 1000) + "\r\n";
    // Scatters the index over 24 bits: index 1 gives 3635633. Where size_t has 32 bits the product
    // wraps, but 16777216 divides 2^32, so the remainder is the same.
    s += "Colour=" + std::to_string(index * 2654435761u % 16777216u) + "\r\n";
    s += "Timeout=" + std::to_string(30 + index % 90) + "\r\n";
    // The double-byte text is 32 bytes long and the plain one 43, so files of equal size hold
    // different numbers of sections. Each branch ends its own line with CR LF.
    s += doubleByte ? "Comment="
                      "\x83\x5C\x81\x5B\x83\x74\x83\x67\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x90\xE0\x96"
                      "\xBE\x95\xB6\x81\x42\x8E\x9A\x82\xCD\x88\xEA\x8D\x73\r\n"
                    : "Comment=Settings for this item, kept by the program\r\n";
    s += "Id=" + std::to_string(index) + "\r\n";
    return s;
}

// A file of exactly bytes bytes: whole sections, after a comment line that
// makes up the rest, so that a file is as big as its label says. Every
// reader here takes "#" at a line's start for a comment.
inline std::string MakeFile(std::size_t bytes, bool doubleByte = false) {
    std::string sections;
    // Has no end condition of its own; it stops at the first section that no longer fits. The
    // section with index 0 goes in unchecked, so that every file has one.
    for (std::size_t i = 0;; ++i) {
        const std::string next = SectionText(i, doubleByte);
        // Room for the comment's "#" and CR LF.
        if (i > 0 && sections.size() + next.size() + 3 > bytes) break;
        sections += next;
    }
    // The dashes take up what the sections left over. For 1024 bytes, five plain sections come to
    // 981, so 40 dashes follow the "#". The subtraction is unsigned: bytes must cover at least the
    // first section and these 3 bytes, 194 for plain text. Since this line comes first, even the
    // first header has a CR LF before it, which SectionCount looks for.
    return "#" + std::string(bytes - sections.size() - 3, '-') + "\r\n" + sections;
}

// A file of exactly bytes bytes holding one section, [Big], of numbered keys,
// the last of which, Last, is the key a search must go all the way for.
inline std::string MakeOneSectionFile(std::size_t bytes) {
    std::string text = "[Big]\r\n";
    // Set aside before the loop so that its 12 bytes are counted in every size check. The search
    // benchmark relies on that length: it expects the match 16 bytes before the end of the framed
    // text, which is the CR LF before this line, the line itself and the closing CR LF.
    const std::string last = "Last=found\r\n";
    char line[64];
    for (std::size_t i = 0;; ++i) {
        // The return value is the line's length without the null, at most 59 even for a 20-digit
        // index, so line never truncates it.
        const int n = std::snprintf(line, sizeof line, "Key%09zu=value of key %zu\r\n", i, i);
        // Keeps room for the last key and for the filler's "#" and CR LF, so the unsigned
        // subtraction in the return cannot wrap once bytes is 22 or more.
        if (text.size() + static_cast<std::size_t>(n) + last.size() + 3 > bytes) break;
        text += line;
    }
    // The filler comment stands between the numbered keys and Last, so Last ends the file whatever
    // the size.
    return text + "#" + std::string(bytes - text.size() - last.size() - 3, '-') + "\r\n" + last;
}

// The sections of a file that MakeFile made: its last header names the
// highest index.
inline std::size_t SectionCount(const std::string& file) {
    // Searches from the back, so only the tail of the file is read. The CR LF in the pattern ties
    // the match to a line's start.
    const std::size_t last = file.rfind("\r\n[Item");
    // Skips the 7 characters of the pattern and reads six digits, in base ten despite the leading
    // zeros: "000004" gives 4, hence 5 sections.
    return last == std::string::npos ? 1 : std::stoul(file.substr(last + 7, 6)) + 1;
}

// Must use the same format as SectionText, or KeyAt would name sections that the file does not
// hold.
inline std::string ItemName(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "Item%06zu", index);
    return name;
}

// Where the key of a hot query stands in a generated file.
enum class Place { kStart, kMiddle, kEnd, kMissing };
// The order matters: the Wine benchmark takes entry 1 for its integer query, because the middle
// key is a number, and the last entry for the missing key.
const Place kPlaces[] = {Place::kStart, Place::kMiddle, Place::kEnd, Place::kMissing};

inline const char* PlaceName(Place place) {
    switch (place) {
        case Place::kStart: return "start";
        case Place::kMiddle: return "middle";
        case Place::kEnd: return "end";
        default: return "missing";
    }
}

// The first key of the first section, the middle key of the middle section,
// the last key of the last section, or a key that the middle section lacks.
inline Key KeyAt(const std::string& file, Place place) {
    const std::size_t sections = SectionCount(file);
    switch (place) {
        case Place::kStart: return {ItemName(0), "Name", "Item number 0"};
        case Place::kMiddle:
            return {ItemName(sections / 2), "Count", std::to_string(sections / 2 * 7 % 1000)};
        case Place::kEnd: return {ItemName(sections - 1), "Id", std::to_string(sections - 1)};
        default: return {ItemName(sections / 2), "Absent", ""};
    }
}

// A realistic settings file of some 3 KiB (RealisticFile says exactly), and
// every key in it.
inline const std::vector<Key>& RealisticKeys() {
    // Built on the first call and kept until the program ends, so callers may hold references to
    // its entries. The thread benchmark copies an entry into fixed buffers, so section and key
    // must stay under 64 characters and value under 512.
    static const std::vector<Key> keys = [] {
        std::vector<Key> k;
        const char* const general[][2] = {{"Language", "en-GB"},
                                          {"Theme", "dark"},
                                          {"CheckForUpdates", "1"},
                                          {"UpdateChannel", "stable"},
                                          {"LastRun", "2024-11-03T18:22:07"},
                                          {"FirstRun", "0"},
                                          {"Telemetry", "0"},
                                          {"AutoSave", "1"},
                                          {"AutoSaveMinutes", "5"},
                                          {"BackupCount", "3"}};
        const char* const window[][2] = {{"Left", "120"},
                                         {"Top", "80"},
                                         {"Width", "1440"},
                                         {"Height", "900"},
                                         {"Maximized", "0"},
                                         {"Monitor", "1"},
                                         {"ToolbarVisible", "1"},
                                         {"StatusBarVisible", "1"},
                                         {"SidebarWidth", "260"},
                                         {"SidebarVisible", "1"},
                                         {"SplitterPosition", "640"},
                                         {"Zoom", "100"}};
        const char* const editor[][2] = {{"FontName", "DejaVu Sans Mono"},
                                         {"FontSize", "11"},
                                         {"TabWidth", "4"},
                                         {"UseSpaces", "1"},
                                         {"WordWrap", "0"},
                                         {"LineNumbers", "1"},
                                         {"HighlightLine", "1"},
                                         {"ShowWhitespace", "0"},
                                         {"Encoding", "windows-1252"},
                                         {"LineEnding", "CRLF"},
                                         {"TrimTrailing", "1"},
                                         {"RulerColumn", "100"},
                                         {"CaretBlinkMs", "530"},
                                         {"UndoLimit", "1000"},
                                         {"SpellCheck", "1"},
                                         {"Dictionary", "en_GB"}};
        const char* const recent[][2] = {
            {"Count", "8"},
            {"File1", "C:\\Users\\Public\\Documents\\Quarterly report 2024.txt"},
            {"File2", "C:\\Users\\Public\\Documents\\Budget\\plan-draft-3.csv"},
            {"File3", "D:\\Projects\\engine\\src\\render\\shader_cache.cpp"},
            {"File4", "D:\\Projects\\engine\\docs\\design\\threading.md"},
            {"File5", "C:\\Windows\\System32\\drivers\\etc\\hosts"},
            {"File6", "\\\\fileserver\\shared\\team\\minutes\\2024-10-28.txt"},
            {"File7", "C:\\Program Files\\Example\\examples\\welcome.ini"},
            {"File8", "E:\\Archive\\letters\\1998\\to-the-council.txt"}};
        const char* const network[][2] = {
            {"ProxyMode", "system"},
            {"ProxyHost", "proxy.example.internal"},
            {"ProxyPort", "3128"},
            {"TimeoutSeconds", "30"},
            {"Retries", "3"},
            {"UserAgent", "ExampleEditor/5.2 (Windows NT 10.0, Win64, x64)"},
            {"VerifyCertificates", "1"},
            {"MaxConnections", "6"}};
        const char* const printing[][2] = {{"Printer", "Office LaserJet 4th floor"},
                                           {"PaperSize", "A4"},
                                           {"Orientation", "portrait"},
                                           {"MarginLeftMm", "20"},
                                           {"MarginRightMm", "20"},
                                           {"MarginTopMm", "25"},
                                           {"MarginBottomMm", "25"},
                                           {"Header", "&f - page &p of &P"},
                                           {"Footer", "printed &d &t"},
                                           {"Colour", "0"}};
        const char* const plugins[][2] = {
            {"Enabled", "spell,wordcount,git,markdown-preview,csv-view"},
            {"Directory", "C:\\Program Files\\Example\\plugins"},
            {"LoadTimeoutMs", "2000"},
            {"SafeMode", "0"},
            {"git.Path", "C:\\Program Files\\Git\\cmd\\git.exe"},
            {"git.ShowBlame", "1"},
            {"markdown-preview.Css", "github"},
            {"markdown-preview.Refresh", "300"},
            {"csv-view.Separator", "comma"},
            {"wordcount.Live", "1"}};
        const char* const shortcuts[][2] = {
            {"Open", "Ctrl+O"},          {"Save", "Ctrl+S"},      {"SaveAs", "Ctrl+Shift+S"},
            {"Find", "Ctrl+F"},          {"Replace", "Ctrl+H"},   {"GoToLine", "Ctrl+G"},
            {"ToggleSidebar", "Ctrl+B"}, {"ZoomIn", "Ctrl+Plus"}, {"ZoomOut", "Ctrl+Minus"},
            {"Print", "Ctrl+P"},         {"Quit", "Ctrl+Q"}};
        const char* const colours[][2] = {
            {"Background", "30,30,30"},  {"Foreground", "220,220,220"}, {"Selection", "38,79,120"},
            {"Caret", "255,255,255"},    {"LineHighlight", "40,40,40"}, {"Comment", "106,153,85"},
            {"Keyword", "86,156,214"},   {"String", "206,145,120"},     {"Number", "181,206,168"},
            {"Operator", "212,212,212"}, {"Error", "244,71,71"},        {"Warning", "205,151,49"}};
        const char* const search[][2] = {{"MatchCase", "0"},
                                         {"WholeWord", "0"},
                                         {"RegularExpressions", "1"},
                                         {"WrapAround", "1"},
                                         {"InSelection", "0"},
                                         {"HistorySize", "20"},
                                         {"History1", "TODO"},
                                         {"History2", "GetPrivateSetting"},
                                         {"History3", "version = 5"},
                                         {"History4", "\\bfoo\\(.*\\)"},
                                         {"Folder", "D:\\Projects\\engine\\src"},
                                         {"Filter", "*.cpp,*.h,*.hpp,*.inl"}};
        const char* const session[][2] = {
            {"OpenFiles", "4"},
            {"Active", "2"},
            {"Tab1", "D:\\Projects\\engine\\src\\render\\shader_cache.cpp,1204,17"},
            {"Tab2", "D:\\Projects\\engine\\src\\render\\shader_cache.h,88,1"},
            {"Tab3", "C:\\Users\\Public\\Documents\\notes.txt,1,1"},
            {"Tab4", "D:\\Projects\\engine\\CMakeLists.txt,42,9"},
            {"RestoreOnStart", "1"},
            {"Bookmarks", "shader_cache.cpp:77,shader_cache.cpp:1190"}};
        const char* const toolbar[][2] = {
            {"Buttons", "new,open,save,|,cut,copy,paste,|,undo,redo,|,find,replace,|,print"},
            {"IconSize", "24"},
            {"ShowLabels", "0"},
            {"Position", "top"},
            {"Locked", "1"},
            {"CustomButton1", "Run build,C:\\Tools\\build.cmd,%FILE%"},
            {"CustomButton2", "Format,C:\\Tools\\clang-format.exe,-i %FILE%"}};
        // Takes each table by reference to its array, which keeps the length that the range-for
        // needs; by value it would decay to a pointer.
        const auto add = [&](const char* section, const auto& entries) {
            for (const auto& e : entries) k.push_back({section, e[0], e[1]});
        };
        // The order of these calls is the order of the file. It also decides which key the thread
        // benchmark asks for, the one at half the list: of 125 entries that is index 62, Header in
        // Printing. Adding or moving entries can change it.
        add("General", general);
        add("Window", window);
        add("Editor", editor);
        add("RecentFiles", recent);
        add("Network", network);
        add("Printing", printing);
        add("Plugins", plugins);
        add("Shortcuts", shortcuts);
        add("Colours", colours);
        add("Search", search);
        add("Session", session);
        add("Toolbar", toolbar);
        return k;
    }();
    return keys;
}

// keys as a file's text: a header wherever the section changes, between
// sections the line separator.
inline std::string SectionsText(const std::vector<Key>& keys, const std::string& separator) {
    std::string text;
    std::string section;
    for (const Key& k : keys) {
        if (k.section != section) {
            if (!section.empty()) text += separator;
            section = k.section;
            text += "[" + section + "]\r\n";
        }
        text += k.key + "=" + k.value + "\r\n";
    }
    return text;
}

inline std::string RealisticFile() { return SectionsText(RealisticKeys(), "\r\n"); }

// The keys of a file of exactly 1 MiB with 10,000 keys, for listing: 100
// sections of 100 keys, each key's line 104 bytes.
inline const std::vector<Key>& ListedKeys() {
    static const std::vector<Key> keys = [] {
        std::vector<Key> k;
        char section[16], key[16], value[128];
        for (int s = 0; s < 100; ++s) {
            std::snprintf(section, sizeof section, "Group%03d", s);
            for (int i = 0; i < 100; ++i) {
                std::snprintf(key, sizeof key, "Key%03d", i);
                std::snprintf(value, sizeof value,
                              "value of key %03d in group %03d, kept by the program ", i, s);
                // "Key000=" and CR LF around 95 bytes of value.
                std::string text = value;
                text.resize(95, '.');
                k.push_back({section, key, text});
            }
        }
        return k;
    }();
    return keys;
}

// ListedKeys as a file of exactly 1 MiB: a comment line that makes up the
// rest, then the sections.
inline std::string ListedFile() {
    const std::string sections = SectionsText(ListedKeys(), "");
    const std::size_t bytes = std::size_t{1} << 20;
    return "#" + std::string(bytes - sections.size() - 3, '-') + "\r\n" + sections;
}

// Binary mode keeps Windows from turning each LF into CR LF, which would change the sizes. The
// stream is a temporary, destroyed at the end of the statement, so the file is closed before the
// caller opens it or notes the time of writing. An existing file is replaced.
inline void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

}  // namespace bench

#endif
