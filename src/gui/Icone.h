#pragma once

#include "shell/MenuPrincipale.h"

#include <QIcon>

namespace gui {

// The picture of a navigation item: from the desktop's icon theme, or the style's own
// picture where the theme has none (a bare server has no theme).
QIcon iconaPer(shell::Immagine immagine);

} // namespace gui
