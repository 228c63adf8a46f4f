#include "telematico/SupportoTelematico770.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "store/clsDati.h"
#include "store/clsFormato.h"
#include "telematico/FileText.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/QuadroWriter.h"
#include "telematico/SupplierSetup.h"
#include "telematico/TelematicoFile.h"
#include "telematico/ValueEncoder.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace telematico {

namespace {

const QString kModulo = QStringLiteral("astTelematico");

// The eight counters of the 770 file; record Z writes B, D, E, I and J.
enum Counter { kB = 0, kE = 1, kJ = 5, kD = 6, kI = 7 };
// Indexes into request.quadri, in the same order in which quadroNames lists the quadri.
enum Box { kBA = 0, kSF, kSI, kSK, kSS, kST, kSV, kSX, kSY, kDI };

// A selection of rows of type `tipo`, with `noBis` set and sorted by Campo.
store::Selection770 selection(const QString& tipo) {
    store::Selection770 s;
    s.tipo = tipo;
    s.noBis = true;
    s.ordinamento = QStringLiteral("Campo");
    return s;
}

} // namespace

QStringList ExportRequest770::quadroNames() {
    return {QStringLiteral("BA"), QStringLiteral("SF"), QStringLiteral("SI"), QStringLiteral("SK"),
            QStringLiteral("SS"), QStringLiteral("ST"), QStringLiteral("SV"), QStringLiteral("SX"),
            QStringLiteral("SY"), QStringLiteral("DI")};
}

SupportoTelematico770::SupportoTelematico770(db::Connection& working, db::Connection& general,
                                             base::Ui& ui)
    : m_working(working), m_general(general), m_ui(ui), m_formats(general, ui) {}

SupportoTelematico770::~SupportoTelematico770() = default;

ExportOutcome SupportoTelematico770::run(const ExportRequest770& request) {
    ExportOutcome outcome;
    // startExport is told only whether at least one quadro was chosen.
    bool anyBox = false;
    for (bool box : request.quadri)
        anyBox = anyBox || box;
    const std::optional<QList<int>> eroganti =
        exporting::startExport(m_working, m_ui, request.agents, anyBox, request.folder,
                               QStringLiteral("MOrd"), kModulo, outcome);
    // When no agent list comes back, the outcome that startExport filled is returned as it is.
    if (!eroganti)
        return outcome;
    // The first agent names the work file and supplies the frontispiece read for record A.
    const int first = eroganti->first();
    const QString workFolder = QDir(request.workingFolder).filePath(QStringLiteral("VUDUVU"));
    if (!exporting::ensureFolder(m_ui, workFolder)) {
        outcome.errors = true;
        return outcome;
    }
    const QString workFile =
        QDir(workFolder).filePath(exporting::fileName(QStringLiteral("M770"), first));

    // The helpers are created fresh at each run, and m_formats is cleared, so nothing from a
    // previous run carries over.
    m_store = std::make_unique<store::clsDati>(m_working, m_ui);
    m_file = std::make_unique<TelematicoFile>();
    m_text = std::make_unique<FileText>(m_ui);
    m_encoder = std::make_unique<ValueEncoder>(FileKind::M770);
    m_writer = std::make_unique<QuadroWriter>(*m_file, *m_text, *m_encoder);
    m_formats.clear();

    m_ui.progressBegin(exporting::kProgressTitle, int(eroganti->size()) + 1);
    if (!exporting::openFile(m_ui, *m_file, workFile)) {
        outcome.errors = true;
        return outcome;
    }
    Supplier supplier;
    // Any exception while reading the setup or the first frontispiece, or while writing record A,
    // discards the file and ends the run with errors.
    try {
        const SupplierSetup setup = SupplierSetup::read(m_general, request.user);
        m_setupFlag = setup.headFlag();
        m_store->Init(QStringLiteral("BA"), first, selection(QStringLiteral("O")));
        if (m_store->failed())
            throw StoreFailure();
        const Entries entries = entriesOf(m_store->Recordset());
        // Entry 149 is passed as the intermediary and entry 2 as the agent, so chooseSupplier
        // falls back to them in that order when st3 is blank.
        supplier = chooseSupplier(setup, entries.value(149), entries.value(2));
        exporting::writeRecordA(m_ui, *m_file, FileKind::M770, supplier);
    } catch (const std::exception&) {
        exporting::discardWithoutHead(m_ui, *m_file);
        outcome.errors = true;
        exporting::reportOutcome(m_ui, outcome);
        return outcome;
    }
    // writeAgents calls writeAgent for each agent code; the lambda ignores its second argument.
    exporting::writeAgents(m_ui, *eroganti, 1, outcome,
                           [&](int code, int) { return writeAgent(request, code); });
    const bool complete = exporting::completeFile(
        m_ui, *m_file,
        buildRecordZ({m_file->counter(kB), m_file->counter(kD), m_file->counter(kE),
                      m_file->counter(kI), m_file->counter(kJ)}),
        outcome.errors, first, kModulo);
    m_ui.progressEnd();
    if (!complete) {
        outcome.errors = true;
        exporting::reportOutcome(m_ui, outcome);
        return outcome;
    }
    outcome.workingCopy = workFile;
    // The delivered file is replaced only by a whole copy, so that a failed run leaves it
    // untouched; the agents are marked exported only once the file is delivered.
    if (!TelematicoFile::copy(workFile, outcome.path)) {
        outcome.errors = true;
        m_ui.critical(QStringLiteral("Impossibile copiare il file ") +
                          QDir::toNativeSeparators(workFile) + QStringLiteral(" in ") +
                          QDir::toNativeSeparators(outcome.path),
                      base::programTitle());
        exporting::reportOutcome(m_ui, outcome);
        return outcome;
    }
    // The stamp records today's date, the working file's name and the supplier's fiscal code. A
    // failure only raises a warning, and the run still counts as written.
    registerExport(*eroganti, QFileInfo(workFile).fileName(), supplier.fiscalCode);
    outcome.written = true;
    exporting::reportOutcome(m_ui, outcome);
    return outcome;
}

bool SupportoTelematico770::registerExport(const QList<int>& eroganti, const QString& fileName,
                                           const QString& supplierCf) {
    try {
        QStringList marks;
        QVariantList values{QDate::currentDate(), fileName, supplierCf};
        // One placeholder per agent follows the three SET values, so the value list stays aligned:
        // for agents 5 and 9 the clause is IN (?, ?) with values date, name, code, 5, 9.
        for (int code : eroganti) {
            marks << QStringLiteral("?");
            values << code;
        }
        m_working.execute(QStringLiteral("UPDATE G_AnaErog SET D02 = ?, S02 = ?, S05 = ? WHERE "
                                         "CodErogante IN (") +
                              marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                          values);
        return true;
    } catch (const std::exception&) {
        m_ui.warning(QStringLiteral("Errore nella registrazione data di esportazione!"),
                     base::programTitle());
        return false;
    }
}

bool SupportoTelematico770::writeAgent(const ExportRequest770& request, int erogante) {
    bool ok = true;
    // Each writer runs under its own guard. An exception is reported with its record letter, the
    // store's error is cleared so that the next read can proceed, and the agent is marked failed
    // while the later letters are still attempted.
    auto guarded = [&](const QString& letter, const std::function<void()>& writer) {
        try {
            writer();
        } catch (const std::exception& error) {
            exporting::reportWriterError(m_ui, error, letter, erogante, kModulo);
            m_store->clearError();
            ok = false;
        }
    };
    Entries entries;
    QString agentCf;
    // The frontispiece and every quadro row of the agent in one read, in the order of the
    // quadri's own reads.
    guarded(QStringLiteral("B"), [&] {
        m_rows.clear();
        m_store->InitDichiarazione(erogante);
        if (m_store->failed())
            throw StoreFailure();
        QList<store::FieldRow> frontispiece;
        // Rows of type O form the frontispiece. The rest are grouped by the first two characters
        // of their field code, so a code SF001001 goes to m_rows["SF"].
        for (const store::FieldRow& row : m_store->Recordset()) {
            if (row.tipo == QLatin1String("O"))
                frontispiece << row;
            else
                m_rows[row.campo.left(2)] << row;
        }
        entries = entriesOf(frontispiece);
        agentCf = entries.value(2).trimmed();
        writeFrontispiece(erogante, entries, agentCf);
    });
    const auto& q = request.quadri;
    // Choosing any of ST, SV, SX or DI writes the D records of ST, SV and SX, all under counter
    // kD.
    if (q[kST] || q[kSV] || q[kSX] || q[kDI])
        guarded(QStringLiteral("D"), [&] {
            writeQuadri(agentCf, "D", kD,
                        {QStringLiteral("ST"), QStringLiteral("SV"), QStringLiteral("SX")});
        });
    if (q[kSF] || q[kSI] || q[kSK])
        guarded(QStringLiteral("E"), [&] {
            writeQuadri(agentCf, "E", kE,
                        {QStringLiteral("SF"), QStringLiteral("SI"), QStringLiteral("SK")});
        });
    if (q[kSY])
        guarded(QStringLiteral("I"),
                [&] { writeQuadri(agentCf, "I", kI, {QStringLiteral("SY")}); });
    if (q[kSS])
        guarded(QStringLiteral("J"),
                [&] { writeQuadri(agentCf, "J", kJ, {QStringLiteral("SS")}); });
    return ok;
}

void SupportoTelematico770::writeFrontispiece(int erogante, const Entries& entries,
                                              const QString& agentCf) {
    Q_UNUSED(erogante);
    Q_UNUSED(agentCf);
    // An agent without frontispiece entries gets no record B.
    if (entries.isEmpty())
        return;
    QString missing;
    // Only the first missing signature is reported. The declarant's check, entry 76, comes first;
    // then each control member whose fiscal code entry 77 + 3m is filled but whose check 79 + 3m
    // is not; then entry 114 when entry 110 is filled.
    if (!isChecked(entries, 76)) {
        missing = QStringLiteral("Mancanza della firma del dichiarante!");
    } else {
        for (int member = 0; member < 5 && missing.isEmpty(); ++member) {
            const int cf = 77 + 3 * member;
            if (!entries.value(cf).trimmed().isEmpty() && !isChecked(entries, cf + 2))
                missing = QStringLiteral("Mancanza della firma organo di controllo!");
        }
        if (missing.isEmpty() && !entries.value(110).trimmed().isEmpty() &&
            !isChecked(entries, 114))
            missing = QStringLiteral("Mancanza della firma dell'incaricato!");
    }
    // The message does not stop the record: record B is written even when a signature is missing.
    if (!missing.isEmpty())
        m_ui.critical(QStringLiteral("ATTENZIONE!!!") + QLatin1Char('\n') + missing,
                      base::programTitle());
    m_file->write(buildFrontispiece(recordBLayout770(), entries, m_setupFlag, *m_text), kB);
}

void SupportoTelematico770::writeQuadri(const QString& agentCf, const char* letter, int counter,
                                        const QStringList& quadri) {
    for (const QString& quadro : quadri) {
        // A quadro without formats writes nothing, not even a head.
        const store::clsFormato& set = m_formats.of(quadro);
        if (set.Recordset().isEmpty())
            continue;
        Record head = recordHead(letter, agentCf);
        head.put(layout::producerVat.start, layout::producerVat.width, kPartitaIvaProduttore);
        // A quadro with no rows for this agent passes an empty list, since QHash::value returns a
        // default-constructed list.
        m_writer->write(head, counter, m_rows.value(quadro), set);
    }
}

} // namespace telematico
