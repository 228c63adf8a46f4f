/*
 * Turns each record of a telematic file into rows of a five-column grid, passed one by one to the
 * caller's sink. load checks only the head and tail up front, then reads every record, runs
 * RecordCheck's faults on it and decodes it. A record with faults gets a non-conforming row ahead
 * of its decoded rows and is added to badRecords, which ends in a single warning. A faulty or
 * undecodable record never stops the view.
 */
#include "telematico/FileViewer.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "base/Windows1252.h"
#include "store/FieldRow.h"
#include "telematico/FileRules.h"
#include "telematico/FrontispieceRecord.h"
#include "telematico/Record.h"
#include "telematico/RecordCheck.h"
#include "telematico/RecordLayout.h"
#include "telematico/RecordReader.h"
#include "telematico/VisibleText.h"

namespace telematico {

namespace {

// D is the only letter whose caption depends on the kind; any letter not listed gets the
// unrecognised caption.
QString caption(char letter, FileKind kind) {
    switch (letter) {
    case 'A':
        return QStringLiteral("Record di testa");
    case 'B':
        return QStringLiteral("Frontespizio");
    case 'C':
        return QStringLiteral("Quadro CT");
    case 'D':
        return kind == FileKind::CU ? QStringLiteral("Dati anagrafici")
                                    : QStringLiteral("Quadri ST, SV, SX");
    case 'E':
        return QStringLiteral("Quadri SF, SI, SK");
    case 'G':
        return QStringLiteral("Lavoro dipendente");
    case 'H':
        return QStringLiteral("Lavoro autonomo");
    case 'I':
        return QStringLiteral("Quadro SY");
    case 'J':
        return QStringLiteral("Quadro SS");
    case 'Z':
        return QStringLiteral("Record di coda");
    }
    return QStringLiteral("Record non riconosciuto");
}

// Bytes of the file as the grid shows them: a control character must not break a row.
QString shown(const QByteArray& bytes) {
    return visibleText(base::decodeWindows1252(bytes));
}

// Unlike the importer's helper of the same name, the span is made visible as well as decoded.
QString text(const Record& record, Span span) {
    return shown(record.get(span.start, span.width));
}

} // namespace

QString ViewerRow::joined() const {
    // Tab-joined in the same column order as columns().
    return QStringList{type, QString::number(number), field, value, record}.join(QLatin1Char('\t'));
}

ViewerRow FileViewer::nonConformingRow(const Record& record, int n, FileKind kind,
                                       const QString& reasons) {
    ViewerRow row;
    // The type column shows the letter span made visible, so even an unrecognised letter can be
    // seen.
    row.type = text(record, layout::letter);
    row.number = n;
    row.field = QStringLiteral("RECORD NON CONFORME");
    row.value = reasons;
    row.record = caption(record.letter(), kind);
    return row;
}

QStringList FileViewer::columns() {
    return {QStringLiteral("Tipo Rec."), QStringLiteral("Num Rec."), QStringLiteral("Campo"),
            QStringLiteral("Valore"), QStringLiteral("Record")};
}

QString FileViewer::layoutDocumentAddress(const QString& site, const QString& kind, QChar letter) {
    // Built from the site with its trailing slashes removed, the store year and its last two
    // digits, the letter, and kind "S" or any other kind picking one of two document names.
    const QString year = QString::number(store::kAnno);
    QString base = site;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/aggiornamenti/documenti/770/") + year +
           QStringLiteral("/specifiche/770_") +
           (kind == QLatin1String("S") ? QStringLiteral("sempl") : QStringLiteral("ord")) +
           QStringLiteral("_specifiche_") + year.right(2) + QLatin1Char('_') + letter +
           QStringLiteral(".pdf");
}

void FileViewer::decode(const Record& record, int n, FileKind kind, const Sink& sink) {
    const char letter = record.letter();
    // Letters the kind does not know produce no decoded rows.
    if (!fileRules(kind).knows(letter))
        return;
    ViewerRow row;
    row.type = QString(QLatin1Char(letter));
    row.number = n;
    row.record = caption(letter, kind);
    // One row is reused: each emit overwrites field and value and hands the row to the sink.
    auto emit = [&](const QString& field, const QString& value) {
        row.field = field;
        row.value = value;
        sink(row);
    };
    auto numbered = [&](const QList<Span>& fields) {
        // A and Z fields are labelled 1, 2, 3 and so on, in span order.
        int label = 0;
        for (Span span : fields)
            emit(QString::number(++label), text(record, span).trimmed());
    };
    if (letter == 'A')
        return numbered(recordAFields());
    if (letter == 'Z')
        return numbered(kind == FileKind::CU ? recordZFieldsCU() : recordZFields770());
    if (letter == 'B') {
        // A field for persons only is shown only when the agent's fiscal code is a natural
        // person's; a field for the other holder is shown only when it is not.
        const bool person = isNaturalPerson(text(record, layout::agentCf));
        for (const PositionalField& field :
             kind == FileKind::CU ? recordBLayoutCU() : recordBLayout770())
            if (field.entry > 0 &&
                (field.holder == Holder::Anyone || (field.holder == Holder::Person) == person))
                emit(QStringLiteral("%1").arg(field.entry, 3, 10, QLatin1Char('0')),
                     text(record, field.span).trimmed());
        return;
    }
    emit(QStringLiteral("MODULO N."), text(record, layout::module));
    // CU records other than C carry a certification number; D also carries the replaced
    // identifier, the progressive and the payee kind.
    if (kind == FileKind::CU && letter != 'C') {
        emit(QStringLiteral("CERT. N."), text(record, layout::certificationNumber));
        if (letter == 'D') {
            emit(QStringLiteral("IDENTIF."), text(record, layout::replacedIdentifier));
            emit(QStringLiteral("PROGR."), text(record, layout::replacedProgressive));
            emit(QStringLiteral("TIPO"), text(record, layout::payeeKind));
        }
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const QByteArray code = record.slotCode(slot);
        // Blank slots are skipped rather than ended on, so every filled slot is shown.
        if (code.trimmed().isEmpty())
            continue;
        emit(shown(code), shown(record.slotValue(slot)));
    }
}

CheckOutcome FileViewer::load(const QString& path, FileKind kind, const Sink& sink) {
    // Only head and tail are checked up front, so a file with bad body records is still shown.
    CheckOutcome outcome = checkHeadAndTail(path, kind, m_ui);
    if (!outcome.accepted)
        return outcome;
    m_ui.progressBegin(QStringLiteral("Visualizzazione Supporto Telematico"), outcome.records);
    RecordReader reader;
    reader.open(path);
    RecordCheck check(kind, outcome.records);
    // Records run from 1 to the count the tail check gave, with A and Z included.
    for (int n = 1; n <= outcome.records; ++n) {
        const char* bytes = reader.nextBytes();
        if (!bytes) {
            reportUnreadable(m_ui, path, reader.errorString());
            outcome.accepted = false;
            break;
        }
        // fromRawData wraps the reader's bytes without copying them.
        const Record record = Record::fromBytes(QByteArray::fromRawData(bytes, kRecordLength));
        QStringList faults = check.faults(bytes, n);
        if (!faults.isEmpty())
            sink(nonConformingRow(record, n, kind, faults.join(QStringLiteral("; "))));
        try {
            decode(record, n, kind, sink);
        } catch (const std::exception& error) {
            base::reportError(m_ui, error,
                              QStringLiteral("Importazione RECORD ") +
                                  QString(QLatin1Char(record.letter())),
                              base::ModuleKind::Form, QStringLiteral("ZefFrmTabTelematico"));
            const QString reason =
                QStringLiteral("record non decodificato: ") + QString::fromUtf8(error.what());
            sink(nonConformingRow(record, n, kind, reason));
            faults << reason;
        }
        if (!faults.isEmpty())
            outcome.badRecords.add(n, record.letter(), faults);
        // Progress is updated and events processed every 1000 records.
        if (n % 1000 == 0) {
            m_ui.progressStep(n, QString());
            m_ui.processEvents();
        }
    }
    m_ui.progressEnd();
    if (!outcome.badRecords.isEmpty())
        m_ui.warning(outcome.badRecords.message(), base::programTitle());
    return outcome;
}

} // namespace telematico
