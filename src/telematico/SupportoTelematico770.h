#pragma once

#include "telematico/ExportSupport.h"
#include "telematico/FrontispieceRecord.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <memory>

namespace db {
class Connection;
}
namespace store {
class clsDati;
struct FieldRow;
} // namespace store

namespace telematico {

class FileText;
class QuadroWriter;
class TelematicoFile;
class ValueEncoder;

// What the 770 selection asks to export: the ten quadro boxes of `frmSelezione`.
struct ExportRequest770 {
    QList<int> agents;
    QString folder;
    QString workingFolder; // the working folder; the file is built in its "VUDUVU" folder
    std::array<bool, 10> quadri{true, true, true, true, true, true, true, true, true, true};
    int user = 0;

    // The boxes in index order: BA, SF, SI, SK, SS, ST, SV, SX, SY, DI.
    static QStringList quadroNames();
};

// Writes the 770 electronic file: record A, per agent the frontispiece B, the D records (ST,
// SV, SX), E (SF, SI, SK), I (SY), J (SS), and record Z. The file is built in the working
// folder and copied over "MOrd" + first agent + ".017" only after a run without errors; the
// exported agents then carry the export date, file name and supplier in `G_AnaErog`.
class SupportoTelematico770 {
public:
    SupportoTelematico770(db::Connection& working, db::Connection& general, base::Ui& ui);
    ~SupportoTelematico770();

    ExportOutcome run(const ExportRequest770& request);

    // The register update of the exported agents; false when it failed (reported).
    bool registerExport(const QList<int>& eroganti, const QString& fileName,
                        const QString& supplierCf);

private:
    bool writeAgent(const ExportRequest770& request, int erogante);
    void writeFrontispiece(int erogante, const Entries& entries, const QString& agentCf);
    void writeQuadri(const QString& agentCf, const char* letter, int counter,
                     const QStringList& quadri);

    db::Connection& m_working;
    db::Connection& m_general;
    base::Ui& m_ui;
    std::unique_ptr<store::clsDati> m_store;
    QHash<QString, QList<store::FieldRow>> m_rows; // the agent's rows by quadro
    FormatCache m_formats;
    std::unique_ptr<TelematicoFile> m_file;
    std::unique_ptr<FileText> m_text;
    std::unique_ptr<ValueEncoder> m_encoder;
    std::unique_ptr<QuadroWriter> m_writer;
    bool m_setupFlag = true;
};

} // namespace telematico
