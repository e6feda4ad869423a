// The toolkit's own French texts (context menus, standard buttons), loaded whatever the
// user's language, since every window of the programs is French. It translates nothing
// of the programs themselves.
#pragma once

namespace vcl::detail {

// Installs Qt's French catalogue into the running application, once; false when the
// catalogue is not installed, and the toolkit's texts then stay in English.
bool LoadToolkitTranslations();

}  // namespace vcl::detail
