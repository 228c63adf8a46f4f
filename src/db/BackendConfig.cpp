#include "db/BackendConfig.h"

#include <QStandardPaths>
#include <QUrl>

namespace db {

BackendConfig BackendConfig::embedded(const QString& folder) {
    BackendConfig config;
    config.type = BackendType::Sqlite;
    config.dataFolder = folder;
    return config;
}

BackendConfig BackendConfig::server(const QString& url) {
    BackendConfig config;
    config.type = BackendType::Postgres;
    config.serverUrl = url;
    return config;
}

QString BackendConfig::defaultDataFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base + QStringLiteral("/sostituto");
}

QString BackendConfig::displayName() const {
    if (type == BackendType::Sqlite)
        return dataFolder;
    QUrl url(serverUrl);
    return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port())
                          : url.host();
}

} // namespace db
