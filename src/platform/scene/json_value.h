#pragma once
// A parsed scene-file value that remembers the line it came from, for error messages.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fd {

struct JValue {
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0.0;
    std::string string;
    std::vector<JValue> items;
    std::vector<std::pair<std::string, JValue>> members;
    int line = 0;

    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    double asNumber() const { return kind == Kind::Int ? static_cast<double>(integer) : number; }
    const JValue* get(std::string_view key) const {
        for (auto& [k, v] : members)
            if (k == key) return &v;
        return nullptr;
    }
    const char* kindName() const;
};

struct JsonParse {
    JValue value;
    std::string error;  // empty on success
    int errorLine = 0;
};

// Strict JSON with // and /* */ comments.
JsonParse parseJson(std::string_view text);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readTextFile(const std::filesystem::path& file);

}  // namespace fd
