#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace telematico {

// A record of a file that does not keep to the layout: its number, its type letter and why.
struct BadRecord {
    int number = 0;
    char letter = ' ';
    QString reasons;

    // "Record n. 12, tipo Q: ..." as the messages list it.
    QString line() const;
};

// The bad records of one file. Only the first ones are kept, so that a file of any size is
// checked with the same memory; the others are counted.
class BadRecords {
public:
    static constexpr int kListed = 50;

    void add(int number, char letter, const QStringList& reasons);

    bool isEmpty() const { return m_count == 0; }
    int count() const { return m_count; }
    const QList<BadRecord>& listed() const { return m_listed; }

    // The message to the user: a heading, one line per listed record, then how many more.
    QString message() const;

private:
    QList<BadRecord> m_listed;
    int m_count = 0;
};

// The lines of a list in a message: the first `listed`, then "... e altri N " + `what`.
QStringList cutList(const QStringList& lines, int listed, const QString& what);
QString othersLine(qsizetype others, const QString& what);

} // namespace telematico
