#pragma once
// A line or block of text (the dialogue box's name and sentence).

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

namespace velmora {

class TextLabel : public Widget {
public:
    std::string text;
    // Height of a line, in reference units.
    float fontSize = 24.0f;
    Color color;

    static void Describe(Fields<TextLabel>& f) {
        DescribeWidget(f);
        f("text", &TextLabel::text);
        f("fontSize", &TextLabel::fontSize).Require(AboveZero, "a size above 0 (reference-screen units)");
        f("color", &TextLabel::color);
    }
};

}  // namespace velmora
