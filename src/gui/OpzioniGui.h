#pragma once

#include <QString>
#include <QStringList>

namespace gui {

// The desktop program's arguments: the launcher's command line (every word that is not an
// option, joined with one blank) and the options of the command line program that say where
// the data is.
struct OpzioniGui {
    QString cartellaDati;         // --data DIR
    QString server;               // --server URL
    QString cartellaImpostazioni; // --settings DIR (the per-user settings folder)
    QString rigaComando;
    QString errore; // not empty when the arguments are not usable

    static OpzioniGui interpreta(const QStringList& argomenti);
    static QString uso();
};

} // namespace gui
