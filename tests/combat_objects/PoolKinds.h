#pragma once
// The seven single-list pool classes, each seen through what callers use: its type name in
// scenes, its SharedInstance, its lookup and its list of copies. Tests run their cases over all
// of them, since each is its own class with its own SharedInstance.

#include <ostream>
#include <vector>

#include "combat_objects/ObjectPool.h"
#include "combat_objects/ObjectPoolArrow.h"
#include "combat_objects/ObjectPoolExplosion.h"
#include "combat_objects/ObjectPoolFireball.h"
#include "combat_objects/ObjectPoolPoison.h"
#include "combat_objects/ObjectPoolShuriken.h"
#include "combat_objects/ObjectPoolVine.h"

namespace velmora::test {

struct PoolKind {
    const char* type;
    Behaviour* (*shared)();
    SceneObject* (*request)();
    const std::vector<SceneObject*>& (*list)(Behaviour&);
};
inline void PrintTo(const PoolKind& row, std::ostream* os) { *os << row.type; }

template <class P>
PoolKind PoolKindOf(const char* type) {
    return {type, [] { return static_cast<Behaviour*>(P::SharedInstance); },
            [] { return P::SharedInstance ? P::SharedInstance->GetPooledObject() : nullptr; },
            [](Behaviour& b) -> const std::vector<SceneObject*>& { return static_cast<P&>(b).pooledObjects; }};
}

inline const PoolKind kPoolKinds[] = {
    PoolKindOf<ObjectPoolArrow>("ObjectPoolArrow"),
    PoolKindOf<ObjectPoolExplosion>("ObjectPoolExplosion"),
    PoolKindOf<ObjectPoolFireball>("ObjectPoolFireball"),
    PoolKindOf<ObjectPoolPoison>("ObjectPoolPoison"),
    PoolKindOf<ObjectPoolShuriken>("ObjectPoolShuriken"),
    PoolKindOf<ObjectPoolVine>("ObjectPoolVine"),
    PoolKindOf<ObjectPool>("ObjectPool"),
};

}  // namespace velmora::test
