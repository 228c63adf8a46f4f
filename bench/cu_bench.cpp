// Imports the employee-income certifications of a synthetic payroll and compares the rate
// with a floor measured in the same run: the same input rows read and the same output rows
// written with plain prepared statements, in one transaction.
#include "BenchSupport.h"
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

constexpr int kErogante = 1;

QString codici(int employees) {
    QString all;
    for (int i = 1; i <= employees; ++i)
        all += QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    return all;
}

double importRate(db::Connection& working, int employees, int* certifications) {
    working.execute(QStringLiteral("DELETE FROM MOD_CU"));
    base::ScriptedUi ui;
    cu::cls_CUD_2 cu(working, ui, 0);
    QElapsedTimer timer;
    timer.start();
    cu.ImportaCULD(kErogante, codici(employees), 0, 0);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    *certifications = cu.conteggio();
    return employees / seconds;
}

double floorRate(db::Connection& working, int employees, const QList<QVariantList>& rows) {
    working.execute(QStringLiteral("DELETE FROM MOD_CU"));
    QSqlDatabase& raw = working.raw();
    QElapsedTimer timer;
    timer.start();
    working.begin();
    const char* const reads[] = {
        "SELECT * FROM z_AnaDP WHERE CodErogante = ? AND CodDipendente = ?",
        "SELECT CodDP, ValoreDP FROM z_NumDP_Ela WHERE CodErogante = ? AND CodDipendente = ?",
        "SELECT CodDP, ValoreDP FROM z_TestiDP_Ela WHERE CodErogante = ? AND CodDipendente = ?",
        "SELECT * FROM z_AnaFami WHERE CodErogante = ? AND CodDipendente = ? ORDER BY Progr",
        "SELECT * FROM Z_TabO1M WHERE CodErogante = ? AND CodDipendente = ? ORDER BY Nuri"};
    QList<QSqlQuery> queries;
    for (const char* sql : reads) {
        QSqlQuery q(raw);
        q.prepare(QString::fromLatin1(sql));
        queries << q;
    }
    for (int e = 1; e <= employees; ++e) {
        for (QSqlQuery& q : queries) {
            q.bindValue(0, kErogante);
            q.bindValue(1, e);
            q.exec();
            while (q.next())
                q.value(0);
        }
    }
    QSqlQuery insert(raw);
    insert.prepare(QStringLiteral("INSERT INTO MOD_CU (Anno, CodErogante, CodFisc, Modulo, Bis, "
                                  "Tipo, Campo, Valore, CodDipendente, Importa, Note) VALUES "
                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            insert.bindValue(i, row[i]);
        insert.exec();
    }
    working.commit();
    return employees / (double(timer.nsecsElapsed()) / 1e9);
}

QList<QVariantList> outputRows(db::Connection& working) {
    QList<QVariantList> rows;
    QSqlQuery q = working.query(
        QStringLiteral("SELECT Anno, CodErogante, CodFisc, Modulo, Bis, Tipo, Campo, Valore, "
                       "CodDipendente, Importa, Note FROM MOD_CU"));
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < 11; ++i)
            row << q.value(i);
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
    importRate(*working, employees, &certifications); // warms the caches, gives the rows
    const QList<QVariantList> rows = outputRows(*working);
    const double floor = floorRate(*working, employees, rows);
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
