#pragma once
// A named animation clip and its length. Scene data writes it as
// {"name": "DoorOpen", "length": 1.5, "loop": false} ("loop" may be left out).

#include <string>

#include "platform/scene/Fields.h"

namespace velmora {

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds, above 0
    bool loop = false;

    bool operator==(const AnimationClip&) const = default;
};

template <>
struct FieldCodec<AnimationClip> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind() { return "animation clip {\"name\", \"length\", \"loop\"}"; }
    static bool Load(const DataNode& in, AnimationClip& value, LoadContext& ctx, std::string& error);
    static void Save(const AnimationClip& value, DataOut out);
    static void Copy(const AnimationClip& source, AnimationClip& target, const CopyContext&) { target = source; }
};

}  // namespace velmora
