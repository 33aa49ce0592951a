#pragma once
// A panel: a background rectangle that groups widgets (the win panel, the death menu). Its
// children are shown and hidden with it.

#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

namespace velmora {

class Panel : public Widget {
public:
    Color color{0.0f, 0.0f, 0.0f, 0.6f};

    static void Describe(Fields<Panel>& f) {
        DescribeWidget(f);
        f("color", &Panel::color);
    }
};

}  // namespace velmora
