#pragma once

namespace kivrana {

// Makes the data folder's latest writes last. On the desktop they already are once written. In the
// browser the folder is kept in memory and copied to the site's IndexedDB in the background; a
// copy the browser refuses is logged by the page and the game runs on.
void PersistDataDir();

} // namespace kivrana
