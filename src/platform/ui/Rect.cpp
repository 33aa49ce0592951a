/*
 * Converts a rectangle to and from an array of four numbers. A failed load leaves the caller's
 * value as it was and puts the reason in error.
 */
#include "platform/ui/Rect.h"

#include <cmath>

namespace velmora {

bool FieldCodec<Rect>::Load(const DataNode& in, Rect& value, LoadContext&, std::string& error) {
    float v[4] = {};
    bool ok = in.IsArray() && in.Size() == 4;
    // Because ok is part of the loop condition, no entry is read unless the array holds four, and
    // reading stops at the first bad one.
    for (std::size_t i = 0; ok && i < 4; ++i) {
        ok = in[i].IsNumber() && std::isfinite(in[i].AsNumber());
        if (ok) v[i] = static_cast<float>(in[i].AsNumber());
    }
    if (!ok) {
        error = "expected [x, y, width, height] (four numbers), got " + in.Text();
        return false;
    }
    if (v[2] < 0.0f || v[3] < 0.0f) {
        error = "width and height must be 0 or more, got " + in.Text();
        return false;
    }
    value = {v[0], v[1], v[2], v[3]};
    return true;
}

void FieldCodec<Rect>::Save(const Rect& value, DataOut out) {
    out.SetEmptyArray();
    out.Append().SetNumber(value.x);
    out.Append().SetNumber(value.y);
    out.Append().SetNumber(value.width);
    out.Append().SetNumber(value.height);
}

}  // namespace velmora
