// The persistent folder of the browser build is an IndexedDB file system
// mounted by the page (web/index.html); writes land in memory first and go
// to IndexedDB with a sync.
#include "engine/platform/DataSync.h"

#include <emscripten.h>

namespace engine {

namespace {

EM_JS(void, salon_sync_data, (), {
    const sync = Module.salonSync || (Module.salonSync = {running : false, again : false});
    if (sync.running) {
        sync.again = true;
        return;
    }
    const run = function() {
        sync.running = true;
        sync.again = false;
        FS.syncfs(false, function(error) {
            if (error) console.warn("Sunny Salon: saving to the browser's storage failed: " + error);
            sync.running = false;
            if (sync.again) run();
        });
    };
    run();
});

} // namespace

void SyncPersistentData() { salon_sync_data(); }

} // namespace engine
