/*
 * Keeps short histories of enemies and of the volumes touching the hero, as start times from which
 * the queries compute durations. Update must run after each read of the view, because it rebuilds
 * `foes` from the enemies seen and carries over what was known of them. NoteStrike has to be
 * called again while a touch lasts, or the touch lapses.
 */
#include "app/FoeMemory.h"

namespace velmora {
namespace {

// Seconds after the hero's first blow at an enemy by which it flinches, if it ever does: the
// swing's volume touches it within a step or two and its flinch shows in the next frame.
constexpr double kFlinchShowsWithin = 0.35;

}  // namespace

void FoeMemory::Update(const DriverView& view, double now) {
    last.swap(foes);
    foes.clear();
    for (const SeenEnemy& e : view.enemies) {
        Foe foe{e.object};
        for (const Foe& f : last)
            if (f.key == e.object) {
                // Copies the whole history; an enemy without an earlier entry starts with the
                // defaults, where negative times mean "not now" or "not yet".
                foe = f;
                break;
            }
        if (e.idle) {
            // Set only when idling begins: idle since 10.0 and asked at 10.4, IdleFor gives 0.4.
            if (foe.idleSince < 0.0) foe.idleSince = now;
        } else {
            foe.idleSince = -1.0;
        }
        if (e.swinging) {
            if (foe.swingSince < 0.0) foe.swingSince = now;
            foe.lastSwing = now;
        } else {
            foe.swingSince = -1.0;
        }
        if (e.flinching) foe.flinched = true;
        foes.push_back(foe);
    }
}

void FoeMemory::NoteStrike(const SceneObject* strike, bool near, double now) {
    // Touches not renewed in the last frame have ended.
    std::erase_if(touches, [&](const Touch& t) { return now - t.seen > 0.05; });
    for (Touch& t : touches)
        if (t.key == strike) {
            // Renewing `seen` leaves `since` alone, so the duration grows. The -1 ends the touch
            // at once for TouchingFor, and the next call erases the entry.
            if (near)
                t.seen = now;
            else
                t.seen = -1.0;
            return;
        }
    if (near) touches.push_back({strike, now, now});
}

double FoeMemory::TouchingFor(const SceneObject* strike, double now) const {
    for (const Touch& t : touches)
        if (t.key == strike && t.seen >= 0.0) return now - t.since;
    return 0.0;
}

void FoeMemory::NoteBlowAt(const SceneObject* enemy, double now) {
    // Only the first blow is timed, and an enemy that Update has not listed is ignored.
    for (Foe& f : foes)
        if (f.key == enemy && f.firstBlow < 0.0) f.firstBlow = now;
}

const FoeMemory::Foe* FoeMemory::Find(const SceneObject* enemy) const {
    for (const Foe& f : foes)
        if (f.key == enemy) return &f;
    return nullptr;
}

double FoeMemory::IdleFor(const SceneObject* enemy, double now) const {
    const Foe* f = Find(enemy);
    return f && f->idleSince >= 0.0 ? now - f->idleSince : 0.0;
}

double FoeMemory::SwingingFor(const SceneObject* enemy, double now) const {
    const Foe* f = Find(enemy);
    return f && f->swingSince >= 0.0 ? now - f->swingSince : 0.0;
}

bool FoeMemory::SwungWithin(const SceneObject* enemy, double now, double seconds) const {
    const Foe* f = Find(enemy);
    // `lastSwing` starts far in the past, so an enemy that never swung answers false.
    return f && now - f->lastSwing < seconds;
}

bool FoeMemory::ShrugsOffBlows(const SceneObject* enemy, double now) const {
    const Foe* f = Find(enemy);
    // With a first blow at 5.0 this stays false until 5.35 has passed; a single flinch makes it
    // false for as long as the enemy is remembered.
    return f && !f->flinched && f->firstBlow >= 0.0 && now - f->firstBlow > kFlinchShowsWithin;
}

}  // namespace velmora
