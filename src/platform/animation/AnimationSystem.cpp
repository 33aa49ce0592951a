/*
 * Keeps the lists of active controllers and clip players and passes each of them the frame's
 * seconds, controllers first. Both lists hold plain pointers, so whoever joins has to leave before
 * it is destroyed.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/AnimationController.h"
#include "platform/animation/ClipPlayer.h"

namespace velmora {
namespace {

// The search compares addresses, and a repeated join keeps its first place in the order.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

void AnimationSystem::Add(AnimationController& controller) { AddOnce(controllers, controller); }

void AnimationSystem::Remove(AnimationController& controller) { std::erase(controllers, &controller); }

void AnimationSystem::Add(ClipPlayer& player) { AddOnce(players, player); }

void AnimationSystem::Remove(ClipPlayer& player) { std::erase(players, &player); }

void AnimationSystem::AfterRoutines(float seconds) {
    // Advancing calls no game code, so the lists cannot change under the loops.
    for (AnimationController* c : controllers) c->Advance(seconds);
    for (ClipPlayer* p : players) p->Advance(seconds);
}

}  // namespace velmora
