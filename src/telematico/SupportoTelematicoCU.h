#pragma once

#include "telematico/ExportSupport.h"
#include "telematico/FrontispieceRecord.h"
#include "telematico/ValueEncoder.h"

#include <QHash>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}
namespace store {
class clsDatiCU;
class clsFormato;
struct FieldRow;
} // namespace store

namespace telematico {

class FileText;
class PayeeRows;
class QuadroWriter;
class TelematicoFile;
struct SupplierSetup;

// What the CU selection asks to export.
struct ExportRequestCU {
    QList<int> agents;
    QString folder;
    bool frontispiece = true; // record B
    bool ct = true;           // records C
    bool ld = true;           // employee income: records D and G
    bool au = true;           // self-employment: records D and H
    // The payees: fiscal codes (LD) and self-employment codes (AU); none = every payee of
    // each agent that has a certification of that kind.
    std::optional<QStringList> payeesLD;
    std::optional<QStringList> payeesAU;
    AmountOptions amounts;
    int user = 0;
};

// Writes the CU electronic file "MCU" + first agent + ".017": record A, per agent its
// frontispiece B, the CT records C, per payee the payee data D and the certification records
// G (employee income) and H (self-employment), and record Z.
class SupportoTelematicoCU {
public:
    SupportoTelematicoCU(db::Connection& working, db::Connection& general, base::Ui& ui);
    ~SupportoTelematicoCU();

    ExportOutcome run(const ExportRequestCU& request);

private:
    struct Agent;
    bool writeAgent(const ExportRequestCU& request, Agent& agent);
    void writeFrontispiece(Agent& agent);
    void writeCT(Agent& agent);
    void writePayees(Agent& agent, bool selfEmployment, const std::optional<QStringList>& chosen);
    // False when the payee has no rows for the agent (nothing written).
    bool writePayee(Agent& agent, bool selfEmployment, const QString& fiscalCode);
    // The fiscal code a self-employed payee's certification gives (LA12 of the register row
    // named by LA1 or LA12, the first by register number), or `code` when none.
    QString fiscalCodeOfSelfEmployed(const QString& code);
    const QList<store::FieldRow>& rows(const QString& quadro, int erogante,
                                       const QString& codFisc = {});

    db::Connection& m_working;
    db::Connection& m_general;
    base::Ui& m_ui;
    std::unique_ptr<store::clsDatiCU> m_store;
    std::unique_ptr<store::clsFormato> m_formatCT;
    std::unique_ptr<store::clsFormato> m_formatLD;
    std::unique_ptr<store::clsFormato> m_formatAU;
    std::unique_ptr<TelematicoFile> m_file;
    std::unique_ptr<PayeeRows> m_payeeRows;
    std::unique_ptr<FileText> m_text;
    std::unique_ptr<ValueEncoder> m_encoder;
    std::unique_ptr<QuadroWriter> m_writer;
    bool m_headFlag = true;
    int m_step = 0;
    int m_certificateNumber = 1; // certification number across the LD and AU payees of an agent
    // LA12 by trimmed LA1 and LA12 of the self-employed register, read once a run.
    std::optional<QHash<QString, QString>> m_selfEmployedCodes;
};

} // namespace telematico
