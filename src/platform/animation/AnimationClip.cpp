/*
 * Reads a clip from scene data and writes it back. Load checks the whole object before it assigns
 * a field, so a refused clip leaves the target as it was, with the reason in the error text.
 */
#include "platform/animation/AnimationClip.h"

#include <cmath>

namespace velmora {

bool FieldCodec<AnimationClip>::Load(const DataNode& in, AnimationClip& value, LoadContext&, std::string& error) {
    if (!in.IsObject()) {
        error = "expected {\"name\": text, \"length\": seconds, \"loop\": bool}, got " + in.Text();
        return false;
    }
    for (const std::string& key : in.Keys())
        if (key != "name" && key != "length" && key != "loop") {
            error = "unknown key '" + key + "' in a clip; a clip has name, length and loop";
            return false;
        }
    if (!in.Has("name") || !in["name"].IsString() || in["name"].AsString().empty()) {
        error = "a clip needs a non-empty \"name\", got " + in.Text();
        return false;
    }
    // The name has passed its check by now, so this message and the next can quote it to point at
    // the clip.
    if (!in.Has("length") || !in["length"].IsNumber() || !std::isfinite(in["length"].AsNumber()) ||
        in["length"].AsNumber() <= 0.0) {
        error = "clip '" + in["name"].AsString() + "': \"length\" must be seconds above 0, got " +
                (in.Has("length") ? in["length"].Text() : std::string("nothing"));
        return false;
    }
    if (in.Has("loop") && !in["loop"].IsBool()) {
        error = "clip '" + in["name"].AsString() + "': \"loop\" must be true or false, got " + in["loop"].Text();
        return false;
    }
    value.name = in["name"].AsString();
    value.length = static_cast<float>(in["length"].AsNumber());
    // A missing "loop" stores false instead of keeping what the target held, so loading over an
    // old looping clip resets it.
    value.loop = in.Has("loop") && in["loop"].AsBool();
    return true;
}

void FieldCodec<AnimationClip>::Save(const AnimationClip& value, DataOut out) {
    out.Member("name").SetString(value.name);
    out.Member("length").SetNumber(value.length);
    out.Member("loop").SetBool(value.loop);
}

}  // namespace velmora
