#pragma once
// The type tags written as the third field of each saved entry.
#include <string>

namespace velmora {

inline constexpr const char* DefaultIntTypeTag = "int";
inline constexpr const char* DefaultBoolTypeTag = "bool";
inline constexpr const char* DefaultStringTypeTag = "string";
inline constexpr const char* DefaultFloatTypeTag = "float";
inline constexpr const char* DefaultLongTypeTag = "long";

// Tags must be non-empty, distinct, and free of ';', ':' and control characters.
struct SaveTypeTags {
    std::string intTag = DefaultIntTypeTag;        // 32-bit int
    std::string boolTag = DefaultBoolTypeTag;      // flag, written "True" / "False"
    std::string stringTag = DefaultStringTypeTag;  // text
    std::string floatTag = DefaultFloatTypeTag;    // 32-bit float
    std::string longTag = DefaultLongTypeTag;      // 64-bit int
};

}  // namespace velmora
