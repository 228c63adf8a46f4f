#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace base {
class Ui;
}
namespace db {
class Connection;
}
namespace store {
class clsFormato;
}

// What the CU and the 770 exports (and, for the formats and the record head, the importer)
// share: folder and overwrite questions, the file name, the final messages.
namespace telematico {

class Record;
class TelematicoFile;
struct Supplier;
enum class FileKind;

// The outcome of an export: whether the file was written and whether a writer failed.
// Neither: the export was refused or a question answered No, and nothing was written.
struct ExportOutcome {
    bool written = false;
    bool errors = false;
    QString path;
    QString workingCopy; // the 770's copy in the working folder, when one was written
    int agents = 0;
    bool cancelled = false; // stopped by the user: no file was written
};

// A failure that the field store has already reported to the user.
struct StoreFailure : std::runtime_error {
    StoreFailure() : std::runtime_error("field store") {}
};

// The field formats of each quadro, read from the general database the first time they are
// needed.
class FormatCache {
public:
    FormatCache(db::Connection& general, base::Ui& ui);
    ~FormatCache();

    // Throws StoreFailure when the formats cannot be read (already reported).
    const store::clsFormato& of(const QString& quadro);
    void clear() { m_formats.clear(); }

private:
    db::Connection& m_general;
    base::Ui& m_ui;
    QHash<QString, std::shared_ptr<store::clsFormato>> m_formats;
};

// The head every record of a quadro starts from: its letter and the agent's fiscal code.
Record recordHead(const char* letter, const QString& agentCf);

namespace exporting {

inline const QString kProgressTitle = QStringLiteral("Esporta Supporto Telematico");

// The requested agents, each once in the order first given. An agent that the register
// (`G_AnaErog`) does not know refuses the whole export before anything is written, with every
// unknown code named: nothing when refused (reported).
std::optional<QList<int>> agentsToExport(db::Connection& working, base::Ui& ui,
                                         const QList<int>& requested, const QString& module);
// The start every export shares, before anything is written: the requested agents (see
// agentsToExport), the question when no quadro is chosen, the destination folder, and the
// overwrite question for the file `prefix` + first agent. The agents to export, or nothing
// when the export stops here: then `outcome` has errors set for a refusal or a folder that
// cannot be made, and none for an empty request or a question answered No. `outcome.path`
// is the file's path once it is known.
std::optional<QList<int>> startExport(db::Connection& working, base::Ui& ui,
                                      const QList<int>& requested, bool anyQuadro,
                                      const QString& folder, const QString& prefix,
                                      const QString& module, ExportOutcome& outcome);
// Writes the agents one by one through `writeAgent` (false: one of its writers failed, which
// sets the outcome's errors), each with its progress step "Erogante: nnn", `stepsPerAgent`
// steps apart; `writeAgent` gets the agent's code and that step. The user's cancel stops
// before the next agent: part of the agents is no file to send.
void writeAgents(base::Ui& ui, const QList<int>& agents, int stepsPerAgent, ExportOutcome& outcome,
                 const std::function<bool(int code, int step)>& writeAgent);
// "Non è stato selezionato nessun quadro ..." question; true to go on.
bool confirmNoQuadro(base::Ui& ui);
// Creates the folder when missing; false (after the message) when that is impossible.
bool ensureFolder(base::Ui& ui, const QString& folder);
// The overwrite question when the file exists; true to go on.
bool confirmOverwrite(base::Ui& ui, const QString& path);
// "MCU001.017": prefix + agent code as three digits + "." + last three digits of the year.
QString fileName(const QString& prefix, int erogante);
// Ends the file with record Z and puts it in place, when no writer failed; otherwise, or when
// Z or the file cannot be written (reported), drops it, so that an earlier file of that name
// stays as it was. True when the file is in place.
bool completeFile(base::Ui& ui, TelematicoFile& file, const Record& recordZ, bool writersFailed,
                  int erogante, const QString& module);
// Opens the file to write; when it cannot be created, ends the progress and says so (false).
bool openFile(base::Ui& ui, TelematicoFile& file, const QString& path);
// Writes record A for the supplier chosen; when none fits, the user is told that the head will
// be incomplete.
void writeRecordA(base::Ui& ui, TelematicoFile& file, FileKind kind, const Supplier& supplier);
// A file without its head is no file: drops it, ends the progress and says so.
void discardWithoutHead(base::Ui& ui, TelematicoFile& file);
// Reports the outcome: the errors message, or the summary of the export.
void reportOutcome(base::Ui& ui, const ExportOutcome& outcome);
// The error box of a writer: "RECORD x - Erogante: nnn".
void reportWriterError(base::Ui& ui, const std::exception& error, const QString& letter,
                       int erogante, const QString& module);

} // namespace exporting

} // namespace telematico
