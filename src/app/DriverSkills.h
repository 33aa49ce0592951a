#pragma once
// What the autoplay driver may do besides walking: a test switches skills off to show what
// they are worth (a driver that only walks must not win a fight).

namespace velmora {

struct DriverSkills {
    bool attack = true;  // presses attack in combo rhythm
    bool roll = true;    // rolls away from strikes and shots
    bool block = true;   // holds block when a roll is not possible
    bool spells = true;  // presses the spell buttons a scene has

    // Walks, interacts and answers menus, but never fights back.
    static DriverSkills WalkOnly() { return {.attack = false, .roll = false, .block = false, .spells = false}; }
};

}  // namespace velmora
