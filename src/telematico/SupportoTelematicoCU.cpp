/*
 * Writes the CU file for a list of agents. run builds the store, three format tables, the file and
 * the writer, writes record A from the first agent's BA rows, then has exporting::writeAgents call
 * writeAgent once per agent, and ends the file with record Z built from five record counters.
 * writeAgent runs the frontispiece, CT and payee writers each in its own guard, so a failure is
 * reported under its record letter and the next part still runs. writePayees turns self-employed
 * codes into fiscal codes, can stream the rows through PayeeRows, and numbers the certifications
 * with m_certificateNumber, which restarts for each agent. m_step carries the progress position
 * from the writeAgents callback into the writers, and each writer advances it by one.
 */
#include "telematico/SupportoTelematicoCU.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "base/Windows1252.h"
#include "db/Connection.h"
#include "store/clsDatiCU.h"
#include "store/clsFormato.h"
#include "telematico/FileText.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/PayeeRows.h"
#include "telematico/QuadroWriter.h"
#include "telematico/SupplierSetup.h"
#include "telematico/TelematicoFile.h"

#include <QSqlQuery>

namespace telematico {

namespace {

// Module name handed to startExport, completeFile and every writer error report.
const QString kModulo = QStringLiteral("cls_CUD_2");

// Record Z counters of the CU file.
enum Counter { kB = 0, kC = 1, kD = 2, kG = 3, kH = 4 };

// The first non-blank value of a field among a payee's rows.
QString firstValue(const QList<store::FieldRow>& rows, const QString& campo) {
    // Rows are scanned in order, so among duplicates the first non-blank one wins: rows valued "
    // " then "X1" give "X1". With no match the result is empty.
    for (const store::FieldRow& row : rows)
        if (row.campo == campo && !row.valore.trimmed().isEmpty())
            return row.valore.trimmed();
    return {};
}

// A numeric identifier padded with zeros to the width; anything else as text.
QByteArray identifier(const QString& value, int width) {
    // An empty value becomes all zeros, e.g. "00000" for width 5.
    if (value.isEmpty())
        return QByteArray(width, '0');
    // Digits keep their rightmost `width` characters and are zero-padded on the left: at width 5,
    // "123" gives "00123" and "1234567" gives "34567".
    if (isAsciiDigits(value))
        return value.right(width).toLatin1().rightJustified(width, '0');
    // Other text is cut to the width and encoded as Windows-1252, with no padding here.
    return base::encodeWindows1252(value.left(width));
}

} // namespace

// Per-agent state, filled by writeAgent and shared by its writers: the BA entries and the trimmed
// entry 2 used as the agent's code in every record head.
struct SupportoTelematicoCU::Agent {
    int code = 0;
    Entries entries;
    QString fiscalCode;
};

SupportoTelematicoCU::SupportoTelematicoCU(db::Connection& working, db::Connection& general,
                                           base::Ui& ui)
    : m_working(working), m_general(general), m_ui(ui) {}

SupportoTelematicoCU::~SupportoTelematicoCU() = default;

// Reads one quadro's rows for the agent, optionally narrowed to one fiscal code, ordered by Campo.
// A store failure throws StoreFailure, which ends up in writeAgent's guard or in run's try block.
const QList<store::FieldRow>& SupportoTelematicoCU::rows(const QString& quadro, int erogante,
                                                         const QString& codFisc) {
    store::SelectionCU selection;
    selection.codFisc = codFisc;
    selection.ordinamento = QStringLiteral("Campo");
    m_store->Init(quadro, erogante, selection);
    const QList<store::FieldRow>& result = m_store->Recordset();
    if (m_store->failed())
        throw StoreFailure();
    return result;
}

ExportOutcome SupportoTelematicoCU::run(const ExportRequestCU& request) {
    ExportOutcome outcome;
    // Dropping the lookup makes each run read the self-employed register again.
    m_selfEmployedCodes.reset();
    const bool anyQuadro = request.frontispiece || request.ct || request.ld || request.au;
    const std::optional<QList<int>> eroganti =
        exporting::startExport(m_working, m_ui, request.agents, anyQuadro, request.folder,
                               QStringLiteral("MCU"), kModulo, outcome);
    // With no list from startExport the run ends with the outcome that call left.
    if (!eroganti)
        return outcome;
    // The first agent is passed to completeFile and supplies the BA entries for record A.
    const int first = eroganti->first();

    // Every helper is created anew on each run, so nothing carries over from an earlier run except
    // the constructor's references.
    m_store = std::make_unique<store::clsDatiCU>(m_working, m_ui);
    m_formatCT = std::make_unique<store::clsFormato>(m_general, m_ui);
    m_formatLD = std::make_unique<store::clsFormato>(m_general, m_ui);
    m_formatAU = std::make_unique<store::clsFormato>(m_general, m_ui);
    m_file = std::make_unique<TelematicoFile>();
    m_payeeRows = std::make_unique<PayeeRows>(m_working);
    m_text = std::make_unique<FileText>(m_ui);
    m_encoder = std::make_unique<ValueEncoder>(FileKind::CU, request.amounts);
    m_writer = std::make_unique<QuadroWriter>(*m_file, *m_text, *m_encoder);
    // One format object per table, so each one keeps its own recordset for the whole run.
    m_formatCT->Init(QStringLiteral("CTC"));
    m_formatLD->Init(QStringLiteral("LDC"));
    m_formatAU->Init(QStringLiteral("AUC"));

    // Four steps per agent plus one: 3 agents give a total of 13.
    m_ui.progressBegin(exporting::kProgressTitle, int(eroganti->size()) * 4 + 1);
    if (!exporting::openFile(m_ui, *m_file, outcome.path)) {
        outcome.errors = true;
        return outcome;
    }
    try {
        const SupplierSetup setup = SupplierSetup::read(m_general, request.user);
        // The head flag is kept for record B and for the flag slot of record D.
        m_headFlag = setup.headFlag();
        const Entries entries = entriesOf(rows(QStringLiteral("BA"), first));
        exporting::writeRecordA(m_ui, *m_file, FileKind::CU,
                                chooseSupplier(setup, entries.value(27), entries.value(2)));
    } catch (const std::exception&) {
        // Without a valid record A the file is dropped and no agent is written.
        exporting::discardWithoutHead(m_ui, *m_file);
        outcome.errors = true;
        return outcome;
    }

    // Four steps an agent: its frontispiece and CT, then its LD and AU payees.
    exporting::writeAgents(m_ui, *eroganti, 4, outcome, [&](int code, int step) {
        // The step from writeAgents is the base that each writer raises by one before it reports
        // progress.
        m_step = step;
        Agent agent;
        agent.code = code;
        return writeAgent(request, agent);
    });
    // Record Z takes the counters in the order B, C, D, G, H, and completeFile receives the error
    // flag left by the agent loop.
    outcome.written = exporting::completeFile(
        m_ui, *m_file,
        buildRecordZ({m_file->counter(kB), m_file->counter(kC), m_file->counter(kD),
                      m_file->counter(kG), m_file->counter(kH)}),
        outcome.errors, first, kModulo);
    // From here on, errors only means that the file was not written.
    outcome.errors = !outcome.written;
    m_ui.progressEnd();
    exporting::reportOutcome(m_ui, outcome);
    return outcome;
}

bool SupportoTelematicoCU::writeAgent(const ExportRequestCU& request, Agent& agent) {
    bool ok = true;
    auto guarded = [&](const QString& letter, const std::function<void()>& writer) {
        try {
            writer();
        } catch (const std::exception& error) {
            exporting::reportWriterError(m_ui, error, letter, agent.code, kModulo);
            m_store->clearError();
            ok = false;
        }
    };
    // The BA entries are read even when the frontispiece is not selected, because CT and the
    // payees need the agent's fiscal code and entries. If this read fails, the entries stay empty
    // and the later parts still run.
    guarded(QStringLiteral("B"), [&] {
        agent.entries = entriesOf(rows(QStringLiteral("BA"), agent.code));
        agent.fiscalCode = agent.entries.value(2).trimmed();
    });
    // Numbering restarts at 1 for each agent and continues from the LD payees into the AU payees.
    m_certificateNumber = 1;
    if (request.frontispiece)
        guarded(QStringLiteral("B"), [&] { writeFrontispiece(agent); });
    if (request.ct)
        guarded(QStringLiteral("C"), [&] { writeCT(agent); });
    if (request.ld)
        guarded(QStringLiteral("G"), [&] { writePayees(agent, false, request.payeesLD); });
    if (request.au)
        guarded(QStringLiteral("H"), [&] { writePayees(agent, true, request.payeesAU); });
    return ok;
}

void SupportoTelematicoCU::writeFrontispiece(Agent& agent) {
    m_ui.progressStep(++m_step, QStringLiteral("Record B"),
                      QStringLiteral("Erogante: ") + agentCode(agent.code));
    // The signature checks only show a warning, and the record is still written. The second
    // warning needs entry 30 unchecked and entry 27 non-blank.
    if (!isChecked(agent.entries, 26))
        m_ui.critical(QStringLiteral("ATTENZIONE!!!") + QLatin1Char('\n') +
                          QStringLiteral("Mancanza della firma del dichiarante!"),
                      base::programTitle());
    else if (!isChecked(agent.entries, 30) && !agent.entries.value(27).trimmed().isEmpty())
        m_ui.critical(QStringLiteral("ATTENZIONE!!!") + QLatin1Char('\n') +
                          QStringLiteral("Mancanza della firma dell'intermediario!"),
                      base::programTitle());
    // With no BA entries, record B is not written and counter B stays the same.
    if (agent.entries.isEmpty())
        return;
    m_file->write(buildFrontispiece(recordBLayoutCU(), agent.entries, m_headFlag, *m_text), kB);
}

void SupportoTelematicoCU::writeCT(Agent& agent) {
    m_ui.progressStep(++m_step, QStringLiteral("Record C"),
                      QStringLiteral("Erogante: ") + agentCode(agent.code));
    // An empty CTC format table means the agent gets no C records.
    if (m_formatCT->Recordset().isEmpty())
        return;
    Record head = recordHead("C", agent.fiscalCode);
    QuadroRules rules;
    rules.skipCodesEndingInZero = true;
    m_writer->write(head, kC, rows(QStringLiteral("CT"), agent.code), *m_formatCT, rules);
}

void SupportoTelematicoCU::writePayees(Agent& agent, bool selfEmployment,
                                       const std::optional<QStringList>& chosen) {
    // Without a list, every payee with a certification of the kind.
    const QStringList payees =
        chosen ? *chosen
               : m_store->ListaCodFisc(selfEmployment ? QStringLiteral("AU") : QStringLiteral("LD"),
                                       agent.code);
    // A failed list read throws, so writeAgent's guard reports it under G or H.
    if (m_store->failed())
        throw StoreFailure();
    // Self-employed payees may be named by their register code: their fiscal codes first, so
    // that no other statement runs while the rows are read.
    QStringList fiscalCodes;
    // Blank entries are dropped. Self-employed codes go through fiscalCodeOfSelfEmployed before
    // any stream opens, because that lookup runs its own query.
    for (const QString& payee : payees)
        if (!payee.trimmed().isEmpty())
            fiscalCodes << (selfEmployment ? fiscalCodeOfSelfEmployed(payee.trimmed())
                                           : payee.trimmed());
    // The whole list in the database's order of fiscal codes is read in one run.
    const bool oneRun = !chosen && fiscalCodes == payees;
    // Streaming is used only for the store's own list and only when no entry changed. For example,
    // a self-employed code mapped to a different fiscal code, or a dropped blank, makes the lists
    // differ, and then each payee is read on its own.
    if (oneRun)
        m_payeeRows->beginStream(agent.code, selfEmployment, fiscalCodes);
    m_ui.progressStep(++m_step, QStringLiteral("Record ") + (selfEmployment ? "H" : "G"),
                      QStringLiteral("Erogante: ") + agentCode(agent.code));
    try {
        for (const QString& fiscalCode : fiscalCodes) {
            // Only a payee that wrote something takes a number.
            if (writePayee(agent, selfEmployment, fiscalCode))
                ++m_certificateNumber;
            m_ui.processEvents();
        }
    } catch (...) {
        // endStream runs on both the thrown and the normal path, and also when no stream was
        // begun.
        m_payeeRows->endStream();
        throw;
    }
    m_payeeRows->endStream();
}

QString SupportoTelematicoCU::fiscalCodeOfSelfEmployed(const QString& code) {
    // The register is read once per run into a map from both trimmed LA1 and LA12 to LA12. Rows
    // come in IDPercipiente order and an existing key is never replaced, so the earliest row wins:
    // if rows 1 and 2 both have LA1 "X", then "X" maps to row 1's LA12. Empty keys are skipped.
    if (!m_selfEmployedCodes) {
        QHash<QString, QString> codes;
        QSqlQuery q = m_working.query(QStringLiteral(
            "SELECT TRIM(LA1), TRIM(LA12) FROM C_Anagrafica ORDER BY IDPercipiente"));
        while (q.next()) {
            const QString la12 = db::nzText(q.value(1));
            for (const QString& key : {db::nzText(q.value(0)), la12})
                if (!key.isEmpty() && !codes.contains(key))
                    codes.insert(key, la12);
        }
        m_selfEmployedCodes = std::move(codes);
    }
    const QString la12 = m_selfEmployedCodes->value(code);
    // A code missing from the map, or one mapped to a blank LA12, is returned unchanged.
    return la12.isEmpty() ? code : la12;
}

bool SupportoTelematicoCU::writePayee(Agent& agent, bool selfEmployment,
                                      const QString& fiscalCode) {
    // With entry 10 checked, every payee of this agent gets only record D, with kind "A".
    // Otherwise the kind is "S" when entry 11 is checked and a blank when it is not.
    const bool annulment = isChecked(agent.entries, 10);
    const PayeeRows::Rows payeeRows = m_payeeRows->read(agent.code, fiscalCode);
    const QList<store::FieldRow>& certification =
        selfEmployment ? payeeRows.selfEmployment : payeeRows.employeeIncome;
    const QByteArray payeeCf = base::encodeWindows1252(fiscalCode);
    // The number is zero-padded to the layout width: 7 becomes "00007" for a width of 5.
    const QByteArray number = QByteArray::number(m_certificateNumber)
                                  .rightJustified(layout::certificationNumber.width, '0');

    // These head fields are shared by records D and G/H, and each record copies them before
    // setting its own letter.
    Record head;
    head.put(layout::agentCf.start, layout::agentCf.width,
             base::encodeWindows1252(agent.fiscalCode));
    head.put(layout::payeeCf.start, layout::payeeCf.width, payeeCf);
    head.put(layout::certificationNumber.start, layout::certificationNumber.width, number);

    const QList<store::FieldRow>& register_ = payeeRows.registerData;
    // A payee of the selection without rows for this agent has no certification here and
    // takes no number, so that the numbers of the agent's certifications have no gaps.
    if (register_.isEmpty() && certification.isEmpty())
        return false;
    // Record D is written only when the payee has register rows. Its replaced identifiers come
    // from the certification's 001305/001306 fields under the AU or DC prefix. When the sent
    // identifier is blank, both values come from agent entries 204 and 206, even if the payee's
    // progressive was set.
    if (!register_.isEmpty()) {
        // The replaced or annulled sending: the payee's own identifiers, else the agent's.
        const QString prefix = selfEmployment ? QStringLiteral("AU") : QStringLiteral("DC");
        QString sent = firstValue(certification, prefix + QStringLiteral("001305"));
        QString progressive = firstValue(certification, prefix + QStringLiteral("001306"));
        if (sent.isEmpty()) {
            sent = agent.entries.value(204).trimmed();
            progressive = agent.entries.value(206).trimmed();
        }
        Record d = head;
        d.put(layout::letter.start, layout::letter.width, "D");
        d.put(layout::replacedIdentifier.start, layout::replacedIdentifier.width,
              identifier(sent, layout::replacedIdentifier.width));
        d.put(layout::replacedProgressive.start, layout::replacedProgressive.width,
              identifier(progressive, layout::replacedProgressive.width));
        const QByteArray kind = annulment ? "A" : isChecked(agent.entries, 11) ? "S" : " ";
        d.put(layout::payeeKind.start, layout::payeeKind.width, kind);
        d.put(layout::payeeFlag.start, layout::payeeFlag.width, m_headFlag ? "1" : "0");
        // Record D uses the LD format table for both kinds of payee.
        m_writer->write(d, kD, register_, *m_formatLD, {});
    }
    // An annulment stops after record D and still counts as written, so it takes a number.
    if (annulment)
        return true;
    Record certificationHead = head;
    certificationHead.put(layout::letter.start, layout::letter.width, selfEmployment ? "H" : "G");
    QuadroRules rules;
    rules.cuPayee = true;
    // Self-employment goes under counter H with the AU format, employee income under G with the LD
    // format. The certification rows reach the writer even when they are empty.
    m_writer->write(certificationHead, selfEmployment ? kH : kG, certification,
                    selfEmployment ? *m_formatAU : *m_formatLD, rules);
    return true;
}

} // namespace telematico
