/*
 * Encodes export texts to Windows-1252 and warns once per field when characters could not be held
 * by the code page.
 */
#include "telematico/FileText.h"

#include "base/Ui.h"
#include "base/Windows1252.h"
#include "telematico/ValueEncoder.h"

#include <algorithm>

namespace telematico {

QByteArray FileText::encode(const QString& text, const QString& field) {
    // Plain printable ASCII is the same in Windows-1252.
    if (std::all_of(text.cbegin(), text.cend(),
                    [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }))
        return text.toLatin1();
    QList<int> unencodable;
    const QByteArray bytes = base::encodeWindows1252(withoutControlCharacters(text), &unencodable);
    // m_warned keeps the warning to one per field, and m_order keeps those fields in the order
    // first met, for replacedFields.
    if (!unencodable.isEmpty() && !m_warned.contains(field)) {
        m_warned.insert(field);
        m_order << field;
        m_ui.warning(QStringLiteral("Il campo ") + field +
                         QStringLiteral(" contiene caratteri non ammessi nel file telematico:") +
                         QLatin1Char('\n') + QStringLiteral("sono stati sostituiti con \"?\""),
                     base::programTitle());
    }
    return bytes;
}

} // namespace telematico
