/*
 * Converts a clip name to and from one scene value, with null for no clip. An empty text loads as
 * no clip too, so saving it writes null.
 */
#include "platform/audio/SoundClip.h"

namespace velmora {

bool FieldCodec<SoundClip>::Load(const DataNode& in, SoundClip& value, LoadContext&, std::string& error) {
    if (in.IsNull()) {
        value.name.clear();
        return true;
    }
    if (!in.IsString()) {
        error = "expected the name of a sound clip (a text) or null, got " + in.Text();
        return false;
    }
    value.name = in.AsString();
    return true;
}

void FieldCodec<SoundClip>::Save(const SoundClip& value, DataOut out) {
    if (value.IsEmpty())
        out.SetNull();
    else
        out.SetString(value.name);
}

}  // namespace velmora
