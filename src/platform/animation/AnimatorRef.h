#pragma once
// A field that names an animation controller asset, data/animators/<name>.json. The asset is
// read and checked while the scene loads: a bad file fails the load, naming the file and
// what in it is wrong. Copies of a template share the asset.

#include <memory>
#include <string>

#include "platform/scene/Fields.h"

namespace velmora {

class AnimatorAsset;

struct AnimatorRef {
    std::string name;  // file name under animators/, without ".json"; empty: none
    std::shared_ptr<const AnimatorAsset> asset;

    // Reads <dataDir>/animators/<name>.json (tools and tests; scenes load through the codec).
    static AnimatorRef Load(const std::string& dataDir, const std::string& name, std::string& error);
};

template <>
struct FieldCodec<AnimatorRef> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind() { return "name of an animation controller in animators/ (text, or null)"; }
    static bool Load(const DataNode& in, AnimatorRef& value, LoadContext& ctx, std::string& error);
    static void Save(const AnimatorRef& value, DataOut out);
    static void Copy(const AnimatorRef& source, AnimatorRef& target, const CopyContext&) { target = source; }
};

}  // namespace velmora
