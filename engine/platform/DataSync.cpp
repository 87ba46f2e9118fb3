#include "engine/platform/DataSync.h"

namespace engine {

void SyncPersistentData() {}

} // namespace engine
