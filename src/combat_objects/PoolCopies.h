#pragma once
// The two steps every pool takes with a list of copies: filling it when the pool starts and
// finding its first free copy on request. Shared by the single-list pools and the two-list pool.

#include <vector>

namespace velmora {

class Behaviour;
class SceneObject;

// Replaces `copies` with `amount` inactive copies of `objectToPool`, made at the top of the
// pool's scene with the template's own position and rotation, in order. With copies wanted and
// no template it logs, naming the pool and its `templateField`, that `what` hands out nothing,
// and leaves the list empty.
void MakePoolCopies(const Behaviour& pool, SceneObject* objectToPool, int amount, std::vector<SceneObject*>& copies,
                    const char* templateField, const char* what);

// The lowest-index copy among the first `amount` entries that is not active in the scene, or
// nullptr when every one is in use (or the list is still empty). The copy is left as it is.
SceneObject* FirstFreeCopy(const std::vector<SceneObject*>& copies, int amount);

}  // namespace velmora
