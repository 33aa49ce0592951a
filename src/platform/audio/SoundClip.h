#pragma once
// A sound clip, named as the audio backend knows it ("roll", "playerhit"). Scene data writes
// it as a text; an empty text or null is no clip.

#include <string>

#include "platform/scene/Fields.h"

namespace velmora {

struct SoundClip {
    std::string name;  // empty: no clip

    bool IsEmpty() const { return name.empty(); }
    bool operator==(const SoundClip&) const = default;
};

template <>
struct FieldCodec<SoundClip> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind() { return "sound clip name (text, \"\" or null for none)"; }
    static bool Load(const DataNode& in, SoundClip& value, LoadContext& ctx, std::string& error);
    static void Save(const SoundClip& value, DataOut out);
    static void Copy(const SoundClip& source, SoundClip& target, const CopyContext&) { target = source; }
};

}  // namespace velmora
