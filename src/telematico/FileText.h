#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

namespace base {
class Ui;
}

namespace telematico {

// Turns the texts of one export into the Windows-1252 bytes of the file. A character the code
// page cannot hold is written as "?", and the user is warned once for each field where that
// happened; control characters become spaces.
class FileText {
public:
    explicit FileText(base::Ui& ui) : m_ui(ui) {}

    QByteArray encode(const QString& text, const QString& field);

    // The fields whose texts lost characters, in the order they were met.
    const QStringList& replacedFields() const { return m_order; }

private:
    base::Ui& m_ui;
    QSet<QString> m_warned;
    QStringList m_order;
};

} // namespace telematico
