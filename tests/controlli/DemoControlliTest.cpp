#include "support/CliProcess.h"
#include "support/TestBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

testsupport::CliOutcome sostituto(const QStringList& arguments) {
    return testsupport::runCli(QStringLiteral(SOSTITUTO_CLI), arguments);
}

// The demo office, compiled and exported by the program itself, once for the suite.
class DemoControlliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_cartella = new QTemporaryDir;
        const auto esito = sostituto({QStringLiteral("--data"), dati(), QStringLiteral("demo"),
                                      QStringLiteral("--agents"), QStringLiteral("2"),
                                      QStringLiteral("--employees"), QStringLiteral("12"),
                                      QStringLiteral("--folder"), file({})});
        ASSERT_EQ(esito.status, 0) << esito.err.toStdString();
    }
    static void TearDownTestSuite() {
        delete s_cartella;
        s_cartella = nullptr;
    }
    void SetUp() override {
        if (testsupport::TestBackend::isPostgres())
            GTEST_SKIP() << "the demo office lives in an embedded data folder";
    }
    static QString dati() { return QDir(s_cartella->path()).filePath(QStringLiteral("dati")); }
    static QString file(const QString& nome) {
        return QDir(QDir(s_cartella->path()).filePath(QStringLiteral("file"))).filePath(nome);
    }
    static testsupport::CliOutcome controlli(const QStringList& argomenti) {
        return sostituto(
            QStringList{QStringLiteral("--data"), dati(), QStringLiteral("controlli")} + argomenti);
    }

    static QTemporaryDir* s_cartella;
};

QTemporaryDir* DemoControlliTest::s_cartella = nullptr;

TEST_F(DemoControlliTest, TheDemoFilesAndStoreHaveNothingTheAgencyWouldRefuse) {
    for (const QStringList& argomenti :
         {QStringList{file(QStringLiteral("MCU001.017"))},
          QStringList{file(QStringLiteral("MOrd001.017"))},
          QStringList{QStringLiteral("--agents"), QStringLiteral("1,2")},
          QStringList{QStringLiteral("--agents"), QStringLiteral("001002"),
                      QStringLiteral("--cu")}}) {
        const auto esito = controlli(argomenti);
        EXPECT_EQ(esito.status, 0) << argomenti.join(QLatin1Char(' ')).toStdString() << "\n"
                                   << esito.out.toStdString();
        EXPECT_TRUE(esito.out.startsWith(QStringLiteral("Scarti: 0 - Segnalazioni: ")))
            << esito.out.left(200).toStdString();
    }
}

TEST_F(DemoControlliTest, TsvListsOneFindingALine) {
    const auto esito =
        controlli({QStringLiteral("--agents"), QStringLiteral("1"), QStringLiteral("--770"),
                   QStringLiteral("--formato"), QStringLiteral("tsv")});
    EXPECT_EQ(esito.status, 0);
    const QStringList righe = esito.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe.first(), QStringLiteral("gravita\tregola\terogante\tpercipiente\tmodulo\t"
                                            "campo\trecord\tmessaggio"));
    for (const QString& riga : righe.mid(1)) {
        EXPECT_EQ(riga.split(QLatin1Char('\t')).size(), 8) << riga.toStdString();
        EXPECT_TRUE(riga.startsWith(QStringLiteral("segnalazione\t"))) << riga.toStdString();
    }
}

TEST_F(DemoControlliTest, ARefusedFileExitsOneAndBadUsageTwo) {
    QFile originale(file(QStringLiteral("MCU001.017")));
    ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
    QByteArray bytes = originale.readAll();
    bytes[1900 + 1900 + 1892] = '\x01'; // a control character in the blanks of record 3
    QTemporaryDir cartella;
    QFile danneggiato(QDir(cartella.path()).filePath(QStringLiteral("MCU001.017")));
    ASSERT_TRUE(danneggiato.open(QIODevice::WriteOnly));
    danneggiato.write(bytes);
    danneggiato.close();
    const auto esito = controlli({danneggiato.fileName()});
    EXPECT_EQ(esito.status, 1);
    EXPECT_TRUE(esito.out.startsWith(QStringLiteral("Scarti: 1 - "))) << esito.out.toStdString();
    EXPECT_TRUE(esito.out.contains(QStringLiteral("[scarto] TEL-02"))) << esito.out.toStdString();

    EXPECT_EQ(controlli({}).status, 2);
    EXPECT_EQ(controlli({QStringLiteral("--agents"), QStringLiteral("1"),
                         QStringLiteral("--formato"), QStringLiteral("pdf")})
                  .status,
              2);
    EXPECT_EQ(controlli({file(QStringLiteral("MCU001.017")), QStringLiteral("--cu")}).status, 2);
    EXPECT_EQ(controlli({QStringLiteral("--agents"), QStringLiteral("9")}).status, 1);
}

} // namespace
