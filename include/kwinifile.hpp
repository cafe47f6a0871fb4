// SPDX-License-Identifier: MIT
// kwinifile.hpp -- a C++17 face for the kwinifile library, header only.
//
// Everything here calls the five functions of kwinifile.h and nothing else,
// so it works with any build of the library (DLL, import library or shared
// object) and needs nothing linked beyond it.
//
//   kwinifile::file settings("settings.ini");        // opens; throws kwinifile::error
//   std::optional<std::string> title = settings.get("Display", "Title");
//   std::int32_t width = settings.get_int("Display", "Width", 800);
//   for (const std::string& section : settings.sections())
//       for (const std::string& key : *settings.keys(section)) ...
//                                                     // closes when it goes out of scope
//
// Without exceptions for a missing file: kwinifile::file::open("settings.ini")
// gives an empty std::optional instead.
//
// A kwinifile::file holds one reference to its name in the library's cache;
// two objects of the same name share the cached copy. It moves but does not
// copy. A moved-from object holds nothing: its queries find nothing and its
// destructor closes nothing.
#ifndef KWINIFILE_HPP
#define KWINIFILE_HPP

#include "kwinifile.h"

// std::optional and friends; the CMake target asks for C++17 itself.
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 201703L
#error "kwinifile.hpp needs C++17 or later (-std=c++17, /std:c++17)"
#endif

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kwinifile {

// Thrown by the constructor of kwinifile::file when the file does not open.
class error : public std::runtime_error {
public:
    error(const std::string& file_name, tagKWINIFILERESULT result)
        : std::runtime_error("kwinifile: cannot open " + file_name), result_(result) {}

    // The library's result, KWINIFILE_FAILED for every failed open.
    tagKWINIFILERESULT result() const noexcept { return result_; }

private:
    tagKWINIFILERESULT result_;
};

class file {
public:
    // Opens file_name; throws kwinifile::error when the library cannot.
    explicit file(std::string file_name) : name_(std::move(file_name)) {
        const tagKWINIFILERESULT result = KwIniFileOpen(name_.c_str());
        if (result != KWINIFILE_OK) throw error(name_, result);
        open_ = true;
    }

    // Opens file_name; an empty optional when the library cannot.
    static std::optional<file> open(std::string file_name) {
        if (KwIniFileOpen(file_name.c_str()) != KWINIFILE_OK) return std::nullopt;
        return file(std::move(file_name), adopt_open_reference{});
    }

    ~file() { release(); }

    file(file&& other) noexcept : name_(std::move(other.name_)), open_(other.open_) {
        other.open_ = false;
    }
    file& operator=(file&& other) noexcept {
        if (this != &other) {
            release();
            name_ = std::move(other.name_);
            open_ = other.open_;
            other.open_ = false;
        }
        return *this;
    }
    file(const file&) = delete;
    file& operator=(const file&) = delete;

    // The name as it was given to the library.
    const std::string& name() const noexcept { return name_; }

    // The value of key in section, trailing spaces removed, as
    // KwIniFileGetString gives it; of any length. Empty when the section or
    // the key is not found.
    std::optional<std::string> get(const std::string& section, const std::string& key) const {
        if (!open_) return std::nullopt;
        std::uint32_t size = 0;
        if (KwIniFileGetString(name_.c_str(), section.c_str(), key.c_str(), nullptr, 0, &size) !=
            KWINIFILE_OK)
            return std::nullopt;
        // Two first opens of one name at once cache a copy each, and the
        // later copy serves once the earlier is closed away; if the file
        // changed between their reads, the size just learned can be short,
        // and the library then tells the size it needs now.
        std::string value;
        tagKWINIFILERESULT result;
        do {
            value.assign(size, '\0');
            result = KwIniFileGetString(name_.c_str(), section.c_str(), key.c_str(), &value[0],
                                        size, &size);
        } while (result == KWINIFILE_BUFFERTOOSMALL);
        if (result != KWINIFILE_OK) return std::nullopt;
        value.resize(std::char_traits<char>::length(value.c_str()));
        return value;
    }

    // The value as a decimal number, as KwIniFileGetInt reads it. Empty when
    // the section or the key is not found, or the value is 32 bytes or more.
    std::optional<std::int32_t> get_int(const std::string& section, const std::string& key) const {
        std::int32_t value = 0;
        if (!open_ ||
            KwIniFileGetInt(name_.c_str(), section.c_str(), key.c_str(), &value) != KWINIFILE_OK)
            return std::nullopt;
        return value;
    }

    // The names of the file's sections, in file order, each once, as
    // KwIniFileGetString lists them for a NULL section. Empty when the
    // object holds nothing.
    std::vector<std::string> sections() const {
        std::optional<std::vector<std::string>> names = list(nullptr);
        return names ? std::move(*names) : std::vector<std::string>();
    }

    // The names of the keys of section, in line order, each once, as
    // KwIniFileGetString lists them for a NULL key. Empty when the section is
    // not found; an empty vector when it has no keys.
    std::optional<std::vector<std::string>> keys(const std::string& section) const {
        return list(section.c_str());
    }

    // The value as a decimal number, or default_value when get_int(section,
    // key) would be empty.
    std::int32_t get_int(const std::string& section, const std::string& key,
                         std::int32_t default_value) const {
        if (!open_) return default_value;
        return KwIniFileGetIntWithDefault(name_.c_str(), section.c_str(), key.c_str(),
                                          default_value);
    }

private:
    struct adopt_open_reference {};
    file(std::string file_name, adopt_open_reference) : name_(std::move(file_name)), open_(true) {}

    // The list KwIniFileGetString gives for section (NULL: the sections)
    // and a NULL key, split at its NULs; empty when it fails. The size can
    // grow between the two calls for the reason get gives.
    std::optional<std::vector<std::string>> list(const char* section) const {
        if (!open_) return std::nullopt;
        std::uint32_t size = 0;
        if (KwIniFileGetString(name_.c_str(), section, nullptr, nullptr, 0, &size) != KWINIFILE_OK)
            return std::nullopt;
        std::string bytes;
        tagKWINIFILERESULT result;
        do {
            bytes.assign(size, '\0');
            result = KwIniFileGetString(name_.c_str(), section, nullptr, &bytes[0], size, &size);
        } while (result == KWINIFILE_BUFFERTOOSMALL);
        if (result != KWINIFILE_OK) return std::nullopt;
        // Each name ends at its NUL; the empty name after the last ends the
        // list.
        std::vector<std::string> names;
        for (std::size_t at = 0; at < bytes.size() && bytes[at] != '\0';) {
            const std::size_t end = bytes.find('\0', at);
            names.push_back(bytes.substr(at, end - at));
            at = end + 1;
        }
        return names;
    }

    void release() noexcept {
        if (open_) KwIniFileClose(name_.c_str());
        open_ = false;
    }

    std::string name_;
    bool open_ = false;
};

}  // namespace kwinifile

#endif  // KWINIFILE_HPP
