/*
 * Keeps the fill an image reports inside 0..1, whether code set it or scene data did.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void Image::OnCreate() {
    if (fillAmount < 0.0f || fillAmount > 1.0f)
        Log::Warning("image on '" + Object().Path() + "': fillAmount " + std::to_string(fillAmount) +
                     " is outside 0..1; it shows " + std::to_string(FillAmount()));
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

// Clamped on reading too, since OnCreate only warns: a stored 1.5 reads as 1.
float Image::FillAmount() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

}  // namespace velmora
