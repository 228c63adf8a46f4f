// A payroll office of 500 agents and 20,000 employees (40 an agent, with self-employed payees
// and F24 payments) taken along the whole road on the embedded files, and a smaller one on the
// PostgreSQL server: CU import of employee and self-employment income, 770 import, both
// electronic files written, checked, shown and read back into a fresh store. Each step is
// compared with its floor measured in the same run: the same rows read and written with plain
// statements (on the server, one query a table or an agent and the rows by COPY),
// or the same bytes read and written. On the server four clerks then import four agents at
// once. The peak memory of the road alone is measured in child processes at two sizes of the
// office, to show that it does not grow with the employees.
#include "BenchSupport.h"
#include "Floors.h"
#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "cu/FrontespizioCU.h"
#include "cu/GeneratorePaghe.h"
#include "cu/cls_CUD_2.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "q770/GeneratoreF24.h"
#include "q770/Importazione770.h"
#include "telematico/FileCheck.h"
#include "telematico/FileImporter.h"
#include "telematico/FileViewer.h"
#include "telematico/SupportoTelematico770.h"
#include "telematico/SupportoTelematicoCU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <thread>

namespace {

constexpr int kEmployeesPerAgent = 40;
constexpr int kSelfEmployedPerAgent = 6;
constexpr unsigned kSeed = 2017;
constexpr int kServerEmployees = 4000;
// Clerks at once on the server, each importing an agent of its own.
constexpr int kClerks = 4;

// The time of a step of the road and of its floor.
struct Step {
    double seconds = 0;
    double floor = 0;
};

class Office {
public:
    Office(int employees, bool floors,
           bench::BenchBackend::Kind kind = bench::BenchBackend::Kind::Sqlite);
    void run();
    // Clerks importing the employee-income certifications of different agents at once, each
    // with a connection of its own and an equal share of the agents: the seconds of one clerk
    // alone, then of `clerks` clerks at once.
    void clerks(int clerks);

private:
    struct Store {
        bench::BenchBackend backend;
        std::unique_ptr<db::Connection> working;
        std::unique_ptr<db::Connection> general;
        explicit Store(bench::BenchBackend::Kind kind);
    };
    bool onServer() const { return m_kind == bench::BenchBackend::Kind::Postgres; }

    void generate();
    Step importLD();
    Step importLA();
    Step import770();
    Step exportCU();
    Step export770();
    Step check();
    Step show();
    Step importFiles();
    void report(const QString& step, const Step& measured, double units, const QString& unit);
    bench::Rewrite rewrite(db::Connection& connection, const QString& table, qint64 since);

    int m_employees;
    bool m_floors;
    bench::BenchBackend::Kind m_kind;
    // What follows "office_<step>_" in a line's name: the backend, and the size of the office
    // when it is not the embedded files' full one.
    QString m_suffix;
    Store m_store;
    base::ScriptedUi m_ui;
    QTemporaryDir m_files;
    QList<int> m_agents;
    QString m_fileCU;
    QString m_file770;
};

Office::Store::Store(bench::BenchBackend::Kind kind)
    : backend(kind), working(db::Connection::open(backend.config(), db::names::Cud)),
      general(db::Connection::open(backend.config(), db::names::Generale)) {
    db::loadSeedData(*general, base::programDataFolder(), {});
}

Office::Office(int employees, bool floors, bench::BenchBackend::Kind kind)
    : m_employees(employees), m_floors(floors), m_kind(kind),
      m_suffix(kind == bench::BenchBackend::Kind::Postgres
                   ? QStringLiteral("postgres_%1").arg(employees)
                   : QStringLiteral("sqlite")),
      m_store(kind) {}

void Office::report(const QString& step, const Step& measured, double units, const QString& unit) {
    if (!m_floors)
        return;
    const QString name = QStringLiteral("office_") + step;
    bench::report(name + QLatin1Char('_') + m_suffix, units / measured.seconds, unit,
                  measured.seconds / measured.floor);
    bench::report(name + QStringLiteral("_floor_") + m_suffix, units / measured.floor, unit, 1.0);
}

bench::Rewrite Office::rewrite(db::Connection& connection, const QString& table, qint64 since) {
    return m_floors ? bench::rewriteAppended(connection, table, since) : bench::Rewrite{};
}

void Office::generate() {
    cu::OpzioniGeneratore opzioni;
    opzioni.eroganti = std::max(1, m_employees / kEmployeesPerAgent);
    opzioni.dipendentiPerErogante = kEmployeesPerAgent;
    opzioni.autonomiPerErogante = kSelfEmployedPerAgent;
    opzioni.seme = kSeed;
    m_agents = cu::GeneratorePaghe(*m_store.working, opzioni).genera().eroganti;
    for (int agent : std::as_const(m_agents))
        cu::importaFrontespizioCU(*m_store.working, m_ui, agent, true);
}

Step Office::importLD() {
    db::Connection& working = *m_store.working;
    const qint64 since = bench::appendMark(working, QStringLiteral("MOD_CU"));
    QString employees;
    QList<QVariantList> keys;
    for (int e = 1; e <= kEmployeesPerAgent; ++e)
        employees += QStringLiteral("%1").arg(e, 5, 10, QLatin1Char('0'));
    Step step;
    step.seconds = bench::seconds([&] {
        cu::cls_CUD_2 cu(working, m_ui, 0);
        for (int agent : std::as_const(m_agents))
            cu.ImportaCULD(agent, employees, 0, 0);
    });
    if (!m_floors)
        return step;
    // On the server the floor reads an agent's rows with one query a table.
    for (int agent : std::as_const(m_agents))
        for (int e = 1; e <= (onServer() ? 1 : kEmployeesPerAgent); ++e)
            keys << (onServer() ? QVariantList{agent} : QVariantList{agent, e});
    step.floor = bench::seconds([&] {
        bench::readRows(
            working, onServer() ? bench::agentPayrollReads() : bench::employeePayrollReads(), keys);
    });
    step.floor += rewrite(working, QStringLiteral("MOD_CU"), since).seconds;
    return step;
}

QList<QVariantList> agentKeys(const QList<int>& agents) {
    QList<QVariantList> keys;
    for (int agent : agents)
        keys << QVariantList{agent};
    return keys;
}

Step Office::importLA() {
    db::Connection& working = *m_store.working;
    const qint64 since = bench::appendMark(working, QStringLiteral("MOD_CU"));
    cu::cls_CUD_2::OpzioniLA la;
    for (int agent : std::as_const(m_agents))
        la.eroganti += QStringLiteral("%1").arg(agent, 3, 10, QLatin1Char('0'));
    la.codiceNonSoggette = QStringLiteral("1");
    Step step;
    step.seconds = bench::seconds([&] { cu::cls_CUD_2(working, m_ui, 0).ImportaCULA(la); });
    if (!m_floors)
        return step;
    step.floor = bench::seconds([&] {
        bench::readRows(working,
                        {QStringLiteral("SELECT * FROM C_Parcelle WHERE IDErogante = ?"),
                         QStringLiteral("SELECT * FROM C_Anagrafica WHERE IDPercipiente IN (SELECT "
                                        "IDPercipiente FROM C_Parcelle WHERE IDErogante = ?)")},
                        agentKeys(m_agents));
    });
    step.floor += rewrite(working, QStringLiteral("MOD_CU"), since).seconds;
    return step;
}

Step Office::import770() {
    db::Connection& working = *m_store.working;
    q770::GeneratoreF24(working, kSeed).genera(m_agents);
    const qint64 since = bench::appendMark(working, QStringLiteral("MOD_770"));
    Step step;
    step.seconds = bench::seconds(
        [&] { q770::Importazione770(working, *m_store.general, m_ui, 0).esegui(m_agents, {}); });
    if (!m_floors)
        return step;
    QStringList reads;
    for (const char* table : {"F_F24Gen", "F_F24Erario", "F_F24Regioni", "F_F24Comuni"})
        reads << QStringLiteral("SELECT * FROM %1 WHERE CodErogante = ?").arg(table);
    reads << QStringLiteral("SELECT * FROM ") +
                 working.table(db::names::Storico, QStringLiteral("MOD_770")) +
                 QStringLiteral(" WHERE CodErogante = ?");
    step.floor = bench::seconds([&] { bench::readRows(working, reads, agentKeys(m_agents)); });
    step.floor += rewrite(working, QStringLiteral("MOD_770"), since).seconds;
    return step;
}

// The floor of an export: the agents' rows of `table` read in key order, the file's bytes
// written.
double exportFloor(db::Connection& working, const QString& table, const QString& payee,
                   const QList<int>& agents, const QString& path, const QString& folder) {
    const double read = bench::seconds([&] {
        bench::readRows(working,
                        {QStringLiteral("SELECT * FROM ") + table +
                         QStringLiteral(" WHERE Anno = 2017 AND CodErogante = ? ORDER BY ") +
                         payee + QStringLiteral(", Modulo, Bis, Campo")},
                        agentKeys(agents));
    });
    return read + bench::writeBytes(QDir(folder).filePath(QStringLiteral("floor.dat")),
                                    QFileInfo(path).size());
}

Step Office::exportCU() {
    telematico::ExportRequestCU richiesta;
    richiesta.agents = m_agents;
    richiesta.folder = m_files.path();
    Step step;
    step.seconds = bench::seconds([&] {
        m_fileCU = telematico::SupportoTelematicoCU(*m_store.working, *m_store.general, m_ui)
                       .run(richiesta)
                       .path;
    });
    if (m_floors)
        step.floor = exportFloor(*m_store.working, QStringLiteral("MOD_CU"),
                                 QStringLiteral("CodFisc"), m_agents, m_fileCU, m_files.path());
    return step;
}

Step Office::export770() {
    telematico::ExportRequest770 richiesta;
    richiesta.agents = m_agents;
    richiesta.folder = m_files.path();
    richiesta.workingFolder = m_files.path();
    Step step;
    step.seconds = bench::seconds([&] {
        m_file770 = telematico::SupportoTelematico770(*m_store.working, *m_store.general, m_ui)
                        .run(richiesta)
                        .path;
    });
    if (m_floors)
        step.floor = exportFloor(*m_store.working, QStringLiteral("MOD_770"),
                                 QStringLiteral("CFSI"), m_agents, m_file770, m_files.path());
    return step;
}

double readBothFiles(const QString& first, const QString& second) {
    return bench::readBytes(first) + bench::readBytes(second);
}

Step Office::check() {
    bool accepted = false;
    Step step;
    step.seconds = bench::seconds([&] {
        accepted = telematico::checkFile(m_fileCU, telematico::FileKind::CU, m_ui).accepted &&
                   telematico::checkFile(m_file770, telematico::FileKind::M770, m_ui).accepted;
    });
    // A refused file would be measured as a pass that stopped early, and read back as nothing.
    if (!accepted)
        qFatal("office_file_check: the exported files were refused");
    step.floor = readBothFiles(m_fileCU, m_file770);
    return step;
}

Step Office::show() {
    qint64 rows = 0;
    const auto count = [&](const telematico::ViewerRow&) { ++rows; };
    Step step;
    step.seconds = bench::seconds([&] {
        telematico::FileViewer viewer(m_ui);
        viewer.load(m_fileCU, telematico::FileKind::CU, count);
        viewer.load(m_file770, telematico::FileKind::M770, count);
    });
    // The floor of showing is reading the same bytes and decoding them into text.
    step.floor = bench::readText(m_fileCU) + bench::readText(m_file770);
    return step;
}

Step Office::importFiles() {
    Store fresh(m_kind);
    base::ScriptedUi yes(base::Ui::Answer::Yes);
    Step step;
    step.seconds = bench::seconds([&] {
        for (const QString& path : {m_fileCU, m_file770}) {
            const telematico::FileKind kind = telematico::kindOfFile(path);
            telematico::FileImporter(*fresh.working, *fresh.general, yes, 0)
                .run(path, kind, (1u << telematico::FileImporter::quadroNames(kind).size()) - 1);
        }
    });
    step.floor = readBothFiles(m_fileCU, m_file770) +
                 rewrite(*fresh.working, QStringLiteral("MOD_CU"), 0).seconds +
                 rewrite(*fresh.working, QStringLiteral("MOD_770"), 0).seconds;
    return step;
}

void Office::run() {
    generate();
    const double employees = m_employees;
    const double agents = double(m_agents.size());
    report(QStringLiteral("cu_import_ld"), importLD(), employees, QStringLiteral("employees/s"));
    report(QStringLiteral("cu_import_la"), importLA(), agents, QStringLiteral("agents/s"));
    report(QStringLiteral("770_import"), import770(), agents, QStringLiteral("agents/s"));
    report(QStringLiteral("cu_export"), exportCU(), employees, QStringLiteral("employees/s"));
    report(QStringLiteral("770_export"), export770(), agents, QStringLiteral("agents/s"));
    const double megabytes =
        double(QFileInfo(m_fileCU).size() + QFileInfo(m_file770).size()) / (1024.0 * 1024.0);
    if (!onServer()) { // the files alone: the same on both backends
        report(QStringLiteral("file_check"), check(), megabytes, QStringLiteral("MiB/s"));
        report(QStringLiteral("file_show"), show(), megabytes, QStringLiteral("MiB/s"));
    }
    report(QStringLiteral("file_import"), importFiles(), megabytes, QStringLiteral("MiB/s"));
}

void Office::clerks(int clerks) {
    QString employees;
    for (int e = 1; e <= kEmployeesPerAgent; ++e)
        employees += QStringLiteral("%1").arg(e, 5, 10, QLatin1Char('0'));
    const db::BackendConfig config = m_store.backend.config();
    // Each clerk takes as many agents as the others, its own ones.
    const qsizetype share = std::max<qsizetype>(1, m_agents.size() / clerks);
    const auto importAgents = [&](int count) {
        return bench::seconds([&] {
            std::vector<std::thread> threads;
            for (int i = 0; i < count; ++i)
                threads.emplace_back([&, agents = m_agents.mid(i * share, share)] {
                    const auto working = db::Connection::open(config, db::names::Cud);
                    base::ScriptedUi ui;
                    cu::cls_CUD_2 cu(*working, ui, 0);
                    for (int agent : agents)
                        cu.ImportaCULD(agent, employees, 0, 0);
                });
            for (std::thread& thread : threads)
                thread.join();
        });
    };
    const double one = importAgents(1);
    const double all = importAgents(clerks);
    bench::report(QStringLiteral("office_clerks_1_") + m_suffix, one, QStringLiteral("s"), 1.0);
    bench::report(QStringLiteral("office_clerks_%1_").arg(clerks) + m_suffix, all,
                  QStringLiteral("s"), all / one);
}

// The peak memory of the road alone for an office of `employees`, from a child process.
double roadPeakMiB(const QString& program, int employees) {
    QProcess child;
    child.start(program, {QStringLiteral("--road-only"), QString::number(employees)});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble();
}

int intOption(const QStringList& args, const QString& name, int fallback) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

// The embedded office with its floors, then the memory of the road alone, at a tenth of the
// office and at the whole office. The memory is measured before the server's office: a child
// starts with the peak of this process at the time it is started (Linux keeps it across the
// exec), and the server's floors hold many rows.
void runEmbedded(const QString& program, int employees) {
    Office(employees, true).run();
    const int few = std::max(kEmployeesPerAgent, employees / 10);
    const double small = roadPeakMiB(program, few);
    const double large = roadPeakMiB(program, employees);
    bench::report(QStringLiteral("office_peak_memory_%1_employees").arg(few), small,
                  QStringLiteral("MiB"), 1.0);
    bench::report(QStringLiteral("office_peak_memory_%1_employees").arg(employees), large,
                  QStringLiteral("MiB"), large / small);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int roadOnly = intOption(args, QStringLiteral("--road-only"), 0);
    if (roadOnly > 0) {
        Office office(roadOnly, false);
        office.run();
        QTextStream(stdout) << bench::peakMemoryMiB() << '\n';
        return 0;
    }
    const int employees = intOption(args, QStringLiteral("--employees"), 20000);
    // --server-only: the server's office alone, to measure or profile it on its own.
    const bool serverOnly = args.contains(QStringLiteral("--server-only"));
    if (!serverOnly)
        runEmbedded(app.applicationFilePath(), employees);
    if (bench::BenchBackend::postgresAvailable()) {
        // A smaller office on the server, so that the run stays within the time of the others.
        const int served = intOption(args, QStringLiteral("--server-employees"),
                                     std::min(employees, kServerEmployees));
        Office office(served, true, bench::BenchBackend::Kind::Postgres);
        office.run();
        office.clerks(kClerks);
    }
    return 0;
}
