/*
 * Tests the whole-file checker (checkFile) and the viewer (FileViewer) of the fixed-length
 * telematic files. Files are built from 1900-byte records (buildRecordA, buildRecordZ, hand-filled
 * Record) or from damaged golden files. They are written to one temporary path, and the tests
 * inspect the CheckOutcome, the viewer rows and the texts collected by ScriptedUi. The cases cover
 * refusal by length, head and tail, and the listing and capping of bad records. They also cover
 * the viewer marking bad records instead of dropping them, escaping of control characters, and
 * paths that are not regular files.
 */
#include "DamagedFiles.h"
#include "TelematicoFixture.h"

#include "telematico/FileCheck.h"
#include "telematico/FileText.h"
#include "telematico/FileViewer.h"
#include "telematico/FrontispieceRecord.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/SupplierSetup.h"

#include <sys/stat.h>

using namespace telematico;

namespace {

class CheckerViewerTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    base::ScriptedUi ui;

    // Every call writes the same file.017 and truncates it, so each case replaces the previous
    // file.
    QString write(const QByteArray& bytes) {
        const QString path = QDir(folder.path()).filePath(QStringLiteral("file.017"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }
    // Copies exactly one record's 1900 bytes out of the Record buffer.
    static QByteArray bytesOf(const Record& record) { return QByteArray(record.data(), 1900); }
    static QByteArray head(FileKind kind) {
        Supplier supplier;
        supplier.type = QStringLiteral("01");
        supplier.fiscalCode = QStringLiteral("RSSMRA80A01H501U");
        return bytesOf(buildRecordA(kind, supplier));
    }
    // Record Z of a file without body records.
    static QByteArray tail() { return bytesOf(buildRecordZ({0, 0, 0, 0, 0})); }
    static QByteArray golden(const char* name) {
        QFile file(goldenPath(QString::fromLatin1(name)));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Applies one damage case to a copy of its golden file and writes the result out.
    QString damaged(const DamagedFile& damage) {
        QByteArray bytes = golden(damage.golden);
        damage.damage(bytes);
        return write(bytes);
    }
    // FileViewer::load hands each row to the callback and returns its verdict, which is copied out
    // only when the caller asks for it.
    QList<ViewerRow> show(const QString& path, CheckOutcome* esito = nullptr) {
        QList<ViewerRow> rows;
        const CheckOutcome result =
            FileViewer(ui).load(path, kindOfFile(path), [&](const ViewerRow& row) { rows << row; });
        if (esito)
            *esito = result;
        return rows;
    }
    // All messages are joined, so a piece can be found whichever message carried it.
    bool sawPiece(const QString& piece) const {
        return ui.texts().join(QLatin1Char('\n')).contains(piece);
    }
};

bool isMark(const ViewerRow& row) {
    return row.field == QLatin1String("RECORD NON CONFORME");
}

} // namespace

// A file must be a whole number of 1900-byte records that starts with a valid head for the
// expected kind and ends with a tail. 3799 bytes is one short of two records.
TEST_F(CheckerViewerTest, RefusesFilesByLengthHeadAndTail) {
    QByteArray simplified = head(FileKind::M770);
    // Overwrites five bytes at offset 15 of a 770 head; the test below expects the file accepted
    // with kind "S".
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
    // Accepted cases hold just a head and a tail, so records is 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        const CheckOutcome esito = checkFile(write(c.bytes), c.kind, ui);
        EXPECT_EQ(esito.accepted, c.accepted);
        if (c.message)
            EXPECT_TRUE(ui.saw(QString::fromUtf8(c.message)));
        else
            EXPECT_EQ(esito.records, 2);
    }
    EXPECT_EQ(checkFile(write(simplified + tail()), FileKind::M770, ui).kind, QStringLiteral("S"));
    EXPECT_FALSE(checkFile(QStringLiteral("/no/such/file"), FileKind::CU, ui).accepted);
}

// Record D carries five header fields and nine filled slots, so the viewer must emit 5 + 9 rows of
// type D. The records are numbered A=1, B=2, D=3, Z=4.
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
    Record b;
    b.put(1, 1, "B");
    b.put(2, 16, "RSSMRA80A01H501U");
    const QString path = write(head(FileKind::CU) + bytesOf(b) + bytesOf(d) +
                               bytesOf(buildRecordZ({1, 0, 1, 0, 0})));
    CheckOutcome esito;
    const QList<ViewerRow> rows = show(path, &esito);
    EXPECT_TRUE(esito.badRecords.isEmpty());
    QList<ViewerRow> dRows;
    for (const ViewerRow& row : rows)
        if (row.type == QLatin1String("D"))
            dRows << row;
    ASSERT_EQ(dRows.size(), 5 + 9);
    QStringList heads;
    for (const ViewerRow& row : dRows.mid(0, 5))
        heads << row.field;
    EXPECT_EQ(heads, (QStringList{"MODULO N.", "CERT. N.", "IDENTIF.", "PROGR.", "TIPO"}));
    EXPECT_EQ(dRows[0].joined(), QStringLiteral("D\t3\tMODULO N.\t00000001\tDati anagrafici"));
    // The value is padded with spaces to the slot width of 16 characters.
    EXPECT_EQ(dRows[5].joined(),
              QStringLiteral("D\t3\tDA002001\tVALORE          \tDati anagrafici"));
    EXPECT_EQ(rows.last().joined(), QStringLiteral("Z\t4\t10\t\tRecord di coda"));
}

// Frontispiece values written into record B must read back keyed by their field number. Names come
// back in upper case, and a code with a letter suffix is ignored.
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

// The address joins the given base with a path that names the kind (S, O) and the record letter.
TEST(ViewerAddressTest, LayoutDocumentOfARecordType) {
    EXPECT_EQ(FileViewer::layoutDocumentAddress(QStringLiteral("https://vendor.example/"),
                                                QStringLiteral("S"), QLatin1Char('B')),
              QStringLiteral("https://vendor.example/aggiornamenti/documenti/770/2017/specifiche/"
                             "770_sempl_specifiche_17_B.pdf"));
    EXPECT_TRUE(FileViewer::layoutDocumentAddress(QStringLiteral("h"), QStringLiteral("O"),
                                                  QLatin1Char('Z'))
                    .endsWith(QStringLiteral("770_ord_specifiche_17_Z.pdf")));
}

TEST_F(CheckerViewerTest, GoldenFilesPassTheWholeFileCheck) {
    for (const char* name : {"cu_completo.017", "770_completo.017"}) {
        SCOPED_TRACE(name);
        ui.clear();
        const QString path = write(golden(name));
        const CheckOutcome esito = checkFile(path, kindOfFile(path), ui);
        EXPECT_TRUE(esito.accepted);
        EXPECT_TRUE(esito.badRecords.isEmpty());
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    }
}

// For each damage case, the first listed bad record must match the expected number, letter and
// cause. The critical message must contain its line.
TEST_F(CheckerViewerTest, WholeFileCheckRefusesDamagedFilesNamingTheBadRecord) {
    for (const DamagedFile& damage : damagedFiles()) {
        SCOPED_TRACE(damage.name);
        ui.clear();
        const QString path = damaged(damage);
        const CheckOutcome esito = checkFile(path, kindOfFile(path), ui);
        EXPECT_FALSE(esito.accepted);
        ASSERT_FALSE(esito.badRecords.isEmpty());
        const BadRecord& first = esito.badRecords.listed().first();
        EXPECT_EQ(first.number, damage.record);
        EXPECT_EQ(first.letter, damage.letter);
        EXPECT_TRUE(first.reasons.contains(QString::fromUtf8(damage.cause)))
            << first.reasons.toStdString();
        EXPECT_TRUE(sawPiece(first.line()));
        EXPECT_EQ(ui.messages().last().icon, base::Ui::Icon::Critical);
    }
}

TEST_F(CheckerViewerTest, ListOfBadRecordsStopsAtFiftyAndCountsTheOthers) {
    const QString path = write(golden("cu_completo.017").repeated(140));
    const CheckOutcome esito = checkFile(path, FileKind::CU, ui);
    // Each pasted file after the first brings its A, its two agents again and the Z before it;
    // the last Z counts only one file.
    const int bad = 139 * 4 + 1;
    EXPECT_EQ(esito.badRecords.count(), bad);
    EXPECT_EQ(esito.badRecords.listed().size(), BadRecords::kListed);
    EXPECT_TRUE(ui.texts().last().endsWith(QStringLiteral("\n... e altri ") +
                                           QString::number(bad - 50) +
                                           QStringLiteral(" record errati")));
}

// In the viewer a damaged body is shown (head and tail are intact), and each bad record gets a
// mark row with its cause. Every row keeps five tab-separated columns.
TEST_F(CheckerViewerTest, ViewerMarksBadRecordsInsteadOfDroppingThem) {
    for (const DamagedFile& damage : damagedFiles()) {
        SCOPED_TRACE(damage.name);
        ui.clear();
        CheckOutcome esito;
        const QList<ViewerRow> rows = show(damaged(damage), &esito);
        EXPECT_TRUE(esito.accepted); // shown, head and tail being there
        ASSERT_FALSE(esito.badRecords.isEmpty());
        EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(), [&](const ViewerRow& row) {
            return isMark(row) && row.number == damage.record &&
                   row.value.contains(QString::fromUtf8(damage.cause));
        }));
        for (const ViewerRow& row : rows)
            ASSERT_EQ(row.joined().split(QLatin1Char('\t')).size(), 5)
                << row.joined().toStdString();
        EXPECT_TRUE(sawPiece(esito.badRecords.listed().first().line()));
    }
}

TEST_F(CheckerViewerTest, ViewerEscapesControlCharactersAndShowsUnknownRecords) {
    QByteArray bytes = golden("cu_completo.017");
    // Puts a tab, a NUL, a CR and an LF into the value of slot 1 of record 4. The viewer must show
    // them as backslash escapes so the columns stay at five.
    damage::put(bytes, 4, damage::slot(1) + 8, QByteArray("A\tB\0C\r\nD", 8) + QByteArray(8, ' '));
    damage::put(bytes, 5, 1, "Q");
    damage::put(bytes, 6, 1, QByteArray(1, '\x01'));
    const QList<ViewerRow> rows = show(write(bytes));
    for (const ViewerRow& row : rows)
        ASSERT_EQ(row.joined().split(QLatin1Char('\t')).size(), 5) << row.joined().toStdString();
    auto rowsOf = [&](int record) {
        QList<ViewerRow> found;
        for (const ViewerRow& row : rows)
            if (row.number == record)
                found << row;
        return found;
    };
    const QList<ViewerRow> d = rowsOf(4);
    ASSERT_GE(d.size(), 7);
    // The control characters make record 4 bad, so its first row is the mark.
    EXPECT_TRUE(isMark(d[0]));
    EXPECT_EQ(d[6].value, QStringLiteral("A\\tB\\0C\\r\\nD        "));
    // A record of an unknown type, and one whose type is a control character, keep a row each.
    const QList<ViewerRow> q = rowsOf(5);
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q[0].joined(), QStringLiteral("Q\t5\tRECORD NON CONFORME\ttipo di record non "
                                            "previsto in un file CU\tRecord non riconosciuto"));
    const QList<ViewerRow> control = rowsOf(6);
    ASSERT_EQ(control.size(), 1);
    EXPECT_EQ(control[0].type, QStringLiteral("\\x01"));
    EXPECT_TRUE(
        sawPiece(QStringLiteral("Record n. 6, tipo \\x01: carattere di controllo (codice 1) "
                                "in posizione 1; tipo di record non previsto")));
}

// A folder, a named pipe and a file without permissions must each be refused by both checker and
// viewer, with a message naming the path.
TEST_F(CheckerViewerTest, PathsThatAreNoReadableFileAreNamed) {
    const QString subfolder = QDir(folder.path()).filePath(QStringLiteral("cartella.017"));
    QDir().mkpath(subfolder);
    const QString pipe = QDir(folder.path()).filePath(QStringLiteral("pipe.017"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString locked = write(golden("cu_completo.017"));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // The owner of every file (root) reads a file without permissions all the same.
    const bool lockedIsUnreadable = !QFile(locked).open(QIODevice::ReadOnly);
    struct Case {
        QString path;
        QString message;
    } cases[] = {
        {subfolder, subfolder + QStringLiteral(" è una cartella, non un file telematico!")},
        {pipe, pipe + QStringLiteral(" non è un file ordinario!")},
        {locked, QStringLiteral("Impossibile leggere il file ") + locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Skipped when the process can still open the locked file.
        if (c.path == locked && !lockedIsUnreadable)
            continue;
        // kindOfFile must not wait on the pipe.
        const FileKind kind = kindOfFile(c.path);
        ui.clear();
        EXPECT_FALSE(checkFile(c.path, kind, ui).accepted);
        EXPECT_TRUE(sawPiece(c.message)) << ui.texts().join(QLatin1Char('\n')).toStdString();
        ui.clear();
        EXPECT_TRUE(show(c.path).isEmpty());
        EXPECT_TRUE(sawPiece(c.message));
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
