#include "TelematicoFixture.h"

#include "telematico/ControlloFile.h"
#include "telematico/FileText.h"
#include "telematico/FrontispieceRecord.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/SetupFornitore.h"
#include "telematico/VisualizzatoreTelematico.h"

using namespace telematico;

namespace {

class CheckerViewerTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    base::ScriptedUi ui;

    QString write(const QByteArray& bytes) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("file.017"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }
    static QByteArray bytesOf(const Record& record) { return QByteArray(record.data(), 1900); }
    static QByteArray head(FileKind kind) {
        Fornitore fornitore;
        fornitore.tipo = QStringLiteral("01");
        fornitore.codiceFiscale = QStringLiteral("RSSMRA80A01H501U");
        return bytesOf(buildRecordA(kind, fornitore));
    }
    static QByteArray tail() { return bytesOf(buildRecordZ({1, 2, 3, 4, 5})); }
};

} // namespace

TEST_F(CheckerViewerTest, RefusesFilesByLengthHeadAndTail) {
    QByteArray simplified = head(FileKind::M770);
    simplified.replace(15, 5, "77S17");
    QByteArray wrongYear = head(FileKind::CU);
    wrongYear.replace(15, 5, "CUR16");
    struct Case {
        const char* name;
        QByteArray bytes;
        FileKind kind;
        bool accepted;
        const char* message;
    } cases[] = {
        {"3799 bytes", QByteArray(3799, ' '), FileKind::CU, false,
         "Lunghezza del file non compatibile con le specifiche ministeriali!"},
        {"empty", QByteArray(), FileKind::CU, false,
         "Lunghezza del file non compatibile con le specifiche ministeriali!"},
        {"head B", QByteArray("B") + QByteArray(1899, ' ') + tail(), FileKind::CU, false,
         "Mancanza record di testa.\nRecord incompatibile con le specifiche ministeriali!"},
        {"CU code in a 770 check", head(FileKind::CU) + tail(), FileKind::M770, false,
         "Mancanza record di testa.\nRecord incompatibile con le specifiche ministeriali!"},
        {"other year", wrongYear + tail(), FileKind::CU, false,
         "Mancanza record di testa.\nRecord incompatibile con le specifiche ministeriali!"},
        {"tail A", head(FileKind::CU) + head(FileKind::CU), FileKind::CU, false,
         "Mancanza del record di coda.\nRecord incompatibile con le specifiche ministeriali!"},
        {"simplified 770", simplified + tail(), FileKind::M770, true, nullptr},
        {"CU", head(FileKind::CU) + tail(), FileKind::CU, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        const EsitoControllo esito = controllaFile(write(c.bytes), c.kind, ui);
        EXPECT_EQ(esito.accepted, c.accepted);
        if (c.message)
            EXPECT_TRUE(ui.saw(QString::fromUtf8(c.message)));
        else
            EXPECT_EQ(esito.records, 2);
    }
    EXPECT_EQ(controllaFile(write(simplified + tail()), FileKind::M770, ui).kind,
              QStringLiteral("S"));
    EXPECT_FALSE(controllaFile(QStringLiteral("/no/such/file"), FileKind::CU, ui).accepted);
}

TEST_F(CheckerViewerTest, ViewerRowsOfAPayeeDataRecord) {
    Record d;
    d.put(1, 1, "D");
    d.put(2, 16, "RSSMRA80A01H501U");
    d.put(18, 8, "00000001");
    d.put(26, 16, "BNCLGU75B12F205X");
    d.put(42, 5, "00003");
    d.put(47, 17, QByteArray(17, '0'));
    d.put(64, 6, "000000");
    d.put(84, 1, "A");
    for (int slot = 1; slot <= 9; ++slot)
        d.putSlot(slot, QByteArray("DA00200") + QByteArray::number(slot), "VALORE");
    const QString path = write(head(FileKind::CU) + bytesOf(d) + tail());
    QList<RigaVisualizzatore> rows;
    VisualizzatoreTelematico(ui).load(path, FileKind::CU,
                                      [&](const RigaVisualizzatore& row) { rows << row; });
    QStringList dRows;
    for (const RigaVisualizzatore& row : rows)
        if (row.tipo == QLatin1String("D"))
            dRows << row.campo;
    EXPECT_EQ(dRows.mid(0, 5),
              (QStringList{"MODULO N.", "CERT. N.", "IDENTIF.", "PROGR.", "TIPO"}));
    EXPECT_EQ(dRows.size(), 5 + 9);
    EXPECT_EQ(rows.size(), 11 + 14 + 10);
    EXPECT_EQ(rows[11].joined(), QStringLiteral("D\t2\tMODULO N.\t00000001\tDati anagrafici"));
    EXPECT_EQ(rows[16].joined(),
              QStringLiteral("D\t2\tDA002001\tVALORE          \tDati anagrafici"));
    EXPECT_EQ(rows.last().joined(), QStringLiteral("Z\t3\t10\t\tRecord di coda"));
}

TEST_F(CheckerViewerTest, FrontispieceEntriesReadBackFromRecordB) {
    store::FieldRow row;
    QList<store::FieldRow> rows;
    for (auto [campo, valore] : {std::pair{"BA001002", "RSSMRA80A01H501U"},
                                 {"BA001012", "Rossi"},
                                 {"BA001013", "Mario"},
                                 {"BA001019", "07"},
                                 {"BA001026", "/"},
                                 {"BA001029", "28/02/2017"},
                                 {"BA001019A", "ignored"}}) {
        row.campo = QString::fromLatin1(campo);
        row.valore = QString::fromLatin1(valore);
        rows << row;
    }
    FileText text(ui);
    const Entries entries = entriesOf(rows);
    const Record b = buildFrontispiece(recordBLayoutCU(), entries, true, text);
    const Entries back = readFrontispiece(recordBLayoutCU(), b);
    EXPECT_EQ(back, (Entries{{2, "RSSMRA80A01H501U"},
                             {12, "ROSSI"},
                             {13, "MARIO"},
                             {19, "07"},
                             {26, "/"},
                             {29, "28/02/2017"}}));
}

TEST(ViewerAddressTest, LayoutDocumentOfARecordType) {
    EXPECT_EQ(VisualizzatoreTelematico::indirizzoSpecifiche(
                  QStringLiteral("https://vendor.example/"), QStringLiteral("S"), QLatin1Char('B')),
              QStringLiteral("https://vendor.example/aggiornamenti/documenti/770/2017/specifiche/"
                             "770_sempl_specifiche_17_B.pdf"));
    EXPECT_TRUE(VisualizzatoreTelematico::indirizzoSpecifiche(QStringLiteral("h"),
                                                              QStringLiteral("O"), QLatin1Char('Z'))
                    .endsWith(QStringLiteral("770_ord_specifiche_17_Z.pdf")));
}
