#pragma once

#include <QString>

namespace editors {

// The e-mail address test of the editors: not empty, no blank, one at sign not in first
// place, and in the domain a first full stop at its third character or later.
bool TestaEmail(const QString& email);

} // namespace editors
