/*
 * Support for the road tests: runs the program under test, turns a store into per-agent sorted
 * text lines, creates and drops a server database, copies data folders, and builds one demo office
 * per suite. Both snapshot overloads read through one Cud connection, and three queries go through
 * addRows. OfficeTest fills the static s_folder in SetUpTestSuite, and office() and exportedFile()
 * read from it, so they work only after the suite is set up.
 */
#include "RoadSupport.h"

#include "db/BackendConfig.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/ServerAdmin.h"

#include <QCoreApplication>
#include <QUrl>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace road {

testsupport::CliOutcome sostituto(const QStringList& arguments) {
    return testsupport::runCli(QStringLiteral(SOSTITUTO_CLI), arguments);
}

namespace {

// Column 0 of `sql` must be the agent code, because it becomes the map key. The remaining columns
// are joined with '|' after `label`. NULL is written as "<null>" so that it differs from an empty
// string.
void addRows(db::Connection& working, const QString& sql, const QString& label, Snapshot& result) {
    QSqlQuery q = working.query(sql);
    const int columns = q.record().count();
    while (q.next()) {
        QStringList fields{label};
        for (int c = 1; c < columns; ++c)
            fields << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
        result[q.value(0).toInt()] << fields.join(QLatin1Char('|'));
    }
}

} // namespace

Snapshot snapshot(const QString& dataFolder) {
    return snapshot(db::BackendConfig::embedded(dataFolder));
}

Snapshot snapshot(const db::BackendConfig& backend) {
    Snapshot result;
    std::unique_ptr<db::Connection> working = db::Connection::open(backend, db::names::Cud);
    addRows(*working, QStringLiteral("SELECT CodErogante, Picf FROM G_AnaErog"),
            QStringLiteral("G_AnaErog"), result);
    addRows(*working,
            QStringLiteral("SELECT CodErogante, Anno, CodFisc, Modulo, Bis, Tipo, Campo, Valore, "
                           "CodDipendente, Importa, Note FROM MOD_CU"),
            QStringLiteral("MOD_CU"), result);
    addRows(*working,
            QStringLiteral("SELECT CodErogante, Anno, CFSI, Modulo, Bis, Tipo, Campo, Valore, "
                           "CodDipendente, Importa FROM MOD_770"),
            QStringLiteral("MOD_770"), result);
    // Sorting makes the snapshot independent of the order in which the queries return rows.
    for (QStringList& rows : result)
        rows.sort();
    return result;
}

ServerDatabase::ServerDatabase(QString adminUrl)
    : m_adminUrl(std::move(adminUrl)),
      m_name(QStringLiteral("road_%1").arg(QCoreApplication::applicationPid())) {
    db::ServerAdmin::createDatabase(m_adminUrl, m_name);
}

ServerDatabase::~ServerDatabase() {
    db::ServerAdmin::dropDatabase(m_adminUrl, m_name);
}

QString ServerDatabase::url() const {
    // Keeps the host and credentials of the admin URL and replaces only its path; for example a
    // path "/postgres" becomes "/road_1234" when the pid is 1234.
    QUrl url(m_adminUrl);
    url.setPath(QLatin1Char('/') + m_name);
    return url.toString();
}

// Copies only plain files, not subfolders. QFile::copy does not replace an existing file, so `to`
// is expected to be new.
void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), QDir(to).filePath(name));
}

QTemporaryDir* OfficeTest::s_folder = nullptr;

void OfficeTest::SetUpTestSuite() {
    s_folder = new QTemporaryDir;
    // The demo writes the store into office() and its electronic files into "files", which is
    // where exportedFile() looks.
    const testsupport::CliOutcome demo =
        sostituto({"--data", office(), "demo", "--agents", "2", "--employees", "2000", "--folder",
                   s_folder->filePath("files"), "--no-print"});
    ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
}

void OfficeTest::TearDownTestSuite() {
    delete s_folder;
    s_folder = nullptr;
}

QString OfficeTest::office() {
    return s_folder->filePath("office");
}

QString OfficeTest::exportedFile(const QString& name) {
    return s_folder->filePath("files/") + name;
}

} // namespace road
