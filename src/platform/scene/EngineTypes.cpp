/*
 * Defines RegisterEngineTypes with an empty body, so calling it registers nothing.
 */
#include "platform/scene/EngineTypes.h"

namespace velmora {

void RegisterEngineTypes() {}

}  // namespace velmora
