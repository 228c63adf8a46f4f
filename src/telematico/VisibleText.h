#pragma once

#include <QString>

namespace telematico {

// A text read from a file with each control character written as an escape ("\t", "\n",
// "\r", "\0", otherwise "\x" and two hex digits), so that a damaged field shows what it
// holds and cannot break the tab-separated rows of the viewer.
QString visibleText(const QString& text);

} // namespace telematico
