/*
 * Locates the program's own ini file and reads the trimmed DSN key of one of its sections.
 */
#include "shell/IniProgramma.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace shell {

QString IniProgramma::percorsoPredefinito() {
    const QFileInfo programma(QCoreApplication::applicationFilePath());
    // completeBaseName keeps everything before the last dot: "app.v2.exe" gives "app.v2.Ini".
    return programma.absolutePath() + QLatin1Char('/') + programma.completeBaseName() +
           QStringLiteral(".Ini");
}

QString IniProgramma::dsn(const QString& sezione) const {
    // Without a path or a file, the answer is empty and no settings object is created.
    if (m_percorso.isEmpty() || !QFileInfo::exists(m_percorso))
        return {};
    QSettings ini(m_percorso, QSettings::IniFormat);
    return ini.value(sezione + QStringLiteral("/DSN")).toString().trimmed();
}

} // namespace shell
