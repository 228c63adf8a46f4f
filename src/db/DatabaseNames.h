#pragma once

#include <QString>
#include <QStringList>

namespace db {

// The suite's databases keep their names on every backend.
namespace names {
inline const QString Generale = QStringLiteral("ZFWGEN");
inline const QString Cud = QStringLiteral("ZFWCUD");
inline const QString Corrente = QStringLiteral("ZFWCORRENTE");
inline const QString Tmp = QStringLiteral("ZFWTMP");
inline const QString Storico = QStringLiteral("ZFWSTORICO");
inline const QString Archivio = QStringLiteral("ZFWARCH1");
} // namespace names

// Every database the program creates, in creation order.
QStringList allDatabases();

// The databases that can be a user's working database (`DBLavoro`): they hold the
// declaration tables and the agent register.
QStringList workingDatabases();

// True when `name` (any case) is one of allDatabases(); the canonical name goes to `canonical`.
bool isKnownDatabase(const QString& name, QString* canonical = nullptr);

} // namespace db
