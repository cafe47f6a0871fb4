// Fuzzes the lookup and the copy on arbitrary text, names, buffer sizes and
// code pages, under the sanitizers, and checks the size protocol's promises.
//
// Input: one byte choosing the code page, one byte the buffer size, then
// section, key and file bytes separated by 0xFF bytes.
#include "query/copy_value.h"
#include "query/locate_value.h"
#include "shift_jis_lead_bytes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kwinifile::platform::LeadByteSet;

void Require(bool promise) {
    if (!promise) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const LeadByteSet kSingleByte{};
    static const LeadByteSet kShiftJis = kwinifile_test::ShiftJisLeadBytes();
    const LeadByteSet& leadBytes = (data[0] & 1) ? kShiftJis : kSingleByte;
    const std::uint32_t bufferSize = data[1] % 40;

    std::string parts[3];
    int part = 0;
    for (std::size_t i = 2; i < size; ++i) {
        if (data[i] == 0xFF && part < 2) {
            ++part;
        } else {
            parts[part] += static_cast<char>(data[i]);
        }
    }
    // Names are C strings; the file may hold any byte.
    const std::string section = parts[0].c_str();
    const std::string key = parts[1].c_str();
    // Exactly as large as a cached text, so the sanitizer sees any overrun.
    const std::string framed = "\r\n" + parts[2] + "\r\n";
    std::vector<char> text(framed.begin(), framed.end());
    text.push_back('\0');

    const char* value = kwinifile::LookUpValue(text.data(), std::strlen(text.data()), section.c_str(),
                                               key.c_str(), leadBytes);
    if (value == nullptr) return 0;
    Require(value > text.data() && value < text.data() + text.size());

    // The value's length up to its CR; a NUL inside it ends the C string
    // early but not the value.
    const std::size_t length = static_cast<std::size_t>(
        static_cast<const char*>(std::memchr(value, '\r', text.data() + text.size() - value)) -
        value);
    const bool holdsNul = std::memchr(value, '\0', length) != nullptr;

    std::vector<char> buffer(bufferSize);
    std::uint32_t required = 0;  // written, as L + 1 >= 1, only when the value does not fit
    const tagKWINIFILERESULT result = kwinifile::CopyValue(
        value, bufferSize ? buffer.data() : nullptr, bufferSize, &required);
    if (required == 0) {
        Require(result == KWINIFILE_OK && length < bufferSize);
        const std::size_t copied = std::strlen(buffer.data());
        Require(copied <= length);
        Require(holdsNul || copied == 0 || buffer[copied - 1] != ' ');
    } else {
        Require(required == length + 1 && required > bufferSize);
        Require(result == (bufferSize ? KWINIFILE_BUFFERTOOSMALL : KWINIFILE_OK));
    }
    return 0;
}
