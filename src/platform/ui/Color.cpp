/*
 * Reads a colour from a scene data array and writes it back, refusing a wrong length or an
 * out-of-range channel.
 */
#include "platform/ui/Color.h"

namespace velmora {

bool FieldCodec<Color>::Load(const DataNode& in, Color& value, LoadContext&, std::string& error) {
    // Alpha starts at 1, so [0.2, 0.4, 0.6] loads as opaque.
    float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool ok = in.IsArray() && (in.Size() == 3 || in.Size() == 4);
    for (std::size_t i = 0; ok && i < in.Size(); ++i) {
        ok = in[i].IsNumber() && in[i].AsNumber() >= 0.0 && in[i].AsNumber() <= 1.0;
        if (ok) v[i] = static_cast<float>(in[i].AsNumber());
    }
    if (!ok) {
        error = "expected [r, g, b] or [r, g, b, a] with each channel 0..1, got " + in.Text();
        return false;
    }
    // Assigned only after every channel passed, so a failed load leaves the target untouched.
    value = {v[0], v[1], v[2], v[3]};
    return true;
}

void FieldCodec<Color>::Save(const Color& value, DataOut out) {
    out.SetEmptyArray();
    out.Append().SetNumber(value.r);
    out.Append().SetNumber(value.g);
    out.Append().SetNumber(value.b);
    out.Append().SetNumber(value.a);
}

}  // namespace velmora
