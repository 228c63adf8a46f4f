/*
 * Turns a text into a form where each control character shows as an escape; a text with none is
 * returned unchanged.
 */
#include "telematico/VisibleText.h"

#include <algorithm>

namespace telematico {

namespace {
bool isControl(QChar c) {
    return c.category() == QChar::Other_Control;
}
} // namespace

QString visibleText(const QString& text) {
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text; // shared, not copied
    QString result;
    result.reserve(text.size() + 8);
    for (QChar c : text) {
        if (!isControl(c)) {
            result += c;
            continue;
        }
        switch (c.unicode()) {
        case '\t':
            result += QLatin1String("\\t");
            break;
        case '\n':
            result += QLatin1String("\\n");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        case 0:
            result += QLatin1String("\\0");
            break;
        default:
            // Other control characters become "\x" and two hex digits, zero-padded: escape (0x1b)
            // gives "\x1b", and U+0085 gives "\x85".
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        }
    }
    return result;
}

} // namespace telematico
