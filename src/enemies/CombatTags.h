#pragma once
// The tags by which overlap receivers tell attacks, characters and obstacles apart. Each is
// written here once; enemies, bosses, the hero, the companion and the hazards compare these.
// Which object carries which tag is scene data.

#include <string_view>

namespace velmora::Tag {

// The hero's attack volumes: the two sword strikes and the area magic.
inline constexpr std::string_view PlayerBasicAttack = "PlayerBasicAttack";
inline constexpr std::string_view PlayerEliteAttack = "PlayerEliteAttack";
inline constexpr std::string_view PlayerMagic = "PlayerMagic";

// Enemy and boss weapons, explosions and floor-trap spikes: they hurt when an overlap begins.
inline constexpr std::string_view EnemyBasicAttack = "EnemyBasicAttack";
inline constexpr std::string_view EnemyEliteAttack = "EnemyEliteAttack";
inline constexpr std::string_view EnemyExplosionAttack = "EnemyExplosionAttack";
inline constexpr std::string_view FloorTrap = "FloorTrap";
// Burning ground, soul attacks and poison pools: they hurt while the overlap lasts.
inline constexpr std::string_view EnemyFireGroundAttack = "EnemyFireGroundAttack";
inline constexpr std::string_view EnemySoulAttack = "EnemySoulAttack";
inline constexpr std::string_view Poison = "Poison";
// The third boss's web: it slows whoever is inside.
inline constexpr std::string_view SpiderWeb = "SpiderWeb";

// Every enemy's top object (the autoplay driver finds enemies by it).
inline constexpr std::string_view Enemy = "Enemy";

// The hero's and the companion's own scene objects.
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Vezevad = "Vezevad";

// Level bounds and obstacles.
inline constexpr std::string_view Border = "Border";
inline constexpr std::string_view Obstacle = "Obstacle";
inline constexpr std::string_view Obstacles = "Obstacles";

}  // namespace velmora::Tag
