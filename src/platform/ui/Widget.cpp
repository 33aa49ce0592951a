/*
 * Maps between reference units and screen pixels around the widget's anchor, with one scale for
 * both axes so that shapes keep their proportions.
 */
#include "platform/ui/Widget.h"

namespace velmora {

Rect Widget::ScreenRect(Vec2 screenSize) const {
    const float scale = screenSize.y / kReferenceSize.y;
    const Vec2 fromAnchor = rect.Position() - AnchorPoint(anchor, kReferenceSize);
    const Vec2 position = AnchorPoint(anchor, screenSize) + fromAnchor * scale;
    return {position.x, position.y, rect.width * scale, rect.height * scale};
}

Vec2 Widget::ToReference(Vec2 screenPoint, Vec2 screenSize) const {
    const float scale = screenSize.y / kReferenceSize.y;
    // A screen without height cannot be mapped back, so the anchor's reference point is the
    // answer.
    if (!(scale > 0.0f)) return AnchorPoint(anchor, kReferenceSize);
    return AnchorPoint(anchor, kReferenceSize) + (screenPoint - AnchorPoint(anchor, screenSize)) / scale;
}

}  // namespace velmora
