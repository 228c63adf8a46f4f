#pragma once

#include "telematico/ExportSupport.h"
#include "telematico/FrontispieceRecord.h"
#include "telematico/Record.h"
#include "telematico/ValueEncoder.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>

namespace base {
class Ui;
}
namespace db {
class Connection;
class Transaction;
} // namespace db
namespace store {
class clsDati;
class clsDatiCU;
} // namespace store

namespace telematico {

// An agent of the file: its code in the register (0 when it got none) and fiscal code, and for
// an agent that was not imported, why.
struct ImportedAgent {
    int code = 0;
    QString fiscalCode;
    QString reason;

    bool operator==(const ImportedAgent&) const = default;
};

// The outcome of an import: whether the file passed the check, the agents imported and those
// that were not, and whether errors occurred.
struct ImportOutcome {
    bool accepted = false;
    bool errors = false;
    int agents = 0;
    int skippedFields = 0; // slots that could not be read back (reported once)
    QList<ImportedAgent> imported;
    QList<ImportedAgent> notImported;

    // The file was read and every agent of it is in the store.
    bool complete() const { return accepted && !errors && notImported.isEmpty(); }
};

// Reads a CU or 770 electronic file back into the field store. The whole file is checked first
// (checkFile): a file with a bad record is refused whole, before anything is written. Each
// record B creates or finds the agent in `G_AnaErog` (after the user's confirmation) and fills
// its frontispiece; each field record puts its slots back as field rows, marked as imported.
// One transaction per agent, which waits for another program's write like every other
// command: an error inside an agent's records takes back all of that agent's rows and its
// register row, and the import goes on with the next agent. Cancel (Ui::cancelled) takes back
// the agent in hand the same way and stops. The closing message names the
// agents imported and those that were not.
class FileImporter {
public:
    FileImporter(db::Connection& working, db::Connection& general, base::Ui& ui, int user);
    ~FileImporter();

    // `quadri`: one bit per box of the import dialog, in the order of quadroNames.
    ImportOutcome run(const QString& path, FileKind kind, unsigned quadri);

    // The boxes: CU "B", "CT", "LD", "AU"; 770 "BA", "SF", "SI", "SK", "SS", "ST", "SV",
    // "SX", "SY", "DI".
    static QStringList quadroNames(FileKind kind);
    // The first agent code from 1 to 999 not in use; 0 when every code is taken.
    static int firstFreeCode(db::Connection& working);

private:
    struct Current;
    void beginAgent(const Record& record);
    void endAgent();
    void cancelAgent();
    void failAgent(const std::exception& error, char letter);
    void reportStepError(const std::exception& error, char letter);
    QString errorDescription(const std::exception& error) const;
    void notImported(const QString& reason);
    void reportOutcome(const QString& path);
    void importFields(const Record& record);
    void importSlot(const Record& record, const QString& code, const QString& value, int modulo,
                    const QString& payee);
    void writeRow(const QString& campo, const QString& valore, int modulo, int bis,
                  const QString& payee);
    void writeSheetHead(const QString& campo, const QString& valore, int modulo,
                        const QString& payee);
    int insertAgent(const Record& record);
    void clearImportedRows(int erogante);
    bool boxSet(const QString& box) const;
    void recordEvent(int erogante);

    db::Connection& m_working;
    db::Connection& m_general;
    base::Ui& m_ui;
    int m_user;
    FileKind m_kind = FileKind::CU;
    unsigned m_quadri = 0;
    std::unique_ptr<store::clsDatiCU> m_cu;
    std::unique_ptr<store::clsDati> m_770;
    FormatCache m_formats;
    std::unique_ptr<Current> m_current;
    ImportOutcome m_outcome;
    QString m_intermediary; // record A of a 770 file, for its first agent
};

} // namespace telematico
