/*
 * Wraps one QSettings ini file per application name. Every write is synced at once and every read
 * syncs first, so processes sharing the file see each other's changes.
 */
#include "shell/ImpostazioniUtente.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace shell {

ImpostazioniUtente::ImpostazioniUtente(const QString& cartella, const QString& applicazione) {
    const QString dove = cartella.isEmpty() ? cartellaPredefinita() : cartella;
    // The folder is created up front so that QSettings can write the file into it.
    QDir().mkpath(dove);
    m_settings = std::make_unique<QSettings>(
        QDir(dove).absoluteFilePath(applicazione + QStringLiteral(".ini")), QSettings::IniFormat);
}

ImpostazioniUtente::~ImpostazioniUtente() = default;

QString ImpostazioniUtente::leggi(const QString& sezione, const QString& chiave,
                                  const QString& predefinito) const {
    // Syncing before the read picks up values written by another process since the last access.
    m_settings->sync();
    return m_settings->value(sezione + QLatin1Char('/') + chiave, predefinito).toString();
}

void ImpostazioniUtente::scrivi(const QString& sezione, const QString& chiave,
                                const QString& valore) {
    m_settings->setValue(sezione + QLatin1Char('/') + chiave, valore);
    m_settings->sync();
}

QString ImpostazioniUtente::percorso() const {
    return m_settings->fileName();
}

QString ImpostazioniUtente::cartellaPredefinita() {
    // The organisation's folder under the platform's generic configuration location.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + kOrganizzazione;
}

} // namespace shell
