#pragma once

#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "store/clsDati.h"
#include "store/clsDatiCU.h"
#include "support/TestBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh store with the format table loaded, a folder for the files and helpers that write
// the field rows of small fixtures directly through the field store.
class TelematicoFixture : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    base::ScriptedUi ui{base::Ui::Answer::Yes};
    QTemporaryDir folder;

    void SetUp() override { db::loadFormatTable(*general, base::programDataFolder()); }

    // One CU field row (Tipo "C").
    void cu(int agent, const QString& cf, int modulo, const QString& campo, const QString& valore) {
        store::clsDatiCU dati(*working, ui);
        store::FieldValue v;
        v.tipo = store::kTipoCU;
        v.campo = campo;
        v.valore = valore;
        v.payee = cf;
        if (valore.isEmpty())
            dati.NuovoFoglio(agent, modulo, v);
        else
            dati.Addnew(agent, modulo, v);
    }
    // One 770 field row; the frontispiece (quadro BA) with Tipo "O".
    void q770(int agent, int modulo, const QString& campo, const QString& valore) {
        store::clsDati dati(*working, ui);
        store::FieldValue v;
        v.tipo = campo.startsWith(QLatin1String("BA")) ? QStringLiteral("O") : QString();
        v.campo = campo;
        v.valore = valore;
        v.bis = campo.startsWith(QLatin1String("ST")) || campo.startsWith(QLatin1String("SV"))
                    ? campo.mid(2, 3).toInt()
                    : 0;
        dati.Addnew(agent, modulo, v);
    }
    void agent(int code, const QString& cf) {
        working->execute(
            QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf, Rags) "
                           "VALUES (?, ?, ?)"),
            QVariantList{code, cf, QString(QStringLiteral("AZIENDA ") + QString::number(code))});
    }

    QByteArray readAll(const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Record n (1-based) of a file's bytes.
    static QByteArray record(const QByteArray& bytes, int n) {
        return bytes.mid((n - 1) * 1900, 1900);
    }
    static QByteArray letters(const QByteArray& bytes) {
        QByteArray result;
        for (qsizetype at = 0; at < bytes.size(); at += 1900)
            result += bytes[at];
        return result;
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
};

// The golden files kept beside the tests.
inline QString goldenPath(const QString& name) {
    return QStringLiteral(SOSTITUTO_TEST_DATA_DIR "/") + name;
}
