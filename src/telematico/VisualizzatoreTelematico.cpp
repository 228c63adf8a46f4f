/*
 * Decodes a checked CU or 770 electronic file into viewer rows, one per field, each with the
 * record letter, record number, field label, value and a caption. load runs controllaFile first
 * and stops when the file is not accepted; otherwise it reads at most the counted records and
 * hands each to decode, which passes rows to the caller's sink one at a time. Header and trailer
 * fields are labelled by position, frontispiece fields by entry number, and the other records by
 * their module fields and the codes of their filled slots.
 */
#include "telematico/VisualizzatoreTelematico.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "base/Windows1252.h"
#include "store/FieldRow.h"
#include "telematico/FrontispieceRecord.h"
#include "telematico/Record.h"
#include "telematico/RecordLayout.h"
#include "telematico/RecordReader.h"

#include <cstring>

namespace telematico {

namespace {

// Only letter D has a caption that depends on the file kind; an unknown letter gives an empty
// caption.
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
    return {};
}

bool decodes(char letter, FileKind kind) {
    const char* letters = kind == FileKind::CU ? "ABCDGHZ" : "ABDEIJZ";
    // The '\0' test is needed because strchr also finds the string's own terminator, so a NUL
    // letter would otherwise count as decoded.
    return letter != '\0' && std::strchr(letters, letter) != nullptr;
}

QString text(const Record& record, Span span) {
    return base::decodeWindows1252(record.get(span.start, span.width));
}

} // namespace

QString RigaVisualizzatore::joined() const {
    // Fields are joined by tabs in the same order as columns().
    return QStringList{tipo, QString::number(numero), campo, valore, record}.join(
        QLatin1Char('\t'));
}

QStringList VisualizzatoreTelematico::columns() {
    return {QStringLiteral("Tipo Rec."), QStringLiteral("Num Rec."), QStringLiteral("Campo"),
            QStringLiteral("Valore"), QStringLiteral("Record")};
}

QString VisualizzatoreTelematico::indirizzoSpecifiche(const QString& sito, const QString& kind,
                                                      QChar letter) {
    const QString year = QString::number(store::kAnno);
    QString base = sito;
    // Trailing slashes are dropped so the site joins the path with exactly one slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // Kind "S" selects the "sempl" document and any other kind "ord"; year.right(2) keeps the
    // year's last two digits.
    return base + QStringLiteral("/aggiornamenti/documenti/770/") + year +
           QStringLiteral("/specifiche/770_") +
           (kind == QLatin1String("S") ? QStringLiteral("sempl") : QStringLiteral("ord")) +
           QStringLiteral("_specifiche_") + year.right(2) + QLatin1Char('_') + letter +
           QStringLiteral(".pdf");
}

void VisualizzatoreTelematico::decode(const Record& record, int n, FileKind kind,
                                      const Sink& sink) {
    const char letter = record.letter();
    if (!decodes(letter, kind))
        return;
    RigaVisualizzatore row;
    row.tipo = QString(QLatin1Char(letter));
    row.numero = n;
    row.record = caption(letter, kind);
    // row keeps the letter, number and caption; emit overwrites only campo and valore before each
    // sink call.
    auto emit = [&](const QString& campo, const QString& valore) {
        row.campo = campo;
        row.valore = valore;
        sink(row);
    };
    // Labels count from 1 in field order, so the third span is labelled "3".
    auto numbered = [&](const QList<Span>& fields) {
        int label = 0;
        for (Span span : fields)
            emit(QString::number(++label), text(record, span).trimmed());
    };
    if (letter == 'A')
        return numbered(recordAFields());
    if (letter == 'Z')
        return numbered(kind == FileKind::CU ? recordZFieldsCU() : recordZFields770());
    if (letter == 'B') {
        // Which B fields are shown depends on whether the agent's tax code is a natural person's;
        // fields marked Anyone are shown either way.
        const bool person = isNaturalPerson(text(record, layout::agentCf));
        // Fields with entry 0 are skipped; entry 7 is labelled "007".
        for (const PositionalField& field :
             kind == FileKind::CU ? recordBLayoutCU() : recordBLayout770())
            if (field.entry > 0 &&
                (field.holder == Holder::Anyone || (field.holder == Holder::Person) == person))
                emit(QStringLiteral("%1").arg(field.entry, 3, 10, QLatin1Char('0')),
                     text(record, field.span).trimmed());
        return;
    }
    emit(QStringLiteral("MODULO N."), text(record, layout::module));
    // Only CU records other than C carry a certification number, and D adds the replaced
    // identifier, progressive and payee kind; a 770 file never decodes C.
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
        // A slot whose code is blank is skipped; slot values, unlike A, B and Z fields, are shown
        // untrimmed.
        if (code.trimmed().isEmpty())
            continue;
        emit(base::decodeWindows1252(code), base::decodeWindows1252(record.slotValue(slot)));
    }
}

EsitoControllo VisualizzatoreTelematico::load(const QString& path, FileKind kind,
                                              const Sink& sink) {
    const EsitoControllo esito = controllaFile(path, kind, m_ui);
    // A rejected file returns its check result with nothing read or emitted.
    if (!esito.accepted)
        return esito;
    m_ui.progressBegin(QStringLiteral("Visualizzazione Supporto Telematico"), esito.records);
    RecordReader reader;
    Record record;
    reader.open(path);
    // Reading stops at the checked record count or at the end of the file, whichever comes first.
    for (int n = 1; n <= esito.records && reader.next(&record); ++n) {
        try {
            decode(record, n, kind, sink);
        } catch (const std::exception& error) {
            base::reportError(m_ui, error,
                              QStringLiteral("Importazione RECORD ") +
                                  QString(QLatin1Char(record.letter())),
                              base::ModuleKind::Form, QStringLiteral("ZefFrmTabTelematico"));
        }
        // Progress is updated only every 1000 records: at 1000, 2000 and so on.
        if (n % 1000 == 0) {
            m_ui.progressStep(n, QString());
            m_ui.processEvents();
        }
    }
    m_ui.progressEnd();
    return esito;
}

} // namespace telematico
