/*
 * Keeps a slider's value inside its range both when it is set and when it is read, because the
 * public bounds can change in between.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void Slider::OnCreate() {
    const std::string where = "slider on '" + Object().Path() + "': ";
    if (minValue > maxValue) {
        Log::Warning(where + "minValue " + std::to_string(minValue) + " is above maxValue " + std::to_string(maxValue) +
                     "; it shows " + std::to_string(minValue) + " always");
    } else if (value < minValue || value > maxValue) {
        Log::Warning(where + "value " + std::to_string(value) + " is outside " + std::to_string(minValue) + ".." +
                     std::to_string(maxValue) + "; it shows " + std::to_string(Value()));
    }
}

// std::clamp needs its bounds in order, so the upper one is raised to at least minValue: a range
// of 5..2 turns 3 into 5.
void Slider::SetValue(float newValue) { value = std::clamp(newValue, minValue, std::max(minValue, maxValue)); }

float Slider::Value() const { return std::clamp(value, minValue, std::max(minValue, maxValue)); }

float Slider::NormalizedValue() const {
    // Prevents a division by zero. With 20..120 and a value of 45, the result below is 25 / 100 =
    // 0.25.
    if (!(maxValue > minValue)) return 0.0f;
    return (Value() - minValue) / (maxValue - minValue);
}

}  // namespace velmora
