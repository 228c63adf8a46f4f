/*
 * Checks an electronic file before use. The size must be a nonzero whole number of fixed-length
 * records, record 1 must be an A record carrying a file code accepted for the kind asked, and the
 * last record must be a Z record. Each refusal is reported, except a missing path or a failed open
 * or head read, which return the default outcome silently. kindOfFile tells CU from M770 by the
 * head alone.
 */
#include "telematico/ControlloFile.h"

#include "base/Ui.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/RecordLayout.h"
#include "telematico/RecordReader.h"

#include <QFileInfo>

namespace telematico {

namespace {

void refuse(base::Ui& ui, const QString& first) {
    ui.critical(first + QLatin1Char('\n') +
                    QStringLiteral("Record incompatibile con le specifiche ministeriali!"),
                base::programTitle());
}

} // namespace

EsitoControllo controllaFile(const QString& path, FileKind kind, base::Ui& ui) {
    EsitoControllo esito;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return esito;
    // Example: with records of L bytes, a size of 2L passes, while 0 or 2L + 1 is refused before
    // any record is read.
    if (info.size() < kRecordLength || info.size() % kRecordLength != 0) {
        ui.critical(QStringLiteral("Lunghezza del file non compatibile con le specifiche "
                                   "ministeriali!"),
                    base::programTitle());
        return esito;
    }
    RecordReader reader;
    Record record;
    if (!reader.open(path) || !reader.read(1, &record))
        return esito;
    const QByteArray code = record.get(layout::fileCode.start, layout::fileCode.width);
    const bool codeAccepted =
        kind == FileKind::CU ? code == fileCode(FileKind::CU)
                             : code == fileCode(FileKind::M770) || code == fileCodeSimplified770();
    if (record.letter() != 'A' || !codeAccepted) {
        refuse(ui, QStringLiteral("Mancanza record di testa."));
        return esito;
    }
    const int records = reader.recordCount();
    // Records are numbered from 1, so the count is also the number of the tail record.
    if (!reader.read(records, &record) || record.letter() != 'Z') {
        refuse(ui, QStringLiteral("Mancanza del record di coda."));
        return esito;
    }
    esito.accepted = true;
    esito.records = records;
    if (kind == FileKind::M770)
        esito.kind = code == fileCodeSimplified770() ? QStringLiteral("S") : QStringLiteral("O");
    return esito;
}

FileKind kindOfFile(const QString& path) {
    RecordReader reader;
    Record record;
    if (reader.open(path) && reader.read(1, &record) &&
        record.get(layout::fileCode.start, 3) == "CUR")
        return FileKind::CU;
    return FileKind::M770;
}

} // namespace telematico
