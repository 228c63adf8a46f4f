#pragma once

#include <QHash>
#include <QString>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace editors {

// The personal data a fiscal code is compared with. The municipality is looked up by name
// (and province, unless it is "EE" or empty) in the register rs_comuniQ.
struct DatiAnagrafici {
    QString cognome;
    QString nome;
    QString dataNascita; // "dd/mm/yyyy" as typed
    QString sesso;
    QString comune;
    QString provincia;
};

// Compares a given fiscal code with the one computed from personal data, with the editors'
// messages ("Calcolo codice fiscale").
class ConfrontoCodiceFiscale {
public:
    ConfrontoCodiceFiscale(db::Connection& general, base::Ui& ui);

    // True when the code agrees with the data, or cannot be compared (empty or shorter than
    // 16 characters). False for a data error or a different code; with `mostraMessaggi` the
    // reason is shown, followed on a mismatch by the computed code and `testoAggiunto`.
    bool confronta(bool mostraMessaggi, const QString& codice, const DatiAnagrafici& dati,
                   const QString& testoAggiunto = {});

    // The computed code of the last comparison that got that far.
    const QString& codiceCalcolato() const { return m_calcolato; }

    // The four-character code of a municipality, or empty when the register has none.
    QString codiceComune(const QString& comune, const QString& provincia);

private:
    bool rifiuta(bool mostraMessaggi, const QString& messaggio);

    db::Connection& m_general;
    base::Ui& m_ui;
    QString m_calcolato;
    QHash<QString, QString> m_comuni; // the register's answers, for the life of the object
};

} // namespace editors
