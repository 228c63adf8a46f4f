#pragma once

#include <QStringList>
#include <functional>

namespace base {
class Ui;
}

namespace print {

class RaccoltaPdf;

// What a print of the forms wrote.
struct EsitoStampa {
    QStringList file; // the PDFs written, in order
    QString raccolta; // the collecting PDF, when written
    int pagine = 0;   // pages of the collecting PDF
    bool riuscita = true;
};

// A print into the collecting PDF `nome` of `cartella`: the file is started, `stampa` adds
// the agents' pages to it and to `esito`, and the file is closed. When the file cannot be
// started or closed the user is told; when `stampa` fails (reported) the collecting file is
// dropped and any older one of that name stays.
EsitoStampa stampaInRaccolta(base::Ui& ui, const QString& cartella, const QString& nome,
                             const QString& titolo,
                             const std::function<bool(RaccoltaPdf&, EsitoStampa&)>& stampa);

} // namespace print
