#include "game/interface/DisableThisAfter.h"

namespace fleet {

namespace {
const std::string kDisableThis = "DisableThis";
}  // namespace

void DisableThisAfter::OnEnable() { Invoke(kDisableThis, disableThisAfter); }

void DisableThisAfter::Start() { objectPool = transform().parent(); }

// Hidden early by its owner, it must not be hidden again later by the old schedule.
void DisableThisAfter::OnDisable() { CancelInvoke(kDisableThis); }

void DisableThisAfter::DisableThis() {
    gameObject().SetActive(false);
    transform().SetParent(objectPool.get());
}

}  // namespace fleet
