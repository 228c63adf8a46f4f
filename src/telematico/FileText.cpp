#include "telematico/FileText.h"

#include "base/Ui.h"
#include "base/Windows1252.h"
#include "telematico/ValueEncoder.h"

namespace telematico {

QByteArray FileText::encode(const QString& text, const QString& field) {
    QList<int> unencodable;
    const QByteArray bytes = base::encodeWindows1252(withoutControlCharacters(text), &unencodable);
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
