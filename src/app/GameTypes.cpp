/*
 * Gathers two jobs that touch the whole game: binding type names to classes, and resetting state
 * held outside objects. Registration goes through TypeRegistry, directly for the state and
 * dialogue classes and through one function per group for the others. The reset calls each owner's
 * own function where there is one and assigns the few remaining values itself.
 */
#include "app/GameTypes.h"

#include "bosses/Boss1Types.h"
#include "bosses/Boss2Types.h"
#include "bosses/Boss3Types.h"
#include "combat_objects/CombatObjectTypes.h"
#include "combat_objects/PoolTypes.h"
#include "companion/CompanionTypes.h"
#include "companion/VezevadStatus.h"
#include "dialogue/DialogueManager.h"
#include "dialogue/DialogueStarter.h"
#include "dialogue/DialogueTrigger.h"
#include "enemies/EnemyTypes.h"
#include "hero/HeroTypes.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "hero/SpellTypes.h"
#include "levels/Level1Script.h"
#include "levels/LevelTypes.h"
#include "platform/input/BindingNames.h"
#include "platform/scene/Graphics.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/VirtualStick.h"
#include "state/BindingRow.h"
#include "state/ControlsPage.h"
#include "state/DisplayMenu.h"
#include "state/GameControl.h"
#include "state/GameMenu.h"
#include "state/LoadGame.h"
#include "state/MenuScreen.h"

namespace velmora {

void RegisterGameTypes() {
    // The string is the key the scene files use, so renaming the class must leave it unchanged.
    TypeRegistry::Register<GameControl>("GameControl");
    TypeRegistry::Register<LoadGame>("LoadGame");
    TypeRegistry::Register<GameMenu>("GameMenu");
    TypeRegistry::Register<MenuScreen>("MenuScreen");
    TypeRegistry::Register<DisplayMenu>("DisplayMenu");
    TypeRegistry::Register<ControlsPage>("ControlsPage");
    TypeRegistry::Register<BindingRow>("BindingRow");
    TypeRegistry::Register<DialogueManager>("DialogueManager");
    TypeRegistry::Register<DialogueTrigger>("DialogueTrigger");
    TypeRegistry::Register<DialogueStarter>("DialogueStarter");
    // Each of these groups registers its own classes, so a new hero or enemy type is added there
    // and not in this list.
    RegisterHeroTypes();
    RegisterSpellTypes();
    RegisterCompanionTypes();
    RegisterCombatObjectTypes();
    RegisterPoolTypes();
    RegisterEnemyTypes();
    RegisterBoss1Types();
    RegisterBoss2Types();
    RegisterBoss3Types();
    RegisterLevelTypes();
}

// Static values outlive the scene that changed them and would leak from one test into the next. A
// class that gains such a value needs its reset reached from here.
void ResetGameGlobals() {
    GameControl::ResetGlobals();
    GameMenu::ResetGlobals();
    MenuScreen::ResetGlobals();
    // These two statics are set directly, so their start values are repeated here and must agree
    // with their definitions.
    DialogueManager::totalFinishedDialogue = 0;
    VirtualStick::isWalking = false;
    Graphics::Reset();
    SetCurrentPadStyle(PadStyle::Generic);
    PlayerController::ResetGlobals();
    PlayerStatus::ResetGlobals();
    VezevadStatus::ResetGlobals();
    ResetPoolGlobals();
    Level1Script::ResetGlobals();
}

}  // namespace velmora
