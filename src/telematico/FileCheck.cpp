// No class here: the file check is a set of free functions (checkFile, checkHeadAndTail,
// kindOfFile, reportUnreadable), and the file is named after that job.
#include "telematico/FileCheck.h"

#include "base/Ui.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/RecordCheck.h"
#include "telematico/RecordLayout.h"
#include "telematico/RecordReader.h"

#include <QDir>
#include <QFileInfo>

namespace telematico {

namespace {

// Both the head and the tail refusal add the same second line about the ministerial
// specifications.
void refuse(base::Ui& ui, const QString& first) {
    ui.critical(first + QLatin1Char('\n') +
                    QStringLiteral("Record incompatibile con le specifiche ministeriali!"),
                base::programTitle());
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A path that names no regular file is told apart from a file with bad contents; a missing
// file is the caller's to report.
bool isRegularFile(const QString& path, base::Ui& ui) {
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (info.isDir()) {
        ui.critical(shownPath(path) + QStringLiteral(" è una cartella, non un file telematico!"),
                    base::programTitle());
        return false;
    }
    // Anything that exists but is no regular file, such as a pipe or a device, is refused here
    // before it is ever opened.
    if (!info.isFile()) {
        ui.critical(shownPath(path) + QStringLiteral(" non è un file ordinario!"),
                    base::programTitle());
        return false;
    }
    return true;
}

// Every record after the head and tail checks, once, in file order.
bool checkRecords(const QString& path, FileKind kind, CheckOutcome* outcome, base::Ui& ui) {
    RecordReader reader;
    // The file is opened again after checkHeadAndTail, so it can fail here even though its head
    // and tail were read.
    if (!reader.open(path)) {
        reportUnreadable(ui, path, reader.errorString());
        return false;
    }
    RecordCheck check(kind, outcome->records);
    // Records are read in sequence, from 1 to the count found by the head and tail check. A null
    // pointer before the end means a read error, or a file that has shrunk since its size was
    // checked.
    for (int n = 1; n <= outcome->records; ++n) {
        const char* bytes = reader.nextBytes();
        if (!bytes) {
            reportUnreadable(ui, path,
                             reader.failed() ? reader.errorString()
                                             : QStringLiteral("il file è stato accorciato"));
            return false;
        }
        const QStringList faults = check.faults(bytes, n);
        // Reading goes on after a fault, so the message can count every bad record.
        if (!faults.isEmpty())
            outcome->badRecords.add(n, bytes[0], faults);
    }
    // A single message, after the whole pass, lists the bad records instead of one box per record.
    if (!outcome->badRecords.isEmpty()) {
        ui.critical(outcome->badRecords.message(), base::programTitle());
        return false;
    }
    return true;
}

} // namespace

void reportUnreadable(base::Ui& ui, const QString& path, const QString& reason) {
    ui.critical(QStringLiteral("Impossibile leggere il file ") + shownPath(path) +
                    QStringLiteral(": ") + reason,
                base::programTitle());
}

CheckOutcome checkHeadAndTail(const QString& path, FileKind kind, base::Ui& ui) {
    CheckOutcome outcome;
    if (!isRegularFile(path, ui))
        return outcome;
    const qint64 size = QFileInfo(path).size();
    if (size < kRecordLength || size % kRecordLength != 0) {
        ui.critical(QStringLiteral("Lunghezza del file non compatibile con le specifiche "
                                   "ministeriali!"),
                    base::programTitle());
        return outcome;
    }
    RecordReader reader;
    Record record;
    // A failed open or head read names the reader's error, unlike a missing path, which returned
    // silently above.
    if (!reader.open(path) || !reader.read(1, &record)) {
        reportUnreadable(ui, path, reader.errorString());
        return outcome;
    }
    const QByteArray code = record.get(layout::fileCode.start, layout::fileCode.width);
    // A CU check accepts only the CU code. A 770 check accepts either the ordinary or the
    // simplified 770 code, and the one found sets kind below.
    const bool codeAccepted =
        kind == FileKind::CU ? code == fileCode(FileKind::CU)
                             : code == fileCode(FileKind::M770) || code == fileCodeSimplified770();
    if (record.letter() != 'A' || !codeAccepted) {
        refuse(ui, QStringLiteral("Mancanza record di testa."));
        return outcome;
    }
    const int records = reader.recordCount();
    // A tail that cannot be read is reported apart from a tail with the wrong letter.
    if (!reader.read(records, &record)) {
        reportUnreadable(ui, path, reader.errorString());
        return outcome;
    }
    if (record.letter() != 'Z') {
        refuse(ui, QStringLiteral("Mancanza del record di coda."));
        return outcome;
    }
    outcome.accepted = true;
    outcome.records = records;
    if (kind == FileKind::M770)
        outcome.kind = code == fileCodeSimplified770() ? QStringLiteral("S") : QStringLiteral("O");
    return outcome;
}

CheckOutcome checkFile(const QString& path, FileKind kind, base::Ui& ui) {
    CheckOutcome outcome = checkHeadAndTail(path, kind, ui);
    // The full record pass runs only when the head and tail passed, and their record count bounds
    // that pass.
    if (outcome.accepted)
        outcome.accepted = checkRecords(path, kind, &outcome, ui);
    return outcome;
}

FileKind kindOfFile(const QString& path) {
    // Opening a pipe or a device could wait for ever: only a regular file is read here.
    if (!QFileInfo(path).isFile())
        return FileKind::M770;
    RecordReader reader;
    Record record;
    // Only the first three bytes of the code are compared, and a file that cannot be read counts
    // as M770.
    if (reader.open(path) && reader.read(1, &record) &&
        record.get(layout::fileCode.start, 3) == "CUR")
        return FileKind::CU;
    return FileKind::M770;
}

} // namespace telematico
