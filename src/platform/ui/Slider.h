#pragma once
// A slider (the health bars): a value kept inside minValue..maxValue.

#include "platform/ui/Color.h"
#include "platform/ui/HitFlash.h"
#include "platform/ui/Widget.h"

namespace velmora {

class Slider : public Widget {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // The filled part.
    Color color{0.8f, 0.1f, 0.1f, 1.0f};
    // The last hit that its owner took, which the HUD shows as a short flash of the bar (set by
    // code, never loaded or copied).
    HitFlash hitFlash;

    static void Describe(Fields<Slider>& f) {
        DescribeWidget(f);
        f("minValue", &Slider::minValue).AnyNumber();
        f("maxValue", &Slider::maxValue).AnyNumber();
        f("value", &Slider::value).AnyNumber();
        f("color", &Slider::color);
    }

    // Warns about a range that is upside down or a value outside it.
    void OnCreate() override;

    // Kept inside minValue..maxValue (health below 0 shows as an empty bar).
    void SetValue(float newValue);
    // Inside the range, also after the range changed.
    float Value() const;
    // 0 at minValue, 1 at maxValue; 0 for an empty range.
    float NormalizedValue() const;

private:
    float value = 0.0f;
};

}  // namespace velmora
