/*
 * Turns column numbers into buffer column names, 7 giving "TMP007", and stored dates into printed
 * text.
 */
#include "print/RigaStampa.h"

#include <QDate>

namespace print {

QString RigaStampa::nomeColonna(int colonna) {
    return QStringLiteral("TMP%1").arg(colonna, 3, 10, QLatin1Char('0'));
}

QString testoData(const QVariant& valore) {
    if (valore.isNull())
        return {};
    // A text value keeps its first ten characters: "2017-03-07T00:00:00" prints "07/03/2017"; an
    // unparsable value gives empty text.
    const QDate d = valore.typeId() == QMetaType::QString
                        ? QDate::fromString(valore.toString().left(10), Qt::ISODate)
                        : valore.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace print
