/*
 * Builds the about box as one rich-text string, kept in m_testo and shown in a selectable label.
 * The text holds the program title and version, the data location, the working database, a table
 * of database versions and the list of bundled libraries.
 */
#include "gui/frmInformazioni.h"

#include "base/Ui.h"
#include "db/DatabaseNames.h"
#include "db/Schema.h"
#include "shell/Sessione.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtGlobal>

namespace gui {

namespace {

QString versioniDatabase(shell::Sessione& sessione) {
    // Without a general connection the table is replaced by a notice, and a failed version read
    // gives another notice instead of letting the exception out.
    if (!sessione.generale)
        return QStringLiteral("<p>Versioni dei database non disponibili.</p>");
    QMap<QString, int> versioni;
    try {
        versioni = db::Schema::versions(*sessione.generale);
    } catch (const std::exception&) {
        return QStringLiteral("<p>Versioni dei database non leggibili.</p>");
    }
    QString righe;
    // One row for each name from allDatabases, with "-" where the versions read have none for it.
    for (const QString& database : db::allDatabases())
        righe += QStringLiteral("<tr><td>%1</td><td align=right>%2</td></tr>")
                     .arg(database)
                     .arg(versioni.contains(database) ? QString::number(versioni.value(database))
                                                      : QStringLiteral("-"));
    return QStringLiteral("<table cellspacing=0 cellpadding=2><tr><th align=left>Database</th>"
                          "<th>Versione</th></tr>") +
           righe + QStringLiteral("</table>");
}

} // namespace

frmInformazioni::frmInformazioni(shell::Sessione& sessione, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInformazioni"));
    setWindowTitle(QStringLiteral("Informazioni su ") + base::programTitle());
    // Only the SQLite backend keeps its data in a folder; any other type is labelled as a server.
    const bool cartella = sessione.backend.type == db::BackendType::Sqlite;
    // Values from the session are HTML-escaped before going into the rich text. The trailing arg
    // applies only to the last literal, the library list, whose %1 becomes the version of the Qt
    // library in use.
    m_testo =
        QStringLiteral("<h3>") + base::programTitle().toHtmlEscaped() + QStringLiteral("</h3>") +
        QStringLiteral("<p>Versione ") + QStringLiteral(SOSTITUTO_VERSION) +
        QStringLiteral("</p><p>") +
        (cartella ? QStringLiteral("Cartella dei dati: ") : QStringLiteral("Server dei dati: ")) +
        sessione.backend.displayName().toHtmlEscaped() +
        QStringLiteral("<br>Database di lavoro: ") + sessione.databaseLavoro.toHtmlEscaped() +
        QStringLiteral("</p>") + versioniDatabase(sessione) +
        QStringLiteral("<p>Librerie utilizzate:</p><ul>"
                       "<li>Qt %1 &mdash; GNU LGPL versione 3</li>"
                       "<li>SQLite &mdash; pubblico dominio</li>"
                       "<li>libpq (PostgreSQL) &mdash; licenza PostgreSQL</li>"
                       "<li>qpdf &mdash; Apache License 2.0</li></ul>")
            .arg(QString::fromLatin1(qVersion()));

    auto* layout = new QVBoxLayout(this);
    auto* etichetta = new QLabel(m_testo, this);
    etichetta->setTextFormat(Qt::RichText);
    etichetta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    etichetta->setWordWrap(true);
    layout->addWidget(etichetta);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(pulsanti);
    setMinimumWidth(460);
}

} // namespace gui
