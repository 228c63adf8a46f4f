#pragma once

#include <QWidget>

class QLineEdit;

namespace shell {
class ImpostazioniUtente;
}

namespace gui {

// A destination folder: typed or chosen with the folder dialog, remembered for the user under
// "Percorsi" with the given key.
class SceltaCartella : public QWidget {
    Q_OBJECT
public:
    SceltaCartella(shell::ImpostazioniUtente& impostazioni, const QString& chiave,
                   QWidget* parent = nullptr);

    QString cartella() const;
    void imposta(const QString& cartella);
    // Keeps the folder for the next time (called when the work that uses it starts).
    void ricorda();
    QLineEdit* campo() const { return m_campo; }

private:
    shell::ImpostazioniUtente& m_impostazioni;
    QString m_chiave;
    QLineEdit* m_campo;
};

} // namespace gui
