/*
 * Reads and writes JSON values through untyped pointers, which keeps the JSON library out of the
 * header. The views own nothing, so the document must outlive them and its values must stay where
 * they are. The As functions throw on a value of an unfit type, so callers test with the Is
 * functions first.
 */
#include "platform/scene/DataNode.h"

#include <nlohmann/json.hpp>

#include "platform/data/DataText.h"

namespace velmora {
namespace {
using Json = nlohmann::json;
// The cast checks nothing: the pointer given to a view must come from an nlohmann::json value.
const Json& J(const void* p) { return *static_cast<const Json*>(p); }
Json& M(void* p) { return *static_cast<Json*>(p); }
}  // namespace

bool DataNode::IsNull() const { return J(json).is_null(); }
bool DataNode::IsBool() const { return J(json).is_boolean(); }
bool DataNode::IsNumber() const { return J(json).is_number(); }
// Goes by how the number is written: 3 is an integer, 3.0 is not.
bool DataNode::IsInteger() const { return J(json).is_number_integer(); }
bool DataNode::IsString() const { return J(json).is_string(); }
bool DataNode::IsArray() const { return J(json).is_array(); }
bool DataNode::IsObject() const { return J(json).is_object(); }

bool DataNode::AsBool() const { return J(json).get<bool>(); }
double DataNode::AsNumber() const { return J(json).get<double>(); }
long long DataNode::AsInteger() const { return J(json).get<long long>(); }
std::string DataNode::AsString() const { return J(json).get<std::string>(); }

std::size_t DataNode::Size() const { return J(json).size(); }
DataNode DataNode::operator[](std::size_t index) const { return DataNode(&J(json)[index]); }
bool DataNode::Has(const std::string& key) const { return J(json).is_object() && J(json).contains(key); }
// Throws when the key is absent, so ask Has first or take the key from Keys.
DataNode DataNode::operator[](const std::string& key) const { return DataNode(&J(json).at(key)); }

std::vector<std::string> DataNode::Keys() const {
    std::vector<std::string> keys;
    if (!J(json).is_object()) return keys;
    // The library's default object type sorts its keys, so this is alphabetical order, not the
    // file's.
    for (auto it = J(json).begin(); it != J(json).end(); ++it) keys.push_back(it.key());
    return keys;
}

std::string DataNode::Text() const { return ShortJson(J(json), 80); }

void DataOut::SetNull() { M(json) = nullptr; }
void DataOut::SetBool(bool value) { M(json) = value; }
void DataOut::SetNumber(double value) { M(json) = value; }
void DataOut::SetInteger(long long value) { M(json) = value; }
void DataOut::SetString(const std::string& value) { M(json) = value; }
void DataOut::SetEmptyArray() { M(json) = Json::array(); }

// Finish writing through the returned view before the next Append: growing the array may move its
// elements and leave the earlier view dangling.
DataOut DataOut::Append() {
    Json& j = M(json);
    if (!j.is_array()) j = Json::array();
    j.push_back(nullptr);
    return DataOut(&j.back());
}

// Replaces a value that is not an object, then finds the key or adds it as null.
DataOut DataOut::Member(const std::string& key) {
    Json& j = M(json);
    if (!j.is_object()) j = Json::object();
    return DataOut(&j[key]);
}

}  // namespace velmora
