// SPDX-License-Identifier: MIT
// Measures what the ANSI profile functions hand out for each Unicode code
// point of a UTF-16 file: its own byte in the process's code page, a
// look-alike, or "?". Every code point from U+0080 up (surrogates aside)
// stands in a value of its own, between two letters so that no blank or
// quote it may become is trimmed away, and GetPrivateProfileStringA reads it
// back. Prints one line for each code point that does not come out as "?":
// its number and the bytes, both in hexadecimal ("00E9\tE9"). Run it under
// the code page to measure; tools/look-alikes/generate.sh turns its lines
// into kwini's table.
//
// Usage: measure_look_alikes.exe OUTPUT
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// A code point as UTF-16 code units.
std::wstring Utf16(char32_t point) {
    if (point < 0x10000) return std::wstring(1, static_cast<wchar_t>(point));
    const char32_t rest = point - 0x10000;
    return {static_cast<wchar_t>(0xD800 + (rest >> 10)), static_cast<wchar_t>(0xDC00 + (rest & 0x3FF))};
}

bool IsSurrogate(char32_t point) { return point >= 0xD800 && point <= 0xDFFF; }

// Sections of 256 keys, one plane a file: the functions look through their
// sections and keys in turn, so neither list grows long.
std::wstring PlaneFile(char32_t plane) {
    std::wstring text = L"\xFEFF";
    wchar_t line[32];
    for (char32_t point = plane << 16; point < (plane + 1) << 16; ++point) {
        if (point < 0x80 || IsSurrogate(point)) continue;
        if (point % 256 == 0 || point == 0x80) {
            swprintf(line, 32, L"[s%06X]\r\n", static_cast<unsigned>(point >> 8));
            text += line;
        }
        swprintf(line, 32, L"k%02X=a", static_cast<unsigned>(point & 0xFF));
        text += line + Utf16(point) + L"b\r\n";
    }
    return text;
}

bool WriteFileBytes(const char* path, const std::wstring& text) {
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const DWORD size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), size, &written, nullptr) && written == size;
    CloseHandle(file);
    return ok;
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    char pair[4];
    for (const char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(c));
        hex += pair;
    }
    return hex;
}

// Reads every code point of plane back; false, with a line on stderr, when
// an answer is not "a", some bytes, "b".
bool MeasurePlane(char32_t plane, const char* path, std::FILE* out) {
    if (!WriteFileBytes(path, PlaneFile(plane))) {
        std::fprintf(stderr, "measure_look_alikes: cannot write %s\n", path);
        return false;
    }
    bool ok = true;
    char section[16], key[8], value[64];
    for (char32_t point = plane << 16; ok && point < (plane + 1) << 16; ++point) {
        if (point < 0x80 || IsSurrogate(point)) continue;
        std::snprintf(section, sizeof section, "s%06X", static_cast<unsigned>(point >> 8));
        std::snprintf(key, sizeof key, "k%02X", static_cast<unsigned>(point & 0xFF));
        const DWORD length = GetPrivateProfileStringA(section, key, "", value, sizeof value, path);
        const std::string answer(value, length);
        if (answer.size() < 3 || answer.front() != 'a' || answer.back() != 'b') {
            std::fprintf(stderr, "measure_look_alikes: U+%04X came back as \"%s\"\n",
                         static_cast<unsigned>(point), Hex(answer).c_str());
            ok = false;
        }
        const std::string bytes = answer.substr(1, answer.size() - 2);
        if (ok && bytes != "?")
            std::fprintf(out, "%04X\t%s\n", static_cast<unsigned>(point), Hex(bytes).c_str());
    }
    // All three absent: the functions let go of the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path);
    DeleteFileA(path);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: measure_look_alikes.exe OUTPUT\n");
        return 2;
    }
    char directory[MAX_PATH], path[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, directory);
    if (length == 0 || length >= MAX_PATH || !GetTempFileNameA(directory, "kla", 0, path)) {
        std::fprintf(stderr, "measure_look_alikes: cannot make a temporary file\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::fprintf(stderr, "measure_look_alikes: cannot write %s\n", argv[1]);
        return 2;
    }
    std::fprintf(out, "# code page %u\n", GetACP());
    bool ok = true;
    for (char32_t plane = 0; ok && plane <= 0x10; ++plane) ok = MeasurePlane(plane, path, out);
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
