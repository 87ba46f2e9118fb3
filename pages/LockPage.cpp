#include "pages/LockPage.h"

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "base/ScheduleManager.h"

using namespace engine;

void LockPage::OnFirstEnabled() {
    Ref<SceneObject> page = &Object();
    LockDestroy = [page] {
        if (SceneObject* alive = page.Get()) Destroy(alive);
    };
    // The call may come after the page was closed by other means, and this component with it.
    Ref<LockPage> self = this;
    ScheduleManager::Schedule([self] {
        if (LockPage* lock = self.Get(); lock != nullptr && lock->LockDestroy) lock->LockDestroy();
    }, waitTime, false, 1);
}
