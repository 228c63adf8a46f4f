/*
 * Small file-system helpers: the program's temporary folder path, creating a folder and removing a
 * file or a folder tree.
 */
#include "shell/Cartelle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

QString cartellaTemporanea(const QString& base) {
    QString radice = base.isEmpty() ? QDir::tempPath() : base;
    // Trailing NULs and spaces are cut before the separator is added, so "C:/Temp " gives
    // "C:/Temp/" followed by the folder name.
    while (radice.endsWith(QChar(u'\0')) || radice.endsWith(QLatin1Char(' ')))
        radice.chop(1);
    if (!radice.endsWith(QLatin1Char('/')))
        radice += QLatin1Char('/');
    return radice + QStringLiteral("ZEFIROPLUS");
}

bool assicuraCartella(const QString& percorso) {
    if (QFileInfo(percorso).isDir())
        return true;
    return QDir().mkpath(percorso);
}

bool rimuovi(const QString& percorso) {
    const QFileInfo info(percorso);
    // A dangling symlink does not exist for QFileInfo but must still be removed. A link to a
    // folder is removed as a link, without touching its target.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        QDir(percorso).removeRecursively();
    else
        QFile::remove(percorso);
    return !QFileInfo::exists(percorso);
}

} // namespace shell
