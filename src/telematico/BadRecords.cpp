/*
 * Collects the bad records of one file and turns them into the user's message. add counts every
 * record but keeps only the first kListed. othersLine gives the closing count line, which cutList
 * also uses to shorten any list of lines.
 */
#include "telematico/BadRecords.h"

#include "base/Windows1252.h"
#include "telematico/VisibleText.h"

namespace telematico {

QString BadRecord::line() const {
    return QStringLiteral("Record n. ") + QString::number(number) + QStringLiteral(", tipo ") +
           visibleText(base::decodeWindows1252(QByteArray(1, letter))) + QStringLiteral(": ") +
           reasons;
}

void BadRecords::add(int number, char letter, const QStringList& reasons) {
    ++m_count;
    if (m_listed.size() < kListed)
        m_listed << BadRecord{number, letter, reasons.join(QStringLiteral("; "))};
}

QString BadRecords::message() const {
    QStringList lines{QStringLiteral("Record incompatibili con le specifiche ministeriali: n. ") +
                      QString::number(m_count)};
    for (const BadRecord& record : m_listed)
        lines << record.line();
    // Example: 120 bad records with 50 listed end with "... e altri 70 record errati".
    if (m_count > m_listed.size())
        lines << othersLine(m_count - m_listed.size(), QStringLiteral("record errati"));
    return lines.join(QLatin1Char('\n'));
}

QStringList cutList(const QStringList& lines, int listed, const QString& what) {
    if (lines.size() <= listed)
        return lines;
    return lines.mid(0, listed) << othersLine(lines.size() - listed, what);
}

QString othersLine(qsizetype others, const QString& what) {
    return QStringLiteral("... e altri ") + QString::number(others) + QLatin1Char(' ') + what;
}

} // namespace telematico
