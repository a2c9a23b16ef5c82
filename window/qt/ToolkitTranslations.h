#pragma once

// The toolkit's own texts (an edit box's context menu, standard buttons) in
// German, as every text of the program, whatever the user's locale.
void InstallToolkitTranslations();
