#pragma once
// An image: a coloured rectangle, partly filled (the cooldown images show their remaining
// cooldown as the fill).

#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

namespace velmora {

class Image : public Widget {
public:
    Color color;

    static void Describe(Fields<Image>& f) {
        DescribeWidget(f);
        f("color", &Image::color);
        f("fillAmount", &Image::fillAmount).Require(ZeroToOne, "a fill, 0..1");
    }

    // Warns about a fill outside 0..1.
    void OnCreate() override;

    // Kept inside 0..1: 0 empty, 1 full.
    void SetFillAmount(float amount);
    float FillAmount() const;

private:
    float fillAmount = 1.0f;
};

}  // namespace velmora
