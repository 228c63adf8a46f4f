// The demo office's electronic files read back into a new store and written again: the same
// bytes, and the same stored rows where the file does not carry them (the ST and SV row numbers).
#include "RoadSupport.h"

#include "db/BackendConfig.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first record and the position (1-based, within the record) where two files part.
QString firstDifference(const QByteArray& a, const QByteArray& b) {
    const qsizetype length = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i)
        if (a[i] != b[i])
            return QStringLiteral("record %1 position %2: \"%3\" against \"%4\"")
                .arg(i / 1900 + 1)
                .arg(i % 1900 + 1)
                .arg(QString::fromLatin1(a.mid(i, 12)), QString::fromLatin1(b.mid(i, 12)));
    return QStringLiteral("sizes %1 and %2").arg(a.size()).arg(b.size());
}

// The ST and SV rows of both agents that hold a value, as agent, sheet, row number and the
// row of the field code ("ST002"). The store keeps a period as two cells and zero amounts that
// the file leaves out, so rows are compared, not fields.
QSet<QString> paymentRows(const QString& dataFolder) {
    std::unique_ptr<db::Connection> working =
        db::Connection::open(db::BackendConfig::embedded(dataFolder), db::names::Cud);
    QSqlQuery q = working->query(
        QStringLiteral("SELECT CodErogante, Modulo, Bis, Campo, Valore FROM MOD_770 WHERE "
                       "substr(Campo, 1, 2) IN ('ST', 'SV')"));
    QSet<QString> rows;
    while (q.next()) {
        const QString valore = q.value(4).toString().trimmed();
        if (valore.isEmpty() || valore == QLatin1String("0,00"))
            continue;
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString().left(5));
    }
    return rows;
}

class RoundTrip : public road::OfficeTest {
protected:
    // A new store that shares only the office's general database (its setup and formats).
    QString newStore(const QString& name) {
        const QString data = folder(name);
        QDir().mkpath(data);
        EXPECT_TRUE(QFile::copy(QDir(office()).filePath(QStringLiteral("ZFWGEN.sqlite")),
                                QDir(data).filePath(QStringLiteral("ZFWGEN.sqlite"))));
        const testsupport::CliOutcome init = road::sostituto({"--data", data, "init"});
        EXPECT_EQ(init.status, 0) << init.err.toStdString();
        return data;
    }
};

struct FileCase {
    const char* file;
    const char* exportCommand;
};

TEST_F(RoundTrip, ExportedFilesReadBackAndWrittenAgainAreIdentical) {
    for (const FileCase c : {FileCase{"MCU001.017", "cu"}, FileCase{"MOrd001.017", "770"}}) {
        const QString name = QString::fromLatin1(c.file);
        const QString data = newStore(QStringLiteral("store-") + name);
        const testsupport::CliOutcome imported =
            road::sostituto({"--yes", "--data", data, "file", "import", exportedFile(name)});
        ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
        const QString out = folder(QStringLiteral("out-") + name);
        const testsupport::CliOutcome exported =
            road::sostituto({"--yes", "--data", data, QString::fromLatin1(c.exportCommand),
                             "export", "--agents", "1,2", "--folder", out});
        ASSERT_EQ(exported.status, 0) << exported.err.toStdString();

        const QByteArray original = readAll(exportedFile(name));
        const QByteArray again = readAll(QDir(out).filePath(name));
        ASSERT_GT(original.size(), 3 * 1900);
        EXPECT_TRUE(again == original)
            << c.file << " differs at " << firstDifference(original, again).toStdString();
    }
}

TEST_F(RoundTrip, PaymentRowsComeBackOnTheirRowNumbers) {
    const QString data = newStore(QStringLiteral("store"));
    const testsupport::CliOutcome imported = road::sostituto(
        {"--yes", "--data", data, "file", "import", exportedFile(QStringLiteral("MOrd001.017"))});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    const QSet<QString> original = paymentRows(office());
    ASSERT_GT(original.size(), 20);
    const QSet<QString> readBack = paymentRows(data);
    const QSet<QString> lost = original - readBack;
    const QSet<QString> misplaced = readBack - original;
    EXPECT_TRUE(lost.isEmpty()) << "first lost: " << lost.values().value(0).toStdString();
    EXPECT_TRUE(misplaced.isEmpty())
        << "first misplaced: " << misplaced.values().value(0).toStdString();
}

} // namespace
