// Imports the employee-income certifications of a synthetic payroll and compares the rate
// with a floor measured in the same run: the same input rows read and the same output rows
// written with plain statements, in one transaction (on the server the reads one query a
// table and the rows by COPY).
#include "BenchSupport.h"
#include "Floors.h"
#include "base/ScriptedUi.h"
#include "cu/GeneratorePaghe.h"
#include "cu/cls_CUD_2.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// All the payroll is generated under agent 1, and the import and the floor reads ask for that
// agent.
constexpr int kErogante = 1;
const QStringList kColumns{
    QStringLiteral("Anno"),    QStringLiteral("CodErogante"), QStringLiteral("CodFisc"),
    QStringLiteral("Modulo"),  QStringLiteral("Bis"),         QStringLiteral("Tipo"),
    QStringLiteral("Campo"),   QStringLiteral("Valore"),      QStringLiteral("CodDipendente"),
    QStringLiteral("Importa"), QStringLiteral("Note")};

QString codici(int employees) {
    // The employee codes are joined as five-digit groups with no separator: 3 employees give
    // 000010000200003.
    QString all;
    for (int i = 1; i <= employees; ++i)
        all += QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    return all;
}

double importRate(db::Connection& working, int employees, int* certifications) {
    // MOD_CU is cleared first so every import starts from the same empty table; the deletion is
    // not timed.
    working.execute(QStringLiteral("DELETE FROM MOD_CU"));
    base::ScriptedUi ui;
    cu::cls_CUD_2 cu(working, ui, 0);
    QElapsedTimer timer;
    timer.start();
    // Only ImportaCULD is timed, not building cls_CUD_2 or reading its count afterwards.
    cu.ImportaCULD(kErogante, codici(employees), 0, 0);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    *certifications = cu.conteggio();
    return employees / seconds;
}

double floorRate(db::Connection& working, int employees, const QList<QVariantList>& rows) {
    working.execute(QStringLiteral("DELETE FROM MOD_CU"));
    const bool server = working.dialect().type() == db::BackendType::Postgres;
    QList<QVariantList> keys;
    // The server gets one agent-wide key for the five agent reads; the embedded files get one key
    // per employee for the per-employee reads, with 10,000 employees meaning 10,000 keys times
    // five statements.
    if (server)
        keys << QVariantList{kErogante};
    else
        for (int e = 1; e <= employees; ++e)
            keys << QVariantList{kErogante, e};
    // The reads and the writes run in one begin/commit pair, and that commit is timed.
    const double seconds = bench::seconds([&] {
        working.begin();
        bench::readRows(working,
                        server ? bench::agentPayrollReads() : bench::employeePayrollReads(), keys);
        bench::insertRows(working, QStringLiteral("MOD_CU"), kColumns, rows);
        working.commit();
    });
    return employees / seconds;
}

// These are the rows the import left, in kColumns order, ready to be written again as the floor's
// output.
QList<QVariantList> outputRows(db::Connection& working) {
    QList<QVariantList> rows;
    QSqlQuery q = working.query(QStringLiteral("SELECT ") + kColumns.join(QStringLiteral(", ")) +
                                QStringLiteral(" FROM MOD_CU"));
    while (q.next()) {
        QVariantList row;
        for (qsizetype i = 0; i < kColumns.size(); ++i)
            row << q.value(int(i));
        rows << row;
    }
    return rows;
}

void run(bench::BenchBackend::Kind kind, int employees) {
    bench::BenchBackend backend(kind);
    auto working = db::Connection::open(backend.config(), db::names::Cud);
    cu::OpzioniGeneratore opzioni;
    opzioni.eroganti = 1;
    opzioni.dipendentiPerErogante = employees;
    opzioni.autonomiPerErogante = 0;
    cu::GeneratorePaghe(*working, opzioni).genera();

    int certifications = 0;
    // The first import is untimed; it warms the caches and leaves in MOD_CU the rows that the
    // floor writes.
    importRate(*working, employees, &certifications); // warms the caches, gives the rows
    const QList<QVariantList> rows = outputRows(*working);
    // The floor clears MOD_CU and writes back exactly those rows.
    const double floor = floorRate(*working, employees, rows);
    // The timed import runs after the floor and clears the floor's rows first.
    const double imported = importRate(*working, employees, &certifications);
    bench::report(QStringLiteral("cu_import_ld_%1").arg(backend.label()), imported,
                  QStringLiteral("employees/s"), floor / imported);
    bench::report(QStringLiteral("cu_import_ld_floor_%1").arg(backend.label()), floor,
                  QStringLiteral("employees/s"), 1.0);
    bench::report(QStringLiteral("cu_import_ld_rows_%1").arg(backend.label()),
                  double(rows.size()) / employees, QStringLiteral("rows/employee"), 1.0);
    bench::report(QStringLiteral("cu_import_ld_certifications_%1").arg(backend.label()),
                  certifications, QStringLiteral("certifications"), 1.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int employees = 10000;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--employees"));
    if (at >= 0 && at + 1 < args.size())
        employees = args[at + 1].toInt();
    run(bench::BenchBackend::Kind::Sqlite, employees);
    if (bench::BenchBackend::postgresAvailable())
        run(bench::BenchBackend::Kind::Postgres, employees);
    return 0;
}
