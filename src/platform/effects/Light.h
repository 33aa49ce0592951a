#pragma once
// A light: the sun of a level (directional, along the object's forward) or a point light such
// as a torch. The game sets its intensity; the renderer lights the scene with it.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

enum class LightKind { Directional, Point };

template <>
struct FieldCodec<LightKind> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind() { return "\"directional\" or \"point\""; }
    static bool Load(const DataNode& in, LightKind& value, LoadContext&, std::string& error) {
        if (in.IsString() && in.AsString() == "directional")
            value = LightKind::Directional;
        else if (in.IsString() && in.AsString() == "point")
            value = LightKind::Point;
        else {
            error = "expected " + Kind() + ", got " + in.Text();
            return false;
        }
        return true;
    }
    static void Save(const LightKind& value, DataOut out) {
        out.SetString(value == LightKind::Directional ? "directional" : "point");
    }
    static void Copy(const LightKind& source, LightKind& target, const CopyContext&) { target = source; }
};

class Light : public Behaviour {
public:
    LightKind kind = LightKind::Point;
    // Brightness multiplier, 0 or more (0 is dark).
    float intensity = 1.0f;
    // Linear RGB, each 0..1.
    Vec3 color{1.0f, 0.95f, 0.85f};
    // Point lights: distance in units at which the light has faded out.
    float range = 10.0f;

    static void Describe(Fields<Light>& f) {
        f("kind", &Light::kind);
        f("intensity", &Light::intensity).Require(ZeroOrMore, "a brightness, 0 or more");
        f("color", &Light::color).Require(EachZeroToOne, "linear RGB, each 0..1");
        f("range", &Light::range).Require(ZeroOrMore, "a distance, 0 or more");
    }
};

}  // namespace velmora
