#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace shell {

// The per-user settings store: one ini file per application name in a settings folder of the
// organisation "ZEFIROPLUS". The suite's own settings (running marks, server, import folders)
// are under the application "ZEFIROPLUS"; the window geometry is under the program title.
// Both processes of a user (CU and 770) share the files, so every write is flushed at once
// and every read looks at the file again.
class ImpostazioniUtente {
public:
    static inline const QString kOrganizzazione = QStringLiteral("ZEFIROPLUS");
    static inline const QString kSettings = QStringLiteral("Settings");
    static inline const QString kPercorsi = QStringLiteral("Percorsi");

    // `cartella` empty means the per-user default folder.
    explicit ImpostazioniUtente(const QString& cartella = {},
                                const QString& applicazione = kOrganizzazione);
    ~ImpostazioniUtente();
    ImpostazioniUtente(const ImpostazioniUtente&) = delete;
    ImpostazioniUtente& operator=(const ImpostazioniUtente&) = delete;

    QString leggi(const QString& sezione, const QString& chiave,
                  const QString& predefinito = {}) const;
    void scrivi(const QString& sezione, const QString& chiave, const QString& valore);

    QString percorso() const;
    static QString cartellaPredefinita();

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace shell
