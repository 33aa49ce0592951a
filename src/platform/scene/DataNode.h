#pragma once
// Views of one value of a scene, prefab or animator file, so that field descriptions need no
// JSON library of their own.

#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

class DataNode {
public:
    explicit DataNode(const void* json) : json(json) {}

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    double AsNumber() const;
    long long AsInteger() const;
    std::string AsString() const;

    std::size_t Size() const;
    DataNode operator[](std::size_t index) const;
    bool Has(const std::string& key) const;
    DataNode operator[](const std::string& key) const;
    std::vector<std::string> Keys() const;

    // The value as compact JSON text, for error messages.
    std::string Text() const;
    const void* Raw() const { return json; }

private:
    const void* json;
};

class DataOut {
public:
    explicit DataOut(void* json) : json(json) {}

    void SetNull();
    void SetBool(bool value);
    void SetNumber(double value);
    void SetInteger(long long value);
    void SetString(const std::string& value);
    void SetEmptyArray();
    DataOut Append();
    DataOut Member(const std::string& key);
    void* Raw() const { return json; }

private:
    void* json;
};

}  // namespace velmora
