/*
 * Holds the steps that the CU and 770 exports share: a per-quadro cache of field formats, the head
 * that every quadro record starts from, and the exporting helpers. A caller runs them in order:
 * startExport, openFile, then writeRecordA or discardWithoutHead, then writeAgents with its own
 * writer per agent, completeFile and finally reportOutcome. State passes between these steps only
 * through the caller's ExportOutcome. Writer failures that the field store has already reported
 * arrive as StoreFailure and get no second message.
 */
#include "telematico/ExportSupport.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "base/Windows1252.h"
#include "db/Connection.h"
#include "store/FieldRow.h"
#include "store/clsFormato.h"
#include "telematico/HeadTailRecords.h"
#include "telematico/Record.h"
#include "telematico/RecordLayout.h"
#include "telematico/SupplierSetup.h"
#include "telematico/TelematicoFile.h"
#include "telematico/ValueEncoder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace telematico {

FormatCache::FormatCache(db::Connection& general, base::Ui& ui) : m_general(general), m_ui(ui) {}

FormatCache::~FormatCache() = default;

// A quadro is read from the database only the first time it is asked for. A failed Init stores
// nothing, so the next call tries again. The shared_ptr keeps each clsFormato at one address while
// the hash grows, so a returned reference stays valid until clear or destruction.
const store::clsFormato& FormatCache::of(const QString& quadro) {
    auto it = m_formats.find(quadro);
    if (it == m_formats.end()) {
        auto set = std::make_shared<store::clsFormato>(m_general, m_ui);
        if (!set->Init(quadro))
            throw StoreFailure();
        it = m_formats.insert(quadro, set);
    }
    return **it;
}

Record recordHead(const char* letter, const QString& agentCf) {
    Record head;
    // Only the letter and the agent's fiscal code are set here; the quadro writer fills the rest
    // of the record.
    head.put(layout::letter.start, layout::letter.width, letter);
    head.put(layout::agentCf.start, layout::agentCf.width, base::encodeWindows1252(agentCf));
    return head;
}

namespace exporting {

bool openFile(base::Ui& ui, TelematicoFile& file, const QString& path) {
    if (file.open(path))
        return true;
    // The export cannot go on without its file, so the progress is closed before the message.
    ui.progressEnd();
    ui.critical(QStringLiteral("Impossibile creare il file ") + QDir::toNativeSeparators(path),
                base::programTitle());
    return false;
}

void writeRecordA(base::Ui& ui, TelematicoFile& file, FileKind kind, const Supplier& supplier) {
    // A missing supplier does not stop the export: the user is warned and record A is still built
    // from what supplier holds.
    if (!supplier.found)
        ui.warning(
            QStringLiteral("Non è possibile specificare tipo e Cod. Fiscale del fornitore!") +
                QLatin1Char('\n') + QStringLiteral("Il record di testa risulterà incompleto"),
            base::programTitle());
    file.write(buildRecordA(kind, supplier));
}

void discardWithoutHead(base::Ui& ui, TelematicoFile& file) {
    file.discard();
    ui.progressEnd();
    ui.critical(QStringLiteral("Impossibile creare il record di testa!"), base::programTitle());
}

std::optional<QList<int>> agentsToExport(db::Connection& working, base::Ui& ui,
                                         const QList<int>& requested, const QString& module) {
    // The whole register is read once into a set, so each requested code is checked without a
    // query of its own.
    QSet<int> known;
    try {
        QSqlQuery q = working.query(QStringLiteral("SELECT CodErogante FROM G_AnaErog"));
        while (q.next())
            known.insert(q.value(0).toInt());
    } catch (const std::exception& error) {
        base::reportError(ui, error, QStringLiteral("Eroganti da esportare"),
                          base::ModuleKind::Modulo, module);
        return std::nullopt;
    }
    QList<int> agents;
    QStringList unknown;
    for (int code : requested) {
        // Repeats are skipped among both known and unknown codes. For example, 3, 5, 3, 9 with 9
        // unknown gives agents 3 and 5 and names 9 once.
        if (agents.contains(code) || unknown.contains(agentCode(code)))
            continue;
        if (known.contains(code))
            agents << code;
        else
            unknown << agentCode(code);
    }
    if (unknown.isEmpty())
        return agents;
    ui.critical((unknown.size() == 1
                     ? QStringLiteral("L'erogante ") + unknown.first() +
                           QStringLiteral(" non è presente in anagrafica!")
                     : QStringLiteral("Gli eroganti ") + unknown.join(QStringLiteral(", ")) +
                           QStringLiteral(" non sono presenti in anagrafica!")) +
                    QLatin1Char('\n') + QStringLiteral("Nessun file è stato esportato."),
                base::programTitle());
    return std::nullopt;
}

std::optional<QList<int>> startExport(db::Connection& working, base::Ui& ui,
                                      const QList<int>& requested, bool anyQuadro,
                                      const QString& folder, const QString& prefix,
                                      const QString& module, ExportOutcome& outcome) {
    // An empty request ends here without touching outcome.
    if (requested.isEmpty())
        return std::nullopt;
    const std::optional<QList<int>> agents = agentsToExport(working, ui, requested, module);
    if (!agents) {
        outcome.errors = true;
        return std::nullopt;
    }
    if (!anyQuadro && !confirmNoQuadro(ui))
        return std::nullopt;
    if (!ensureFolder(ui, folder)) {
        outcome.errors = true;
        return std::nullopt;
    }
    // Only the first agent names the file, even when several agents are exported.
    outcome.path = QDir(folder).filePath(fileName(prefix, agents->first()));
    if (!confirmOverwrite(ui, outcome.path))
        return std::nullopt;
    return agents;
}

void writeAgents(base::Ui& ui, const QList<int>& agents, int stepsPerAgent, ExportOutcome& outcome,
                 const std::function<bool(int code, int step)>& writeAgent) {
    // Steps start at 1 and advance by stepsPerAgent, so with 3 steps per agent the agents get
    // steps 1, 4 and 7.
    int step = 1;
    for (int code : agents) {
        if (ui.cancelled()) {
            // A cancel sets errors as well, so the run counts as failed. reportOutcome tests
            // cancelled first and shows the cancel message instead of the error one.
            outcome.cancelled = outcome.errors = true;
            break;
        }
        ui.progressStep(step, QStringLiteral("Erogante: ") + agentCode(code));
        // A failed agent does not stop the loop. outcome.agents counts every agent attempted,
        // failed ones included.
        if (!writeAgent(code, step))
            outcome.errors = true;
        step += stepsPerAgent;
        ++outcome.agents;
        ui.processEvents();
    }
}

bool confirmNoQuadro(base::Ui& ui) {
    return ui.confirm(QStringLiteral("Non è stato selezionato nessun quadro da esportare!") +
                          QLatin1Char('\n') + QStringLiteral("Si desidera continuare ugualmente?"),
                      base::programTitle());
}

bool ensureFolder(base::Ui& ui, const QString& folder) {
    // mkpath also returns true when the folder already exists, and isDir then checks what the path
    // names. An empty folder is refused before mkpath is tried.
    if (!folder.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return true;
    ui.warning(QStringLiteral("La cartella di destinazione non esiste o non è possibile crearla!"),
               base::programTitle());
    return false;
}

bool confirmOverwrite(base::Ui& ui, const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    return ui.confirm(
        QStringLiteral("Il file ") + QDir::toNativeSeparators(path) + QLatin1Char('\n') +
            QStringLiteral("esiste già nella cartella selezionata.") + QLatin1Char('\n') +
            QStringLiteral("Si vuole sovrascrivere il file esistente?"),
        base::programTitle());
}

QString fileName(const QString& prefix, int erogante) {
    // Example: a year of 2017 gives "017", so prefix "MCU" and agent 1 give "MCU001.017".
    return prefix + agentCode(erogante) + QLatin1Char('.') + QString::number(store::kAnno).right(3);
}

bool completeFile(base::Ui& ui, TelematicoFile& file, const Record& recordZ, bool writersFailed,
                  int erogante, const QString& module) {
    // A file whose writers failed gets no Z record; it is dropped and false returned with no
    // message from this function.
    if (writersFailed) {
        file.discard();
        return false;
    }
    try {
        file.write(recordZ);
    } catch (const std::exception& error) {
        file.discard();
        reportWriterError(ui, error, QStringLiteral("Z"), erogante, module);
        return false;
    }
    if (file.close())
        return true;
    // A failed close is reported like a failed Z record, using TelematicoFile's file-access code
    // and its error text.
    reportWriterError(
        ui,
        base::AppError(TelematicoFile::kFileAccessError,
                       QStringLiteral("Path/File access error: ") + file.errorString()),
        QStringLiteral("Z"), erogante, module);
    return false;
}

void reportOutcome(base::Ui& ui, const ExportOutcome& outcome) {
    if (outcome.cancelled) {
        ui.information(QStringLiteral("Esportazione annullata dall'utente: nessun file è stato "
                                      "scritto."),
                       base::programTitle());
        return;
    }
    // An outcome with neither errors nor a written file also gets the error message.
    if (outcome.errors || !outcome.written) {
        ui.critical(QStringLiteral("Errori nella creazione del file di supporto telematico!"),
                    base::programTitle());
        return;
    }
    ui.information(QStringLiteral("Esportazione eseguita!") + QLatin1Char('\n') +
                       QStringLiteral("Sono stati esportati n. ") +
                       QString::number(outcome.agents) + QStringLiteral(" eroganti.") +
                       QLatin1Char('\n') + QStringLiteral("E' stato generato il file ") +
                       QDir::toNativeSeparators(outcome.path),
                   base::programTitle());
}

void reportWriterError(base::Ui& ui, const std::exception& error, const QString& letter,
                       int erogante, const QString& module) {
    if (dynamic_cast<const StoreFailure*>(&error))
        return; // the store has shown its own report
    base::reportError(ui, error,
                      QStringLiteral("RECORD ") + letter + QStringLiteral(" - Erogante: ") +
                          agentCode(erogante),
                      base::ModuleKind::Modulo, module);
}

} // namespace exporting

} // namespace telematico
