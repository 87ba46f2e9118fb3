#pragma once

namespace engine {

// Makes what was just written into the persistent folder last where the
// platform keeps files apart from the program (the browser's IndexedDB); on a
// desktop the files themselves last and this does nothing. Cheap to call after
// every write: calls while a sync is running fold into one more sync after it.
void SyncPersistentData();

} // namespace engine
