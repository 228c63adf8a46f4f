/*
 * Reads a CU or 770 electronic file back into the field stores once checkFile has accepted the
 * whole file. run reads record A, then hands each record B to beginAgent. beginAgent finds or
 * creates the agent, opens its transaction, clears the agent's earlier imported rows and writes
 * its frontispiece. Each body record then goes through importFields and importSlot to writeRow or
 * writeSheetHead. The agent in hand lives in m_current until the next record B or the end of the
 * file, when endAgent either commits it or lists it as not imported. Any exception goes through
 * failAgent, which rolls that agent back and clears both stores' error state.
 */
#include "telematico/FileImporter.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "base/Windows1252.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Transaction.h"
#include "shell/RegistroEventi.h"
#include "store/clsDati.h"
#include "store/clsDatiCU.h"
#include "store/clsFormato.h"
#include "telematico/BadRecords.h"
#include "telematico/ExportSupport.h"
#include "telematico/FileCheck.h"
#include "telematico/FileRules.h"
#include "telematico/RecordLayout.h"
#include "telematico/RecordReader.h"

#include <QSet>
#include <QSqlQuery>

namespace telematico {

namespace {

// Module name given to base::reportError with every step error of the import.
const QString kModulo = QStringLiteral("astImportazioni");
// The version of the payroll product recorded on agents created by an import.
const QString kVersioneProdotto = QStringLiteral("3.07.12");
constexpr int kUltimoCodice = 999;
// The frontispiece entry of the intermediary that record A of the 770 names.
constexpr int kIntermediario770 = 149;

// Decodes a fixed span of the record from Windows-1252 without trimming; each caller trims where
// it needs to.
QString text(const Record& record, Span span) {
    return base::decodeWindows1252(record.get(span.start, span.width));
}

// Error code of the AppError raised when the reader cannot give the next record of a file that
// passed the check.
constexpr int kFileAccessError = 75;

// The lines of the agents of an outcome list.
QStringList agentLines(const QList<ImportedAgent>& agents) {
    QStringList lines;
    for (const ImportedAgent& agent : agents) {
        // An agent with code 0 (one refused before it had a code, or a new agent taken back) is
        // listed by fiscal code alone; otherwise the line is code, a space, the fiscal code, then
        // ": reason" when there is one.
        QString line = agent.code > 0 ? agentCode(agent.code) + QLatin1Char(' ') : QString();
        line += agent.fiscalCode;
        if (!agent.reason.isEmpty())
            line += QStringLiteral(": ") + agent.reason;
        lines << line;
    }
    return cutList(lines, BadRecords::kListed, QStringLiteral("eroganti"));
}

} // namespace

// The agent whose records are being read: accepted by its record B, with its transaction.
struct FileImporter::Current {
    // Set only after confirmation; a refused agent keeps it only when the agent already existed,
    // so the outcome never shows a code that a new agent did not get.
    int code = 0;
    bool existing = false; // in the register before the import
    QString fiscalCode;
    // failed is set by failAgent and refused by notImported; either one makes run skip the agent's
    // remaining body records and makes endAgent list it instead of committing.
    bool failed = false;
    bool refused = false;
    QString reason; // why the agent is not imported
    // Engaged only after confirmation and before any write; resetting it without a commit takes
    // back every row written for the agent.
    std::optional<db::Transaction> transaction;
    // The last "AN" value placed, which a "+" slot continues.
    QString textKey;
    // The text of that field so far: the first piece with every later continuation appended.
    QString textValue;
    QSet<QString> heads; // sheet heads written
};

// The stores are made fresh in run rather than here; the format cache is built on the general
// connection.
FileImporter::FileImporter(db::Connection& working, db::Connection& general, base::Ui& ui, int user)
    : m_working(working), m_general(general), m_ui(ui), m_user(user), m_formats(general, ui) {}

FileImporter::~FileImporter() = default;

// The position of a name in these lists is its bit in the quadri mask given to run, so the order
// must stay in step with the import dialog.
QStringList FileImporter::quadroNames(FileKind kind) {
    if (kind == FileKind::CU)
        return {QStringLiteral("B"), QStringLiteral("CT"), QStringLiteral("LD"),
                QStringLiteral("AU")};
    return {QStringLiteral("BA"), QStringLiteral("SF"), QStringLiteral("SI"), QStringLiteral("SK"),
            QStringLiteral("SS"), QStringLiteral("ST"), QStringLiteral("SV"), QStringLiteral("SX"),
            QStringLiteral("SY"), QStringLiteral("DI")};
}

bool FileImporter::boxSet(const QString& box) const {
    const qsizetype bit = quadroNames(m_kind).indexOf(box);
    // A name not in the list gives -1 and counts as unset. For example, with CU and quadri 0b0101,
    // "B" (bit 0) and "LD" (bit 2) are set, while "CT" and "AU" are not.
    return bit >= 0 && (m_quadri & (1u << bit)) != 0;
}

int FileImporter::firstFreeCode(db::Connection& working) {
    QSet<int> used;
    QSqlQuery q =
        working.query(QStringLiteral("SELECT CodErogante FROM G_AnaErog ORDER BY CodErogante"));
    while (q.next())
        used.insert(q.value(0).toInt());
    // Codes are tried in order from 1: with 1, 2 and 4 in use the result is 3. Codes in the table
    // above kUltimoCodice play no part.
    for (int code = 1; code <= kUltimoCodice; ++code)
        if (!used.contains(code))
            return code;
    return 0;
}

ImportOutcome FileImporter::run(const QString& path, FileKind kind, unsigned quadri) {
    // The outcome of an earlier run is dropped first; a refused file returns accepted false with
    // empty lists.
    m_outcome = {};
    m_kind = kind;
    m_quadri = quadri;
    const CheckOutcome check = checkFile(path, kind, m_ui);
    if (!check.accepted)
        return m_outcome;
    m_outcome.accepted = true;
    // New stores for each run, so no error state carries over from an earlier run; failAgent and
    // the failed() checks rely on both being present.
    m_cu = std::make_unique<store::clsDatiCU>(m_working, m_ui);
    m_770 = std::make_unique<store::clsDati>(m_working, m_ui, &m_general);
    m_formats.clear();

    m_ui.progressBegin(QStringLiteral("Importa Supporto Telematico"), check.records);
    RecordReader reader;
    Record record;
    reader.open(path);
    // Record 1 is record A; reading it here lets the loop start at record 2.
    reader.next(&record); // record A
    // A 770 file names the intermediary of its first agent in record A only.
    m_intermediary = kind == FileKind::M770 && record.get(layout::supplierType.start,
                                                          layout::supplierType.width) == "10"
                         ? text(record, layout::supplierCf).trimmed()
                         : QString();
    // check.records counts both A and Z, so with 5 records the loop reads records 2, 3 and 4 and
    // never reads record Z.
    for (int n = 2; n < check.records; ++n) {
        if (m_ui.cancelled()) {
            // The agent in hand is rolled back and listed as not imported; the rest of the file is
            // not read, and reportOutcome adds a line saying so.
            cancelAgent();
            break;
        }
        if (!reader.next(&record)) {
            // A read failure after a passed check fails the agent in hand, if there is one, under
            // letter B and ends the loop.
            failAgent(base::AppError(kFileAccessError, QStringLiteral("Path/File access error: ") +
                                                           reader.errorString()),
                      'B');
            break;
        }
        // Progress is updated and events processed every 500 records.
        if (n % 500 == 0) {
            m_ui.progressStep(n, QStringLiteral("Importazione telematico"));
            m_ui.processEvents();
        }
        const char letter = record.letter();
        if (letter == 'B') {
            // A record B first closes the previous agent, committing it or listing it, so at most
            // one agent transaction is open at a time.
            endAgent();
            beginAgent(record);
            continue;
        }
        // The check has put every body record after the record B of its own agent.
        if (!m_current || m_current->refused || m_current->failed)
            continue;
        try {
            importFields(record);
        } catch (const std::exception& error) {
            // An exception from any one record rolls back the whole agent; its later body records
            // are then skipped by the test above until the next record B.
            failAgent(error, letter);
        }
    }
    // The last agent has no following record B, so it is closed here; after a cancel or a read
    // error, endAgent only lists it.
    endAgent();
    m_ui.progressEnd();
    // Unrecognised slots are counted across the whole file and reported in one warning.
    if (m_outcome.skippedFields > 0)
        m_ui.warning(QStringLiteral("Campi non importati perché non riconosciuti: n. ") +
                         QString::number(m_outcome.skippedFields),
                     base::programTitle());
    reportOutcome(path);
    return m_outcome;
}

void FileImporter::reportOutcome(const QString& path) {
    QStringList lines;
    // The headline depends only on whether any error occurred; the count of imported agents and
    // the path appear only when none did.
    if (m_outcome.errors)
        lines << QStringLiteral("Errori nell'importazione del file di supporto Telematico!");
    else
        lines << QStringLiteral("Importazione eseguita!")
              << QStringLiteral("Sono stati importati n. ") + QString::number(m_outcome.agents) +
                     QStringLiteral(" eroganti")
              << QStringLiteral("dal file ") + path;
    if (!m_outcome.imported.isEmpty())
        lines << QStringLiteral("Eroganti importati:") << agentLines(m_outcome.imported);
    if (!m_outcome.notImported.isEmpty())
        lines << QStringLiteral("Eroganti non importati:") << agentLines(m_outcome.notImported);
    if (m_ui.cancelled())
        lines << QStringLiteral("Importazione annullata dall'utente: il resto del file non è "
                                "stato letto.");
    const QString text = lines.join(QLatin1Char('\n'));
    // Severity follows the worst case: critical for any error, a warning when some agent was not
    // imported, information otherwise.
    if (m_outcome.errors)
        m_ui.critical(text, base::programTitle());
    else if (!m_outcome.notImported.isEmpty())
        m_ui.warning(text, base::programTitle());
    else
        m_ui.information(text, base::programTitle());
}

void FileImporter::beginAgent(const Record& record) {
    m_current = std::make_unique<Current>();
    m_current->fiscalCode = text(record, layout::agentCf).trimmed();
    try {
        // The look-up is over before the transaction begins: with a read still open, SQLite
        // refuses the write at once instead of waiting for another program's write to end.
        const QVariant found = m_working.scalar(
            QStringLiteral("SELECT CodErogante FROM G_AnaErog WHERE Picf = ? ORDER BY CodErogante"),
            {m_current->fiscalCode});
        // An empty fiscal code never counts as found, so a record B without one always gets a new
        // code.
        const bool exists = !m_current->fiscalCode.isEmpty() && found.isValid();
        const int code = exists ? found.toInt() : firstFreeCode(m_working);
        // 0 comes only from firstFreeCode when codes 1 to 999 are all taken; the agent is refused
        // with no transaction opened.
        if (code == 0) {
            m_ui.warning(QStringLiteral("Non ci sono codici liberi!!!"), base::programTitle());
            notImported(QStringLiteral("non ci sono codici liberi"));
            return;
        }
        m_current->existing = exists;
        const QString question =
            exists ? QStringLiteral("Erogante esistente!") + QLatin1Char('\n') +
                         QStringLiteral("Codice assegnato: ") + QString::number(code)
                   : QStringLiteral("Nuovo erogante!") + QLatin1Char('\n') +
                         QStringLiteral("Verrà assegnato il codice ") + QString::number(code);
        if (!m_ui.confirm(question + QLatin1Char('\n') +
                              QStringLiteral("Si conferma l'importazione?"),
                          base::programTitle())) {
            // A new agent that the user declines keeps code 0, since its proposed code was never
            // written.
            m_current->code = exists ? code : 0;
            notImported(QStringLiteral("importazione non confermata"));
            return;
        }
        m_current->code = code;
        // The transaction opens before the insert and the deletes, so a later failure also takes
        // back a new agent's register row.
        m_current->transaction.emplace(m_working);
        if (!exists)
            insertAgent(record);
        // Runs for new agents as well as existing ones.
        clearImportedRows(code);
        // The frontispiece box is "B" for CU and "BA" for 770; when it is unset, record B only
        // creates or finds the agent.
        const bool frontispiece =
            boxSet(m_kind == FileKind::CU ? QStringLiteral("B") : QStringLiteral("BA"));
        if (frontispiece) {
            const Entries entries = readFrontispiece(
                m_kind == FileKind::CU ? recordBLayoutCU() : recordBLayout770(), record);
            for (auto it = entries.cbegin(); it != entries.cend(); ++it)
                writeRow(entryCode(it.key()), it.value(), 1, 0, QString());
            if (!m_intermediary.isEmpty())
                writeRow(entryCode(kIntermediario770), m_intermediary, 1, 0, QString());
            // Cleared after the first agent that gets a frontispiece, so only that agent receives
            // the entry taken from record A.
            m_intermediary.clear();
        }
    } catch (const std::exception& error) {
        // A failure anywhere above, including the insert and the deletes, rolls back whatever this
        // agent had written.
        failAgent(error, 'B');
    }
}

void FileImporter::cancelAgent() {
    // Only an agent still open has anything to take back; a refused or failed agent is already
    // listed with its own reason.
    if (!m_current || m_current->refused || m_current->failed)
        return;
    m_current->transaction.reset(); // takes back the agent's rows and register row
    notImported(QStringLiteral("importazione annullata"));
}

void FileImporter::notImported(const QString& reason) {
    m_current->refused = true;
    m_current->reason = reason;
}

void FileImporter::endAgent() {
    if (!m_current)
        return;
    if (!m_current->refused && !m_current->failed) {
        try {
            // The transaction is present here: an agent that is neither refused nor failed got
            // past the confirmation, where it was emplaced.
            m_current->transaction->commit();
        } catch (const std::exception& error) {
            // A failed commit turns the agent into a failed one, so the test below lists it as not
            // imported.
            failAgent(error, 'B');
        }
    }
    if (m_current->refused || m_current->failed) {
        // A new agent taken back has no code in the register.
        m_outcome.notImported << ImportedAgent{m_current->existing ? m_current->code : 0,
                                               m_current->fiscalCode, m_current->reason};
    } else {
        ++m_outcome.agents;
        m_outcome.imported << ImportedAgent{m_current->code, m_current->fiscalCode, {}};
        // The event is recorded only for CU imports and only after the commit; a failure there
        // marks the import with errors but leaves the agent imported.
        if (m_kind == FileKind::CU) {
            try {
                recordEvent(m_current->code);
            } catch (const std::exception& error) {
                reportStepError(error, 'B');
            }
        }
    }
    m_current.reset();
}

void FileImporter::reportStepError(const std::exception& error, char letter) {
    m_outcome.errors = true;
    // A StoreFailure still sets errors but is not reported a second time.
    if (!dynamic_cast<const StoreFailure*>(&error))
        base::reportError(m_ui, error,
                          QStringLiteral("RECORD ") + QString(QLatin1Char(letter)) +
                              QStringLiteral(" - Erogante: ") +
                              agentCode(m_current ? m_current->code : 0),
                          base::ModuleKind::Modulo, kModulo);
}

void FileImporter::failAgent(const std::exception& error, char letter) {
    reportStepError(error, letter);
    if (m_current) {
        m_current->failed = true;
        m_current->reason = QStringLiteral("errore: ") + errorDescription(error);
        m_current->transaction.reset(); // takes back the agent's rows and register row
    }
    // Both stores' error state is cleared so that the failed() checks in writeRow and
    // clearImportedRows do not throw again on the next agent.
    if (m_cu)
        m_cu->clearError();
    if (m_770)
        m_770->clearError();
}

QString FileImporter::errorDescription(const std::exception& error) const {
    // The field store has shown its own report and kept the database's words.
    if (dynamic_cast<const StoreFailure*>(&error)) {
        // The failed store supplies its own last error, the CU store first; if neither reports a
        // failure, the branches below apply.
        if (m_cu && m_cu->failed())
            return *m_cu->lastError();
        if (m_770 && m_770->failed())
            return *m_770->lastError();
    }
    if (const auto* appError = dynamic_cast<const base::AppError*>(&error))
        return appError->description();
    return QString::fromUtf8(error.what());
}

int FileImporter::insertAgent(const Record& record) {
    const bool cu = m_kind == FileKind::CU;
    const QString cf = m_current->fiscalCode;
    // isNaturalPerson decides the name columns: a person gets surname and name, anything else gets
    // the company name.
    const bool person = isNaturalPerson(cf);
    // These name fields sit two positions later in a 770 record B than in a CU one.
    const QString surname = text(record, cu ? Span{93, 24} : Span{95, 24}).trimmed();
    const QString name = text(record, cu ? Span{117, 20} : Span{119, 20}).trimmed();
    const QString company = text(record, cu ? Span{137, 60} : Span{139, 60}).trimmed();
    const QString full = person ? surname + QLatin1Char(' ') + name : company;
    // Values follow the column list in order, and each text is cut to its column's length here.
    QVariantList values{m_current->code,
                        full.left(50),
                        person ? surname.left(30) : QString(),
                        person ? name.left(30) : QString(),
                        full.left(20),
                        cf};
    QString columns = QStringLiteral("CodErogante, Rags, Ragn, Reno, Debr, Picf");
    if (cu) {
        columns += QStringLiteral(", ntel, emai");
        values << text(record, {297, 12}).trimmed().left(20)
               << text(record, {197, 100}).trimmed().left(50);
    }
    // Counting this one, there are 7 values for 770 and 9 for CU; one placeholder is made per
    // value below, so columns and values must grow together.
    columns += QStringLiteral(", s20");
    values << kVersioneProdotto;
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    m_working.execute(QStringLiteral("INSERT INTO G_AnaErog (") + columns +
                          QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                          QStringLiteral(")"),
                      values);
    return m_current->code;
}

void FileImporter::clearImportedRows(int erogante) {
    // A repeated import replaces what the earlier one wrote, and never what was typed.
    const QStringList boxes = quadroNames(m_kind);
    for (const QString& box : boxes) {
        if (!boxSet(box))
            continue;
        if (m_kind == FileKind::CU) {
            store::DeleteSelectionCU selection;
            // CU box B clears quadro BA, and box AU also clears DA, the quadro of the heads
            // written for D records.
            selection.quadro = box == QLatin1String("B") ? QStringLiteral("BA") : box;
            selection.noBis = true;
            selection.importa = true;
            m_cu->Delete(erogante, selection);
            if (box == QLatin1String("AU")) {
                selection.quadro = QStringLiteral("DA");
                m_cu->Delete(erogante, selection);
            }
        } else {
            store::DeleteSelection770 selection;
            selection.quadro = box;
            selection.noBis = true;
            selection.importa = true;
            // 770 frontispiece rows are cleared with tipo "O", the tipo that writeRow gives them;
            // other quadri pass an empty tipo.
            selection.tipo = box == QLatin1String("BA") ? QStringLiteral("O") : QString();
            m_770->Delete(erogante, selection);
        }
        // Checked after each box, so a failed delete stops the agent before anything is written.
        if (m_cu->failed() || m_770->failed())
            throw StoreFailure();
    }
}

void FileImporter::importFields(const Record& record) {
    // The check has made sure of the record's type, its module number and its slot codes.
    const char letter = record.letter();
    const int modulo = text(record, layout::module).toInt();
    QString payee;
    if (m_kind == FileKind::CU) {
        // A CU body record is read only when one of its boxes is set: C needs CT, D needs LD or
        // AU, G needs LD and H needs AU. Otherwise the whole record is skipped.
        const bool chosen =
            (letter == 'C' && boxSet(QStringLiteral("CT"))) ||
            (letter == 'D' && (boxSet(QStringLiteral("LD")) || boxSet(QStringLiteral("AU")))) ||
            (letter == 'G' && boxSet(QStringLiteral("LD"))) ||
            (letter == 'H' && boxSet(QStringLiteral("AU")));
        if (!chosen)
            return;
        // The payee is read only for record types marked as payee records (D, G and H), so it
        // stays empty for C.
        if (fileRules(m_kind).bodyRecord(letter)->payee)
            payee = text(record, layout::payeeCf).trimmed();
    }
    // Slots are read up to the first blank code, and any slot after it is ignored.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const QString code = base::decodeWindows1252(record.slotCode(slot));
        if (code.trimmed().isEmpty())
            break;
        importSlot(record, code, base::decodeWindows1252(record.slotValue(slot)), modulo, payee);
    }
    // The sheet heads that make an imported certification visible to the lists.
    if (m_kind == FileKind::CU && letter == 'G')
        writeSheetHead(QStringLiteral("DB000000"), {}, modulo, payee);
    else if (m_kind == FileKind::CU && letter == 'H')
        writeSheetHead(QStringLiteral("AU000000"), {}, modulo, payee);
    else if (m_kind == FileKind::CU && letter == 'D')
        writeSheetHead(QStringLiteral("DA000000"), {}, modulo, payee);
}

void FileImporter::importSlot(const Record& record, const QString& slotCode, const QString& value,
                              int modulo, const QString& payee) {
    const char letter = record.letter();
    QString code = slotCode;
    const QString quadro = code.left(2);
    QString key;
    if (m_kind == FileKind::CU) {
        // On CU records other than C, a code ending in B07 is read as the field ending in A07,
        // keeping its first five characters.
        if (letter != 'C' && code.endsWith(QLatin1String("B07")))
            code = code.left(5) + QStringLiteral("A07");
        // CU formats are looked up by record type (C, H, otherwise LD); 770 formats are looked up
        // by the slot's two-letter quadro.
        key = letter == 'C'   ? QStringLiteral("CTC")
              : letter == 'H' ? QStringLiteral("AUC")
                              : QStringLiteral("LDC");
    } else {
        // A 770 slot of an unchosen quadro is dropped without being counted as skipped.
        if (!boxSet(quadro))
            return;
        key = quadro;
    }
    const store::FormatoCampo* format = m_formats.of(key).find(code);
    if (!format) {
        // An unknown code is counted in skippedFields and nothing is written for it.
        ++m_outcome.skippedFields;
        return;
    }
    // Only 770 quadri ST and SV carry a bis number, the three characters after the quadro: a code
    // beginning "ST002" gives 2.
    const int bis =
        m_kind == FileKind::M770 && (quadro == QLatin1String("ST") || quadro == QLatin1String("SV"))
            ? code.mid(2, 3).toInt()
            : 0;
    // A continuation must follow a slot of the same field, module and payee, since all three make
    // up the key.
    const QString textKey =
        payee + QLatin1Char('|') + QString::number(modulo) + QLatin1Char('|') + code;
    if (format->formatoOut.trimmed().toUpper() == QLatin1String("AN")) {
        // Pieces keep their inner spaces: only the whole value loses the trailing ones.
        if (m_kind == FileKind::CU && value.startsWith(QLatin1Char('+'))) {
            if (m_current->textKey != textKey) {
                ++m_outcome.skippedFields; // a continuation with nothing before it
                return;
            }
            // Only the leading "+" is dropped; the piece is appended as it stands.
            m_current->textValue += value.mid(1);
        } else {
            m_current->textKey = textKey;
            m_current->textValue = value;
        }
        // The accumulated text is written after each piece, so the last write carries the whole
        // value.
        writeRow(code, m_current->textValue, modulo, bis, payee);
        return;
    }
    // Other formats are decoded from the file's form, and an empty result writes no row.
    const QString stored = decodeValue(value, format->formatoOut);
    if (!stored.isEmpty())
        writeRow(code, stored, modulo, bis, payee);
}

void FileImporter::writeRow(const QString& campo, const QString& valore, int modulo, int bis,
                            const QString& payee) {
    QString value = valore;
    // Only trailing whitespace is removed, so leading spaces stay; a value made only of spaces
    // becomes a null string.
    while (!value.isEmpty() && value.back().isSpace())
        value.chop(1);
    store::FieldValue row;
    row.campo = campo;
    row.valore = value.trimmed().isEmpty() ? QString() : value;
    row.bis = bis;
    row.importa = true;
    row.payee = payee;
    if (m_kind == FileKind::CU) {
        row.tipo = store::kTipoCU;
        m_cu->Addnew(m_current->code, modulo, row);
    } else if (campo.startsWith(QLatin1String("BA"))) {
        row.tipo = QStringLiteral("O");
        m_770->AddnewRecB(m_current->code, row);
    } else {
        m_770->Addnew(m_current->code, modulo, row);
    }
    // Throwing StoreFailure sends the failure to the caller's catch, which rolls the agent back.
    if (m_cu->failed() || m_770->failed())
        throw StoreFailure();
}

void FileImporter::writeSheetHead(const QString& campo, const QString& valore, int modulo,
                                  const QString& payee) {
    const QString key =
        payee + QLatin1Char('|') + QString::number(modulo) + QLatin1Char('|') + campo;
    // The key joins payee, module and field, so each certification gets one head of each kind.
    if (m_current->heads.contains(key))
        return;
    m_current->heads.insert(key);
    store::FieldValue head;
    head.tipo = store::kTipoCU;
    head.campo = campo;
    head.valore = valore;
    head.payee = payee;
    head.importa = true;
    m_cu->NuovoFoglio(m_current->code, modulo, head);
    if (m_cu->failed())
        throw StoreFailure();
}

void FileImporter::recordEvent(int erogante) {
    const QString testo = QStringLiteral("Importazione da file telematico");
    QString dettaglio = QStringLiteral("Importazione erogante ") + agentCode(erogante) +
                        QStringLiteral(" da tracciato telematico");
    // Recorded on the working connection under the importing user, as a change to that agent.
    shell::RegistraEvento(m_working, m_ui, m_user, m_working.databaseName(), shell::kEventoModifica,
                          erogante, 0, testo, dettaglio, 0);
}

} // namespace telematico
