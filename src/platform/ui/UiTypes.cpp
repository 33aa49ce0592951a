/*
 * Pairs widget classes with the names under which the type registry holds them.
 */
#include "platform/ui/UiTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VirtualStick.h"

namespace velmora {

// The names are written out separately from the classes, so renaming a class in code leaves its
// registered name unchanged.
void RegisterUiTypes() {
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<Slider>("Slider");
    TypeRegistry::Register<Image>("Image");
    TypeRegistry::Register<Toggle>("Toggle");
    TypeRegistry::Register<TextLabel>("TextLabel");
    TypeRegistry::Register<Panel>("Panel");
    TypeRegistry::Register<VirtualStick>("VirtualStick");
}

}  // namespace velmora
