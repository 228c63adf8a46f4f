#pragma once

#include <QString>
#include <ostream>

// Shows texts in test failures as text rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
